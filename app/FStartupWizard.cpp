/*
 * Offers three ways to begin and keeps the chosen one as a number for the caller to read after the
 * form has unloaded. One index, 0 to 2, ties together an option button, its picture and the return
 * value, so the constructor's arrays, SelectPicture and the caller must agree on the order. Clicks
 * on an option or on its picture both end in SelectPicture, which moves the border. OK and Cancel
 * set the result before they unload the form, and unloading saves the check box.
 */
#include "app/FStartupWizard.h"

#include "controls/KIRVCheckBox.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/StdPicture.h"

namespace {

const char* const kStartupClass = "FStartupWizard";
const char* const kStartupProduct = "MixWeaver";

// A picture that can't be loaded is only logged. The box is returned all the same, so callers get
// a valid pointer and the empty box still takes clicks and the border.
platform::PictureBox* StartupPicture(QWidget* parent, const char* name, const char* file, double top) {
    auto* box = new platform::PictureBox(parent);
    box->SetName(name);
    box->Move(240, top, 750, 750);
    try {
        box->SetPicture(platform::LoadPicture(platform::ProgramFolder() / "pictures" / file));
    } catch (const vb::VBError& e) {
        LogError(kStartupClass, "Form_Initialize()", e.Number, e.Description);
    }
    return box;
}

} // namespace

FStartupWizard::FStartupWizard(QWidget* parent) : platform::Form(parent) {
    ObjectWatchInit(kStartupClass);
    SetName(kStartupClass);
    SetCaption("New Project");
    SetBorderStyle(platform::vbFixedDialog);
    SetKeyPreview(true);

    Frame1 = new platform::Frame(this);
    Frame1->SetName("Frame1");
    Frame1->SetCaption("New Project Options");
    Frame1->Move(120, 120, 5535, 2895);
    const char* const captions[] = {"Autoscan for Devices", "Create Project with ", "Open Existing Project"};
    const double tops[] = {300, 1200, 2100};
    for (int i = 0; i < 3; ++i) {
        auto* option = new platform::OptionButton(Frame1);
        // Each row is a 750 high picture with its option 195 lower, which roughly centres the 375
        // high button: for the second row, 1200 + 195 = 1395.
        option->Move(1200, tops[i] + 195, 4095, 375);
        option->SetCaption(captions[i]);
        obOptions.Add(i, option);
        option->Click.Connect([this, i] { obOptions_Click(i); });
    }
    ImageAutoscan = StartupPicture(Frame1, "ImageAutoscan", "StartupAutoscan.svg", tops[0]);
    ImageWizard = StartupPicture(Frame1, "ImageWizard", "StartupWizard.svg", tops[1]);
    ImageLoad = StartupPicture(Frame1, "ImageLoad", "StartupOpen.svg", tops[2]);
    ImageAutoscan->Click.Connect([this] { Image_Click(0); });
    ImageWizard->Click.Connect([this] { Image_Click(1); });
    ImageLoad->Click.Connect([this] { Image_Click(2); });

    obDontShow = new KIRVCheckBox(this);
    obDontShow->SetName("obDontShow");
    obDontShow->SetCaption("Don't show this dialog in the future");
    obDontShow->Move(120, 3135, 4935, 375);
    bnOK = new platform::CommandButton(this);
    bnOK->SetName("bnOK");
    bnOK->SetCaption("OK");
    bnOK->SetDefault(true);
    bnOK->Move(3120, 3600, 1215, 375);
    bnCancel = new platform::CommandButton(this);
    bnCancel->SetName("bnCancel");
    bnCancel->SetCaption("Cancel");
    bnCancel->Move(4440, 3600, 1215, 375);
    Move(Left(), Top(), 5775, 4095);

    // This comes after the pictures are made because SelectPicture, which a click on an option
    // also reaches, uses all three pointers. The direct call sets the first border whether or not
    // SetValue raises a click.
    obOptions(0).SetValue(true);
    SelectPicture(0);

    Load.Connect([this] { Form_Load(); });
    Unload.Connect([this](bool&) { Form_Unload(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    bnOK->Click.Connect([this] { bnOK_Click(); });
    bnCancel->Click.Connect([this] { bnCancel_Click(); });
}

FStartupWizard::~FStartupWizard() {
    ObjectWatchTerm(kStartupClass);
}

// Caption and setting have separate try blocks, so a failure in one doesn't keep the other from
// being done.
void FStartupWizard::Form_Load() {
    try {
        obOptions(1).SetCaption(std::string("Create Project with ") + "Plansmith");
    } catch (const vb::VBError& e) {
        LogError(kStartupClass, "Form_Load()", e.Number, e.Description);
    }
    try {
        const std::string shown =
            platform::GetSetting(kStartupProduct, "Application", "StartupWizard", "True");
        // The setting says whether to show the dialog, the box whether to hide it, hence the
        // negation: a stored "False" ticks the box, while a missing setting reads as "True" and
        // leaves it clear.
        obDontShow->SetValue(!vb::CBool(vb::Variant(shown)));
    } catch (const vb::VBError&) {
        // A value that is no truth value leaves the box as designed.
    }
}

void FStartupWizard::Form_Unload() {
    try {
        platform::SaveSetting(kStartupProduct, "Application", "StartupWizard",
                              obDontShow->Value() ? "False" : "True");
    } catch (const vb::VBError& e) {
        LogError(kStartupClass, "Form_Unload()", e.Number, e.Description);
    }
}

// Cancel isn't registered as the form's cancel button, so Escape is routed to it here.
void FStartupWizard::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        bnCancel_Click();
    }
}

// With no option set the loop changes nothing and the result stays -1, the same as Cancel.
void FStartupWizard::bnOK_Click() {
    for (int i = 0; i < 3; ++i) {
        if (obOptions(i).Value()) {
            mReturnValue = i;
            break;
        }
    }
    platform::Unload(*this);
}

void FStartupWizard::bnCancel_Click() {
    mReturnValue = -1;
    platform::Unload(*this);
}

void FStartupWizard::SelectPicture(int index) {
    platform::PictureBox* pictures[] = {ImageAutoscan, ImageWizard, ImageLoad};
    for (int i = 0; i < 3; ++i)
        pictures[i]->SetBorderStyle(i == index ? platform::vbFixedSingle : platform::vbBSNone);
}

void FStartupWizard::obOptions_Click(int index) {
    if (index < 0 || index > 2) return;
    SelectPicture(index);
}

void FStartupWizard::Image_Click(int index) {
    platform::OptionButton& option = obOptions(index);
    // A picture stays clickable while its option is disabled, so this check keeps a click on it
    // from choosing that option.
    if (!option.Enabled()) return;
    option.SetValue(true);
    SelectPicture(index);
}
