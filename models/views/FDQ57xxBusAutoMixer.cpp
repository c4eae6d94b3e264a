/*
 * Shows a grid of eight devices by eight inputs and opens a settings dialog for the input whose
 * cell is clicked. The constructor builds the controls and connects their events; Form_Load then
 * names the grid's cells, attaches its data, binds the name boxes and buttons and lines the boxes
 * up with the grid. The two digits of a cell's name link grid and dialog: InitGrid writes them and
 * Matrix_CellClick turns them into attribute names. Edits leave through each control's Validate
 * event, which CommitBoundValue raises.
 */
#include "models/views/FDQ57xxBusAutoMixer.h"

#include <type_traits>

#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/ShortcutKeys.h"
#include "models/views/FBusAutoMixerDialog.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"

using namespace platform;

namespace {

// InitGrid gives this type to all cells, and Matrix_CellClick compares against it before titling
// the dialog.
constexpr std::int32_t kAutoMixerCell = 512;
constexpr int kSlots = 8;
constexpr double kGridLeft = 2280;
constexpr double kGridTop = 1200;
constexpr double kCellWidth = 1080;
constexpr double kCellHeight = 345;
constexpr double kNameWidth = 1650;
constexpr double kCaptionHeight = 300;
constexpr OleColor kYellow = 0x0000FFFF;
constexpr OleColor kGreen = 0x0000FF00;

// One line of the legend with the back colours of its two swatches. OnTextBlack applies to the
// "On" swatch only; the "Off" text is white in each row.
struct LegendRow {
    const char* Title;
    OleColor Off;
    OleColor On;  // 0xFFFFFFFF: the window's background
    bool OnTextBlack;
};

// A marker rather than a colour to paint: Swatch leaves the label's own background in place when
// it meets it.
constexpr OleColor kWindowBackground = 0xFFFFFFFF;

// The bus mixers' colours, as the grid paints them: gate closed, gate open.
const LegendRow kLegend[] = {
    {"No Bus Mixer", RGB(128, 128, 128), kWindowBackground, true},
    {"Bus Mixer 1", RGB(0, 0, 128), RGB(0, 0, 255), false},
    {"Bus Mixer 2", RGB(0, 128, 128), RGB(0, 255, 255), true},
    {"Bus Mixer 3", RGB(128, 0, 128), RGB(255, 0, 255), false},
    {"Bus Mixer 4", RGB(128, 128, 0), RGB(255, 255, 1), true},
    {"Bus Mixer 5", RGB(128, 0, 0), RGB(255, 0, 0), false},
    {"Bus Mixer 6", RGB(64, 64, 128), RGB(128, 128, 255), false},
    {"Bus Mixer 7", RGB(128, 64, 64), RGB(255, 128, 128), true},
    {"Bus Mixer 8", RGB(128, 0, 64), RGB(255, 0, 128), false},
};

platform::Label* Swatch(QWidget* parent, double left, double top, const char* caption, OleColor back, bool black) {
    auto* swatch = DQ57xxPagePlace<platform::Label>(parent, left, top, 540, 255);
    swatch->SetCaption(caption);
    swatch->SetAlignment(vbCenter);
    if (back != kWindowBackground) swatch->SetBackColor(back);
    swatch->SetForeColor(black ? RGB(0, 0, 0) : RGB(255, 255, 255));
    return swatch;
}

} // namespace

