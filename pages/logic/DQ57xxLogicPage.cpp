/*
 * Holds what logic pages share: the drawn connector, the pin grid, the mute and clear buttons, the
 * edit box and the handling of commands as text. The Create methods build the controls and
 * ConnectShared wires them, so it has to run after those that make the timer, the mute button and
 * the edit box. A timer tick later binds the pins to the device's attributes, and the "UserMode"
 * update shows or collapses the page. Destroy stops the timer and switches the page's Enable
 * attribute off.
 */
#include "pages/logic/DQ57xxLogicPage.h"

#include "controls/KIRVButton.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/ShortcutKeys.h"
#include "pages/commands/DQ57xxCommandText.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"

using namespace platform;

// keyPrefix starts the attribute keys this page builds. usedPins must not exceed kPins, since
// Timer_Timer indexes Pin up to it.
DQ57xxLogicPage::DQ57xxLogicPage(const std::string& caption, std::string keyPrefix, int usedPins)
    : SubViewForm(caption), mKeyPrefix(std::move(keyPrefix)), mUsedPins(usedPins) {}

DQ57xxLogicPage::~DQ57xxLogicPage() = default;

Label* DQ57xxLogicPage::LogicLabel(QWidget* parent, double left, double top, double width, double height,
                                  const std::string& caption) {
    auto* l = new Label(parent);
    l->Move(left, top, width, height);
    l->SetCaption(caption);
    return l;
}

void DQ57xxLogicPage::MakePolaritySwatch(Label* swatch) {
    platform::UseFamily(*swatch, "Times New Roman");
    swatch->SetFontUnderline(true);
}

// --- controls -----------------------------------------------------------------------------------------------

void DQ57xxLogicPage::CreateConnector() {
    constexpr OleColor kLogicPagePinGrey = 0xE0E0E0;
    constexpr OleColor kLogicPageDarkGrey = 0x808080;
    Label1 = LogicLabel(this, 120, 600, 1200, 240, "Control Port");
    Shape1 = new ShapeControl(this);
    Shape1->SetShape(ShapeControl::fxRoundedRectangle);
    Shape1->Move(1425, 285, 3825, 735);
    // Both lists are indexed by pin number, so slot 0 stays null. LED ends at the last used pin.
    Pin.assign(kPins + 1, nullptr);
    LED.assign(static_cast<std::size_t>(mUsedPins) + 1, nullptr);
    for (int n = 1; n <= kPins; ++n) {
        const bool upper = n <= 13;
        // Pins run from right to left in two staggered rows: pin 1 is at 4920 and pin 13 at 1500,
        // then pin 14 starts the lower row at 4785, about half a pitch further in.
        const double left = upper ? 4920 - 285.0 * (n - 1) : 4785 - 285.0 * (n - 14);
        Label* pin = LogicLabel(this, left, upper ? 405 : 660, 270, 240, std::to_string(n));
        pin->SetName("Pin");
        pin->SetAlignment(vbCenter);
        // The tooltip follows the pointer without a button held.
        pin->setMouseTracking(true);
        pin->SetBackColor(n <= mUsedPins ? kLogicPagePinGrey : kLogicPageDarkGrey);
        // A disabled pin sees no pointer: its tooltip is set once.
        if (n > mUsedPins) {
            pin->SetEnabled(false);
            pin->SetToolTipText("Pin Not Used");
        }
        Pin[static_cast<std::size_t>(n)] = pin;
        // An unused pin has no LED. For the others the LED sits above the upper row or below the
        // lower one.
        if (n > mUsedPins) continue;
        auto* led = new iLedRectangleX(this);
        led->Move(left + 60, upper ? 150 : 1035, 150, 120);
        led->SetActiveColor(0x00FF00);
        led->SetInactiveColor(0x004000);
        LED[static_cast<std::size_t>(n)] = led;
    }
    // The connector's outline has to lie behind the pin labels, or it could cover them.
    Shape1->ZOrder(vbSendToBack);
}

