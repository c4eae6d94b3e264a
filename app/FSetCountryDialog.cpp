/*
 * Fills a combo box from CountryList when the form loads and, on OK, writes the row's number into
 * the application document. The text shown and the number stored travel separately: each row
 * carries its number as item data, and only that number reaches "Country".
 */
#include "app/FSetCountryDialog.h"

#include <algorithm>

#include "app/CApplication.h"
#include "app/Global.h"
#include "controls/KIRVComboBox.h"
#include "framework/Global.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"

FSetCountryDialog::FSetCountryDialog(QWidget* parent) : platform::Form(parent) {
    SetName("FSetCountryDialog");
    SetCaption("Select Country/Region");
    SetKeyPreview(true);
    lblPrompt = new platform::Label(this);
    lblPrompt->SetName("lblPrompt");
    lblPrompt->SetCaption("Select the country/region in which the software will be used.  This value is used to "
                          "configure telephony settings.");
    lblPrompt->Move(240, 180, 4800, 615);
    // Three lines of our face are a pixel higher than designed.
    lblPrompt->SetHeight(std::max(lblPrompt->Height(), lblPrompt->CaptionHeight()));
    cbCountry = new KIRVComboBox(this);
    cbCountry->SetName("cbCountry");
    cbCountry->Move(240, 900, 3000, 315);
    lblNote = new platform::Label(this);
    lblNote->SetName("lblNote");
    lblNote->SetCaption("(You can change this value later from the File -> Preferences menu.)");
    lblNote->Move(240, 1380, 4800, 435);
    OKButton = new platform::CommandButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->Move(2400, 1980, 1215, 375);
    CancelButton = new platform::CommandButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->Move(3780, 1980, 1215, 375);
    Move(Left(), Top(), 5400, 2900);

    Load.Connect([this] { Form_Load(); });
    // F1 works with the focus on any control because key preview is on; zeroing keyCode keeps the
    // key from being handled a second time.
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    OKButton->Click.Connect([this] { OKButton_Click(); });
    CancelButton->Click.Connect([this] { platform::Unload(*this); });
}

void FSetCountryDialog::Form_Load() {
    const ListFill& fill = CountryList();
    cbCountry->Clear();
    for (const ListEntry& entry : fill.Entries) {
        cbCountry->AddItem(entry.Text);
        // The number goes to the last row, so this relies on AddItem appending; a list that sorted
        // itself would attach it to the wrong country.
        cbCountry->SetItemData(cbCountry->ListCount() - 1, entry.ItemData);
    }
    // Select holds a country number, not a row, so the row has to be searched for. Without a match
    // this leaves the list's selection alone.
    if (fill.Select) {
        for (int i = 0; i < cbCountry->ListCount(); ++i) {
            if (cbCountry->ItemData(i) == *fill.Select) {
                cbCountry->SetListIndex(i);
                break;
            }
        }
    }
}

void FSetCountryDialog::OKButton_Click() {
    if (auto app = ApplicationDocument()) {
        const int index = cbCountry->ListIndex();
        // ListIndex is -1 when no row is chosen; 0 is then stored as the country and the question
        // still counts as answered.
        const std::int32_t country = index >= 0 ? cbCountry->ItemData(index) : 0;
        app->SetControlValue("Country", vb::Variant(country));
        app->SetControlValue("CountryNag", vb::Variant(false));
    }
    platform::Unload(*this);
}
