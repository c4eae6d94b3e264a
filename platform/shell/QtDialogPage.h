#pragma once
// The window of a dialog template: a widget with the template's controls at their places, whose texts
// the dialog procedure sets through DialogWindow. Dialog units become pixels through the base units of the
// font the page really gets (the template's font, or the nearest the system has): a quarter of its average
// character width across, an eighth of its height down, so the layout keeps its proportions to the text.

#include <QFont>
#include <QRect>
#include <QWidget>
#include <map>

#include "platform/shell/PropertySheetPage.h"

namespace platform {

struct DialogBaseUnits {
    int X;  // pixels per 4 horizontal dialog units
    int Y;  // pixels per 8 vertical dialog units
};
DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsRect(const DialogBaseUnits& base, int x, int y, int width, int height);

class QtDialogPage : public QWidget, public DialogWindow {
    Q_OBJECT
public:
    QtDialogPage(const DialogTemplate& dialog, DLGPROC procedure, QWidget* parent = nullptr);

    // Calls the dialog procedure.
    INT_PTR Send(UINT message, WPARAM wParam, LPARAM lParam);

    bool SetItemText(int id, const std::string& text) override;
    std::string ItemText(int id) const override;
    void SetMessageResult(LRESULT result) override { mMessageResult = result; }
    LRESULT MessageResult() const { return mMessageResult; }

    const DialogTemplate& Template() const { return mTemplate; }
    const DialogBaseUnits& BaseUnits() const { return mBase; }
    QWidget* Item(int id) const;

private:
    const DialogTemplate& mTemplate;
    DLGPROC mProcedure;
    DialogBaseUnits mBase;
    std::map<int, QWidget*> mItems;
    LRESULT mMessageResult = 0;
};

} // namespace platform