void DQ57xxLogicPage::CreateMuteAndClear(double left) {
    GlobalMute = new KIRVButton(this);
    GlobalMute->InitProperties();
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(65535);
    GlobalMute->SetFlash(true);
    GlobalMute->Move(left, 120, 1035, 435);
    cmdUnassignAllPins = new CommandButton(this);
    cmdUnassignAllPins->SetName("cmdUnassignAllPins");
    cmdUnassignAllPins->SetCaption("Clear All");
    cmdUnassignAllPins->SetToolTipText("Clear All Pin Assignments");
    cmdUnassignAllPins->Move(left, 660, 1035, 375);
}

void DQ57xxLogicPage::CreatePinGrid(double headerWidth) {
    Label2 = LogicLabel(this, 120, 1140, 2000, 240, "Pin Assignments");
    PinAssignmentGridHeader = new FlexGrid(this);
    PinAssignmentGridHeader->SetName("PinAssignmentGridHeader");
    PinAssignmentGridHeader->Move(120, 1400, headerWidth, 270);
    PinAssignmentGrid = new FlexGrid(this);
    PinAssignmentGrid->SetName("PinAssignmentGrid");
}

void DQ57xxLogicPage::CreateRawCommands(double left, double top) {
    chkRawCommands = new CheckBox(this);
    chkRawCommands->SetName("chkRawCommands");
    chkRawCommands->SetCaption("Show Actual Commands");
    chkRawCommands->SetToolTipText("Display Raw Commands");
    chkRawCommands->Move(left, top, 2800, 255);
}

void DQ57xxLogicPage::CreateEditBox() {
    txtEdit = new TextBox(this);
    txtEdit->SetName("txtEdit");
    txtEdit->Move(0, 0, 1000, 285);
    txtEdit->SetVisible(false);
}

void DQ57xxLogicPage::CreateTimer(const std::string& name) {
    Timer = std::make_unique<platform::Timer>(name);
    Timer->SetInterval(1000);
}

void DQ57xxLogicPage::ConnectShared() {
    // Timer, GlobalMute and txtEdit are dereferenced here and must exist by now.
    Timer->Tick.Connect([this] { Timer_Timer(); });
    GlobalMute->Click.Connect([this] {
        // A value the binding writes is the attribute's already: nothing to commit.
        auto bindings = BindingCollection();
        if (bindings && bindings->WritingControls()) return;
        ValidateControls();
    });
    // Enter and Escape are acted on in HandleEditKey at key down; zeroing their characters here
    // keeps them out of the text box.
    txtEdit->KeyPress.Connect([](int& keyAscii) {
        if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
    });
    txtEdit->KeyDown.Connect([this](int& keyCode, int) { HandleEditKey(keyCode); });
    txtEdit->MouseDown.Connect([this](int button, int, double, double) { txtEdit_MouseDown(button); });
    txtEdit->LostFocus.Connect([this] { txtEdit_LostFocus(); });
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    // Closing the form runs Destroy too, so the Enable attribute is also reset on this path.
    QueryUnload.Connect([this](bool&, int) { Destroy(); });
}

// --- life ---------------------------------------------------------------------------------------------------

IDQ57xx* DQ57xxLogicPage::Device() const {
    // Null without a parent view, or when its document is not of this device family. The pointer
    // does not pass ownership.
    IView* parent = Parent();
    return parent ? dynamic_cast<IDQ57xx*>(parent->Document().get()) : nullptr;
}

// A value that cannot be read as a Boolean counts as false. Value below has no such catch, so
// there the error reaches the caller.
bool DQ57xxLogicPage::Flag(const std::string& key) {
    try {
        return vb::CBool(GetValue(key));
    } catch (const vb::VBError&) {
        return false;
    }
}

std::string DQ57xxLogicPage::Value(const std::string& key) { return vb::CStr(GetValue(key)); }

void DQ57xxLogicPage::Timer_Timer() {
    // The tick works once: the timer stops itself first, so the bindings are not added again every
    // second.
    Timer->SetEnabled(false);
    auto bindings = BindingCollection();
    if (!bindings || !Parent()) return;
    for (int n = 1; n <= mUsedPins; ++n) {
        iLedRectangleX* led = LED[static_cast<std::size_t>(n)];
        // For pin 3 the LED follows the prefix plus "State3", and the label's underline follows
        // the prefix plus "3Polarity", so an underlined number shows the pin's polarity.
        led->SetTag(mKeyPrefix + "State" + std::to_string(n));
        bindings->Add(led, "Active", led->Tag(), "", "", "Value");
        bindings->Add(Pin[static_cast<std::size_t>(n)], "FontUnderline",
                      mKeyPrefix + std::to_string(n) + "Polarity", "", "", "Value");
    }
    mLedsBound = true;
}

