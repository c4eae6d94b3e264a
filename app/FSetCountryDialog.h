#pragma once
// Asks for the country or region whose telephone settings the devices use. OK stores the chosen country
// number in the application's "Country" and stops the start-up question ("CountryNag" False); Cancel or
// Escape changes nothing, so the question comes again at the next start.

#include "platform/ui/Form.h"

class KIRVComboBox;

namespace platform {
class CommandButton;
class Label;
} // namespace platform

class FSetCountryDialog : public platform::Form {
    Q_OBJECT

public:
    explicit FSetCountryDialog(QWidget* parent = nullptr);

    platform::Label* lblPrompt;
    KIRVComboBox* cbCountry;
    platform::Label* lblNote;
    platform::CommandButton* OKButton;
    platform::CommandButton* CancelButton;

private:
    void Form_Load();
    void OKButton_Click();
};
