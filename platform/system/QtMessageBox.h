#pragma once
// A message box laid out from the style bits of MsgBox: buttons, icon and default button. Escape gives
// CancelButtonResult(style); a box without such a button cannot be closed other than by a button.

#include <QMessageBox>
#include <string>
#include <vector>

namespace platform {

class QtMessageBox : public QMessageBox {
    Q_OBJECT
public:
    QtMessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent = nullptr);

    // The MsgBox result of the button pressed, of a button, or 0 for none.
    int Result() const;
    int ResultOf(const QAbstractButton* button) const;
    QAbstractButton* ButtonFor(int result) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Entry {
        int Result;
        QAbstractButton* Button;
    };
    std::vector<Entry> mButtons;
    bool mEscapeCloses = true;
};

// The width a window needs for its title in the bar the window manager draws round it: the title in the
// application's bold face between the icon and the three buttons, centred (as much room kept free on the
// icon's side as the buttons take).
int TitleBarPixelsNeeded(const QString& title);

// The window title of a prompt whose own title is empty: the application's name.
QString PromptTitle(const std::string& title);

} // namespace platform
