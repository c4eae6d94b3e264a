/*
 * Builds and runs the window that serves either as about box or as splash screen. The constructor
 * makes the controls for both uses; Form_Load then shows or hides them by mShowAsSplash, places
 * the window and fills the details. Instance() hands out the shared window through sInstance, and
 * FormUnloaded clears that pointer so that the next call makes a new window. SetStatus changes the
 * status line, repaints and only then raises StatusShown.
 */
#include "app/FAbout.h"

#include <algorithm>
#include <cmath>

#include "app/ProgramVersion.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/ObjectWatch.h"
#include "framework/WindowHelpers.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace {

// Names the form and its log lines, and pairs ObjectWatchInit in the constructor with
// ObjectWatchTerm in the destructor, so both must use the same text.
const char* const kAboutClass = "FAbout";
const char* const kAboutTitle = "MixWeaver";

// The firmware of each model the program was made for, in the details' order.
const char* const kAboutFirmware[][2] = {
    {"DQ310", "1.0.0.3"},  {"DQ3612", "1.0.0.1"}, {"DQ5790", "2.0.0.0"}, {"DQ5746", "2.0.0.0"},
    {"DQ5705", "2.2.0.0"}, {"DQ5713", "2.3.0.0"}, {"DQ5712", "2.3.0.0"},
};

// Integer division of whole twips, as the window's placement was always computed.
double AboutWholeHalf(double value) {
    // The division drops the remainder towards zero: 10665 becomes 5332, and -505 becomes -252.
    return static_cast<double>(std::lround(value) / 2);
}

platform::TwipsRectangle AboutTwipsOf(const QRect& pixels) {
    // Takes width() and height() rather than right() and bottom(), because QRect's right() is left
    // + width - 1: a screen 1920 pixels wide at 0 has right() 1919.
    return {platform::PixelsToTwips(pixels.left()), platform::PixelsToTwips(pixels.top()),
            platform::PixelsToTwips(pixels.width()), platform::PixelsToTwips(pixels.height())};
}

} // namespace

platform::TwipsRectangle AboutBoxPlacement(const platform::TwipsRectangle& screen,
                                           const platform::TwipsRectangle& available, double width,
                                           double height) {
    // For a screen of 15360 by 11520 and a window of 4695 by 5505, left is 10665 / 2 = 5332 and
    // top is 6015 / 2 - 500 = 2507.
    double left = AboutWholeHalf(screen.Width - width);
    double top = AboutWholeHalf(screen.Height - height) - 500;
    // Into the available area: first its right and bottom edges, then its left and top ones, which win.
    left = std::min(left, available.Left + available.Width - width);
    // With an available area that starts at 0 and is only 5000 high, a window of 5505 gets top
    // -505 here; the last step brings it back to 0.
    top = std::min(top, available.Top + available.Height - height);
    left = std::max(left, available.Left);
    top = std::max(top, available.Top);
    return {left, top, width, height};
}

platform::Guarded<FAbout> FAbout::sInstance;

FAbout& FAbout::Instance() {
    if (!sInstance) sInstance = new FAbout();
    return *sInstance;
}

// Looks without making a window, unlike Instance().
bool FAbout::Exists() {
    return !sInstance.isNull();
}