FDQ57xxBusAutoMixer::FDQ57xxBusAutoMixer() {
    SetName("FDQ57xxBusAutoMixer");
    SetCaption("Bus AutoMixer");
    SetKeyPreview(true);
    Move(0, 0, kClientWidth, kClientHeight);

    GlobalMute = DQ57xxPagePlace<KIRVButton>(this, 120, 120, 1455, 420);
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(kYellow);
    GlobalMute->SetFlash(true);
    Levels = DQ57xxPagePlace<KIRVButton>(this, 1680, 120, 1455, 420);
    Levels->SetCaption("Gating Disp.");
    Levels->SetColor(kGreen);

    Label23 = DQ57xxPagePlace<platform::Label>(this, kGridLeft, 660, kSlots * kCellWidth, 225);
    Label23->SetCaption("I N P U T S");
    Label23->SetAlignment(vbCenter);
    const char* letters = "DEVICES";
    // Seven letters share the height of eight rows: 8 * 345 / 7 is about 394 twips each. A letter
    // 225 high is centred in its share, so the first one starts about 85 below the grid's top.
    const double letterStep = kSlots * kCellHeight / 7;
    for (int i = 0; i < 7; ++i) {
        auto* letter = DQ57xxPagePlace<platform::Label>(this, 240, kGridTop + i * letterStep + (letterStep - 225) / 2, 255, 225);
        letter->SetCaption(std::string(1, letters[i]));
        letter->SetAlignment(vbCenter);
        lblInputs.push_back(letter);
    }

    Matrix = DQ57xxPagePlace<KIRVGrid>(this, kGridLeft, kGridTop, kSlots * kCellWidth, kSlots * kCellHeight);
    for (int i = 0; i < kSlots; ++i) {
        // All eight boxes start on the same spot, as do the captions below; ArrangeNameBoxes
        // spreads them out once the grid knows its row and column sizes.
        InputName.push_back(DQ57xxPagePlace<MaskEdBox>(this, kGridLeft - kNameWidth, kGridTop, kNameWidth, kCellHeight));
        auto* caption = DQ57xxPagePlace<RichTextBox>(this, kGridLeft, kGridTop - kCaptionHeight, kCellWidth, kCaptionHeight);
        // A one-line caption box: no scroll bars, no wrapping.
        caption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        caption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        caption->setLineWrapMode(QPlainTextEdit::NoWrap);
        OutputName.push_back(caption);
    }

    // The height allows for nine legend rows of 330 plus 420 for the margins; a row added to
    // kLegend needs the 9 raised as well.
    Frame1 = DQ57xxPagePlace<Frame>(this, kGridLeft + kSlots * kCellWidth + 240, 600, 2940, 9 * 330 + 420);
    Frame1->SetCaption("Legend");
    for (std::size_t i = 0; i < std::size(kLegend); ++i) {
        const double top = 300 + static_cast<double>(i) * 330;
        auto* title = DQ57xxPagePlace<platform::Label>(Frame1, 120, top, 1560, 255);
        title->SetCaption(kLegend[i].Title);
        LegendTitle.push_back(title);
        // The swatches go in as pairs, so row i has "Off" at index 2i and "On" at 2i + 1: "Bus
        // Mixer 3", row 3, has 6 and 7.
        lblLegend.push_back(Swatch(Frame1, 1740, top, "Off", kLegend[i].Off, false));
        lblLegend.push_back(Swatch(Frame1, 2310, top, "On", kLegend[i].On, kLegend[i].OnTextBlack));
    }

    GlobalMute->Click.Connect([this] { CommitBoundValue(*GlobalMute); });
    Levels->Click.Connect([this] { CommitBoundValue(*Levels); });
    // The column's name is dropped here; the cell's own name already tells the column.
    Matrix->CellClick.Connect([this](const std::string& rowName, const std::string&, const std::string& cellName,
                                     std::int32_t type, bool& enabled) {
        Matrix_CellClick(rowName, cellName, type, enabled);
    });
    for (MaskEdBox* box : InputName) {
        box->SetMaxLength(16);
        // Sixteen characters of a name are wider than the box in our face.
        box->SetFitsTextToBox(true);
        box->GotFocus.Connect([this, box] { SelectAll(*box); });
        box->LostFocus.Connect([this, box] { CommitBoundValue(*box); });
        box->KeyDown.Connect([this, box](int& keyCode, int) {
            if (keyCode != vbKeyReturn) return;
            CommitBoundValue(*box);
            SelectAll(*box);
        });
        box->KeyPress.Connect([this, box](int& keyAscii) {
            if (keyAscii != 13) return;
            // Clearing the character keeps Return itself out of the box.
            keyAscii = 0;
            CommitBoundValue(*box);
        });
    }
    // These boxes take several lines by nature, so Return is cleared both as a key and as a
    // character; otherwise it could break the one-line caption.
    for (RichTextBox* box : OutputName) {
        box->GotFocus.Connect([this, box] { SelectAll(*box); });
        box->DblClick.Connect([this, box] { SelectAll(*box); });
        box->LostFocus.Connect([this, box] { CommitBoundValue(*box); });
        box->KeyDown.Connect([this, box](int& keyCode, int) {
            if (keyCode != vbKeyReturn) return;
            keyCode = 0;
            CommitBoundValue(*box);
            SelectAll(*box);
        });
        box->KeyPress.Connect([](int& keyAscii) {
            if (keyAscii == 13) keyAscii = 0;
        });
    }
    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
}

FDQ57xxBusAutoMixer::~FDQ57xxBusAutoMixer() = default;