void DQ57xxLogicPage::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    // Other names are ignored. A mode that is not a number is taken as 0, which collapses the
    // page.
    if (name != "UserMode") return;
    std::int32_t mode = 0;
    try {
        mode = vb::CLng(value);
    } catch (const vb::VBError&) {
        mode = 0;
    }
    SetUserMode(mode);
}

void DQ57xxLogicPage::SetUserMode(std::int32_t mode) {
    // Any mode but 0 restores the last size, and 0 shrinks the page to nothing. Resizing is
    // allowed only after the page has its size and is forbidden before it collapses. The parent is
    // told in both cases, so that it can arrange its views anew.
    if (mode != 0) {
        Move(0, 0, mLastWidth, mLastHeight);
        SetResizable(true);
    } else {
        SetResizable(false);
        Move(0, 0, 0, 0);
    }
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ContainerResize", vb::Variant(vb::ObjectRef()));
}

void DQ57xxLogicPage::Destroy() {
    // The timer goes first, so that no late tick adds bindings to a page being torn down. The
    // Enable attribute is written before the base class does its own clean-up.
    Timer->SetEnabled(false);
    SetValue(mKeyPrefix + "Enable", vb::Variant(false));
    ISubView::Destroy();
}

// --- grid and editing ---------------------------------------------------------------------------------------

void DQ57xxLogicPage::SetBusy(bool busy) {
    // Calls may nest. Two true calls count 1, 2 and two false calls 1, 0: the pointer is saved on
    // the first and restored on the last. A surplus false at 0 does nothing.
    if (busy) {
        if (mBusy++ == 0) {
            mSavedPointer = MousePointer();
            SetMousePointer(vbArrowHourglass);
        }
    } else if (mBusy > 0 && --mBusy == 0) {
        SetMousePointer(mSavedPointer);
    }
}

// In readable mode a command without a readable form is shown as it is; in raw mode, or when
// empty, it goes through EscapeCommand.
std::string DQ57xxLogicPage::ShownCommand(const std::string& command) {
    if (chkRawCommands->Value() == vbUnchecked && !command.empty()) {
        const std::string readable = ReadableCommand(command);
        return readable.empty() ? command : readable;
    }
    return EscapeCommand(command);
}

// Differs from ShownCommand in the fallback: where no readable form exists, the user's own typing
// stays instead of the raw command.
std::string DQ57xxLogicPage::EditedCommandText(const std::string& command, const std::string& typed) {
    std::string shown = EscapeCommand(command);
    if (chkRawCommands->Value() == vbUnchecked && !command.empty()) {
        shown = ReadableCommand(command);
        if (shown.empty()) shown = typed;
    }
    return shown;
}

// In raw mode the choice is returned unescaped, unlike in the two methods above.
std::string DQ57xxLogicPage::ChosenCommandText(const std::string& choice) {
    if (chkRawCommands->Value() != vbUnchecked) return choice;
    const std::string readable = ReadableCommand(choice);
    return readable.empty() ? choice : readable;
}

void DQ57xxLogicPage::HandleEditKey(int& keyCode) {
    // Taken before anything else runs, so the focus returns to the grid the edit belongs to,
    // whatever closing the edit does to mEdit.
    FlexGrid* grid = mEdit.Grid ? mEdit.Grid : PinAssignmentGrid;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        // Enter commits through the same path as leaving the box.
        txtEdit_LostFocus();
        grid->SetFocus();
    } else if (keyCode == vbKeyEscape) {
        keyCode = 0;
        // Cleared before the box is hidden and the focus moves, since either can raise LostFocus,
        // whose handler must find the edit already closed.
        mEditOpen = false;
        txtEdit->SetVisible(false);
        grid->SetFocus();
    }
}