FAbout::FAbout(QWidget* parent) : platform::Form(parent) {
    ObjectWatchInit(kAboutClass);
    SetName(kAboutClass);
    SetCaption(std::string("About ") + kAboutTitle);
    SetBorderStyle(platform::vbFixedSingle);
    SetKeyPreview(true);

    pbLogo = new platform::PictureBox(this);
    pbLogo->SetName("pbLogo");
    pbLogo->Move(120, 120, 4455, 4500);
    try {
        pbLogo->SetPicture(platform::LoadPicture(platform::ProgramFolder() / "pictures" / "Logo.svg"));
    } catch (const vb::VBError& e) {
        // Without its picture the box stays empty; the window works the same.
        LogError(kAboutClass, "Form_Initialize()", e.Number, e.Description);
    }
    // Lies at the logo's place and starts hidden; pbLogo_Click swaps the two.
    tbDetails = new platform::TextBox(this, true);
    tbDetails->SetName("tbDetails");
    tbDetails->Move(120, 120, 4455, 4455);
    tbDetails->SetLocked(true);
    tbDetails->SetVisible(false);
    lblStatus = new platform::Label(this);
    lblStatus->SetName("lblStatus");
    lblStatus->Move(120, 4680, 4455, 255);
    tbVersion = new platform::TextBox(this);
    tbVersion->SetName("tbVersion");
    tbVersion->Move(120, 5040, 2895, 285);
    tbVersion->SetLocked(true);
    tbVersion->SetBackColor(platform::RGB(0xE0, 0xE0, 0xE0));
    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("OK");
    // As default and cancel button, OK answers both Enter and Escape.
    cmdOk->SetDefault(true);
    cmdOk->SetCancel(true);
    cmdOk->Move(3360, 4995, 1215, 375);
    Move(Left(), Top(), 4695, 5505);

    // Connected last, when the controls that the handlers use exist.
    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdOk->Click.Connect([this] { platform::Unload(*this); });
    pbLogo->Click.Connect([this] { pbLogo_Click(); });
}

FAbout::~FAbout() {
    ObjectWatchTerm(kAboutClass);
}

void FAbout::FormUnloaded() {
    // The constructor is public, so a window made apart from Instance() can unload too; the
    // comparison keeps it from clearing the shared one.
    if (sInstance == this) sInstance = nullptr;
}

void FAbout::Form_Load() {
    SetCaption(mShowAsSplash ? std::string(kAboutTitle) : std::string("About ") + kAboutTitle);
    lblStatus->SetCaption("Initializing application. Please wait...");
    cmdOk->SetVisible(!mShowAsSplash);
    lblStatus->SetVisible(mShowAsSplash);
    const std::string version = ProgramVersionText();
    tbVersion->SetText("Version " + version);

    // Without a primary screen the window keeps the position it has. The placement gets the
    // window's own size and returns it unchanged, so the Move below does not resize it.
    if (const auto screen = platform::PrimaryScreenArea()) {
        const platform::TwipsRectangle place =
            AboutBoxPlacement(AboutTwipsOf(screen->Whole), AboutTwipsOf(screen->Available), Width(), Height());
        SetStartUpPosition(platform::vbStartUpManual);
        Move(place.Left, place.Top, place.Width, place.Height);
    }
    if (mShowAsSplash) SetAlwaysOnTop(this, true);

    AppendDetail("Quorvix MixWeaver");
    AppendDetail("  Version \t" + version);
    AppendDetail(" ");
    AppendDetail("Firmware supported: ");
    for (const auto& firmware : kAboutFirmware)
        AppendDetail(std::string("  ") + firmware[0] + " \t" + firmware[1]);
    Refresh();
}

// The insertion point goes to the end before and after, so that the box shows the last line.
void FAbout::AppendDetail(const std::string& line) {
    tbDetails->SetSelStart(static_cast<int>(tbDetails->Text().size()));
    tbDetails->SetSelLength(0);
    tbDetails->SetText(tbDetails->Text() + line + "\r\n");
    tbDetails->SetSelStart(static_cast<int>(tbDetails->Text().size()));
}

void FAbout::SetStatus(const std::string& text) {
    lblStatus->SetCaption(text);
    Refresh();
    StatusShown.Raise(text);
}

void FAbout::pbLogo_Click() {
    // The splash screen keeps its logo. In the about box the swap goes one way: once hidden, the
    // logo gets no further click.
    if (mShowAsSplash) return;
    pbLogo->SetVisible(false);
    tbDetails->SetVisible(true);
}

void FAbout::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    // The code is passed by reference; zeroing it marks F1 as used, so that the control with the
    // focus does not handle it as well.
    keyCode = 0;
    ShowHelp("finder");
}
