#pragma once
// One window with two uses: the about box (the program's name, version and the device firmware the program
// supports; a click on the logo shows the details) and the splash screen of start-up (the logo and a
// status line that start-up writes its progress into). Which one it is is decided once, when it loads, by
// ShowAsSplash. At most one exists at a time: start-up and the Help menu's About both take Instance().
//
// Its place: centred across the screen and 500 twips above the middle, but always inside the screen's
// available area, so that its title bar stays reachable on a low screen.

#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guarded.h"

namespace platform {
class CommandButton;
class Label;
class PictureBox;
class TextBox;
} // namespace platform

// Where the window goes, in twips: the centring with its 500 twips upwards, then moved into the available
// area (which may lie inside the screen, as beside a panel); a window larger than that area keeps its top
// left corner in it.
platform::TwipsRectangle AboutBoxPlacement(const platform::TwipsRectangle& screen,
                                           const platform::TwipsRectangle& available, double width,
                                           double height);

class FAbout : public platform::Form {
    Q_OBJECT

public:
    explicit FAbout(QWidget* parent = nullptr);
    ~FAbout() override;

    // The one window, made when there is none; a window that unloaded is none, even while its deletion waits.
    static FAbout& Instance();
    // True while the window of Instance() exists and has not unloaded.
    static bool Exists();

    // Read when the window loads; set it before.
    bool ShowAsSplash() const { return mShowAsSplash; }
    void SetShowAsSplash(bool splash) { mShowAsSplash = splash; }
    // Sets the status line and repaints at once: start-up keeps the event loop busy between its texts.
    void SetStatus(const std::string& text);
    // Raised after each status text is shown, with the text (the start-up's tests and screenshots follow it).
    vb::Event<const std::string&> StatusShown;

    platform::PictureBox* pbLogo;
    platform::TextBox* tbDetails;
    platform::Label* lblStatus;
    platform::TextBox* tbVersion;
    platform::CommandButton* cmdOk;

protected:
    void FormUnloaded() override;

private:
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);
    void pbLogo_Click();
    void AppendDetail(const std::string& line);

    bool mShowAsSplash = false;
    static platform::Guarded<FAbout> sInstance;
};
