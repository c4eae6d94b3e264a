#pragma once
// The window of a dialog template: a widget with the template's controls at their places, whose texts
// the dialog procedure sets through DialogWindow. Dialog units become pixels with the base units of the
// 8-point dialog font at 96 dpi.

#include <QRect>
#include <QWidget>
#include <map>

#include "platform/shell/PropertySheetPage.h"

namespace platform {

constexpr int kDialogBaseUnitX = 6;   // pixels per 4 horizontal dialog units
constexpr int kDialogBaseUnitY = 13;  // pixels per 8 vertical dialog units
QRect DialogUnitsRect(int x, int y, int width, int height);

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
    QWidget* Item(int id) const;

private:
    const DialogTemplate& mTemplate;
    DLGPROC mProcedure;
    std::map<int, QWidget*> mItems;
    LRESULT mMessageResult = 0;
};

} // namespace platform