void FDQ57xxBusAutoMixer::Form_Load() {
    SetChildStyle();
    Move(0, 0);
    // The boxes are arranged at the end of the load and once more at the first paint, which this
    // flag requests.
    mLayoutPending = true;
    // The grid must have its rows and columns before ArrangeNameBoxes asks for their sizes.
    InitGrid();
    InitNameBoxes();
    if (auto bindings = BindingCollection()) {
        GlobalMute->SetTag("GlobalMute");
        bindings->Add(GlobalMute, "Value", GlobalMute->Tag(), "", "", "Value");
        Levels->SetTag("Gates");
        bindings->Add(Levels, "Value", Levels->Tag(), "", "", "Value");
        // Levels carries two bindings: its value follows "Gates" and its enabled state follows
        // "Online".
        bindings->Add(Levels, "Enabled", "Online", "", "", "Value");
    }
    auto document = Document();
    auto chain = document ? document->Parent() : nullptr;
    auto* chainStore = chain ? chain->AttributeStore() : nullptr;
    // "Online" is read from the parent document's store and written through this form, after
    // Levels has been bound to the attribute of that name. Without a parent or its store the value
    // is left as it is.
    if (chainStore) SetValue("Online", chainStore->GetValue("Online"));
    ArrangeNameBoxes();
}

void FDQ57xxBusAutoMixer::InitGrid() {
    Matrix->SetRows(kSlots);
    Matrix->SetCols(kSlots);
    for (int r = 0; r < kSlots; ++r) {
        for (int c = 0; c < kSlots; ++c) {
            // Row and column choose the current cell, to which the type and name set next apply,
            // so they must come first.
            Matrix->SetRow(static_cast<std::int16_t>(r));
            Matrix->SetCol(static_cast<std::int16_t>(c));
            Matrix->SetCellType(kAutoMixerCell);
            // Row digit, then column digit, both from 0: row 3, column 7 is "37". Matrix_CellClick
            // relies on exactly two characters, which holds for at most ten rows and columns.
            Matrix->SetCellName(std::to_string(r) + std::to_string(c));
        }
    }
    Matrix->RepaintGrid();
    auto document = Document();
    auto* store = document ? document->AttributeStore() : nullptr;
    // The data source is attached last, when the cells have the names and types it is to be shown
    // by. Without a store the grid stays without data.
    if (store) Matrix->SetDataSource(store->Store());
}

void FDQ57xxBusAutoMixer::InitNameBoxes() {
    auto bindings = BindingCollection();
    for (int i = 0; i < kSlots; ++i) {
        MaskEdBox* box = InputName[static_cast<std::size_t>(i)];
        // Device numbers in attribute names start at 0, "Device0Name" to "Device7Name", while the
        // captions below count inputs from 1.
        box->SetTag("Device" + std::to_string(i) + "Name");
        if (bindings) bindings->Add(box, "Text", box->Tag(), "", "", "Value");
    }
    // The column captions are plain text and are not bound to an attribute here.
    for (int i = 0; i < kSlots; ++i) OutputName[static_cast<std::size_t>(i)]->SetText("Input " + std::to_string(i + 1));
}

// Sizes come from the grid itself and not from the design constants, so the boxes follow the row
// and column sizes it really uses.
void FDQ57xxBusAutoMixer::ArrangeNameBoxes() {
    const QSize tpp = ScreenTwipsPerPixel();
    const double px = tpp.width();
    const double py = tpp.height();
    const double rowHeight = Matrix->RowHeight();
    const double colWidth = Matrix->ColWidth();
    for (int i = 0; i < kSlots; ++i) {
        MaskEdBox* box = InputName[static_cast<std::size_t>(i)];
        // Each box reaches one pixel into the grid and into the next box, so neighbouring borders
        // fall on one line. With 15 twips to the pixel, a grid at 2280 and a box 1650 wide give a
        // left edge of 645 and a right edge of 2295.
        box->Move(Matrix->Left() - box->Width() + px, Matrix->Top() + i * rowHeight, box->Width(), rowHeight + py);
    }
    for (int j = 0; j < kSlots; ++j) {
        RichTextBox* box = OutputName[static_cast<std::size_t>(j)];
        box->Move(Matrix->Left() + j * colWidth, Matrix->Top() - box->Height() + py, colWidth + px, box->Height());
    }
}

void FDQ57xxBusAutoMixer::paintEvent(QPaintEvent* event) {
    ViewForm::paintEvent(event);
    if (!mLayoutPending) return;
    // Cleared before the boxes move, since moving them can cause another paint, which would
    // otherwise arrange them again.
    mLayoutPending = false;
    ArrangeNameBoxes();
}

void FDQ57xxBusAutoMixer::CommitBoundValue(platform::Control& control) {
    // The control the user works writes through its own binding, whether or not it has the focus yet.
    bool cancel = false;
    // The handlers' answer in `cancel` is not looked at: a refused value does not hold the focus
    // here.
    control.Validate.Raise(cancel);
}

void FDQ57xxBusAutoMixer::SelectAll(MaskEdBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
}

void FDQ57xxBusAutoMixer::SelectAll(RichTextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
}

// Calls must come in pairs and must not nest: a second SetBusy(true) would save the hourglass as
// the pointer to go back to.
void FDQ57xxBusAutoMixer::SetBusy(bool busy) {
    if (busy) {
        mSavedPointer = MousePointer();
        SetMousePointer(vbArrowHourglass);
    } else {
        SetMousePointer(mSavedPointer);
    }
}

void FDQ57xxBusAutoMixer::Matrix_CellClick(const std::string& rowName, const std::string& cellName,
                                           std::int32_t cellType, bool enabled) {
    // The length check also protects the two digits read from the name further down.
    if (!enabled || cellName.size() != 2) return;
    auto* dialog = DQ57xxBoundDialog::CreateFor<FBusAutoMixerDialog>("FBusAutoMixerDialog", Document());
    // Leaving before SetBusy(true) means that no hourglass stays behind when there is no dialog.
    if (!dialog) return;
    SetBusy(true);
    if (cellType == kAutoMixerCell) dialog->SetCaption(rowName);
    // The device digit is used as it is and the input digit is raised by one: cell "37" gives
    // "Device3Input8", and with the first suffix "Device3Input8AutoMixerAssign".
    const std::string prefix = "Device" + cellName.substr(0, 1) + "Input" + std::to_string(cellName[1] - '0' + 1);
    const std::pair<QObject*, const char*> bound[] = {
        {dialog->MixGroup, "AutoMixerAssign"},        {dialog->MixGate, "AutoMixerGateControl"},
        {dialog->MixGateRatioKnob, "AutoMixerGateRatio"}, {dialog->MixThreshold, "AutoMixerAuto"},
        {dialog->MixManThreshKnob, "AutoMixerGateThreshold"}, {dialog->MixPriorityKnob, "AutoMixerPriority"},
        {dialog->MicGateLight, "AutoMixerGateLevel"}, {dialog->MicCameraGateLight, "AutoMixerCameraGateLevel"},
    };
    for (const auto& [control, suffix] : bound) dialog->Bind(control, "Value", prefix + suffix, true);
    dialog->Bind(dialog->InputName, "Text", prefix + "Label", true);
    // Has to follow the bindings, because it reads the threshold switch's caption to decide which
    // of the two threshold knobs is enabled.
    dialog->ApplyThresholdRule();
    dialog->ValidateControls();
    // The pointer is restored before the dialog is shown; as the dialog is modal, the hourglass
    // would otherwise last until it closes.
    SetBusy(false);
    dialog->ShowAtPointer();
}

void FDQ57xxBusAutoMixer::SetCaptionFromDocument() {
    auto document = Document();
    if (!document) return;
    auto chain = document->Parent();
    SetCaption(document->InstanceName() + " (" + (chain ? chain->InstanceName() : std::string()) + ")");
}

void FDQ57xxBusAutoMixer::Show(const std::string& index) {
    ViewForm::Show(index);
    // The focus goes to Levels only when it can take it; its enabled state is bound to "Online",
    // so it may be disabled.
    if (Levels->Enabled() && Levels->isVisible()) Levels->setFocus(Qt::OtherFocusReason);
    auto document = Document();
    if (!document) return;
    // Tells the parent document which of its documents has its view in front, by instance name.
    // This is sent on every Show, not only the first.
    document->SendNotify(document->Parent(), "ViewGotFocus", vb::Variant(document->InstanceName()));
}

void FDQ57xxBusAutoMixer::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                 const vb::Variant&) {
    auto document = Document();
    if (!document || !source) return;
    // Only the caption depends on notifications here; bound controls and the grid have their own
    // paths to the data, so other names are ignored.
    if ((source == document && (name == "Nothing" || name == "InstanceName")) ||
        (source == document->Parent() && name == "InstanceName"))
        SetCaptionFromDocument();
}

void FDQ57xxBusAutoMixer::Create(const std::shared_ptr<IDocument>& document,
                                 const std::shared_ptr<CViewTemplate>& viewTemplate,
                                 const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    // The implementer argument is dropped in favour of this form, so that the base calls reach the
    // overrides above.
    ViewForm::Create(document, viewTemplate, factory, this);
}
