/*
 * Draws a device's signal flow as a block diagram and lights in red the paths that run through
 * whatever the pointer is over. The constructor builds the largest layout with its rows hidden; on
 * load the device's signal lists fill the title tables, and the diagram is bound, trimmed and
 * moved to fit them. A timer then polls the pointer, finds the control under it and follows the
 * matrix mutes from there to the inputs, bus sub-mixes and outputs that are connected. Titles,
 * controls and lit flags are parallel tables that share one entry number: in the inputs the bus
 * entries start at 13, in the outputs the submixes start at 12. Clicks on the blocks either
 * validate a value or post a message that asks the property page to change pages.
 */
#include "pages/signalpath/FDQ57xxSystem.h"

#include <algorithm>
#include <cmath>

#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVShape.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/CSignal.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/MSubclass.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "pages/signalpath/DQ57xxPagePlace.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"

using namespace platform;

namespace {

// Colours hold red in the lowest byte, then green, then blue, so 255 is full red and 65280 (255 *
// 256) is full green.
constexpr OleColor kSystemRed = 255;
constexpr OleColor kSystemBlack = 0;
constexpr OleColor kSystemGreen = 65280;
// Positions and sizes are in twips, which the hover test must match by converting its pixel
// coordinates. Row k of either side starts at 225 + 420 * k, so row 3 starts at 1485.
constexpr double kSystemRowHeight = 420;
constexpr double kSystemBlockWidth = 450;
constexpr double kSystemBlockHeight = 345;
constexpr double kSystemBlockTop = 15;
constexpr double kSystemBusRow = 180;
constexpr double kSystemBusFirstRow = 60;
// The fixed blocks of the diagram share one look: a pale steel fill, a dark border, a black caption.
constexpr OleColor kSystemBlockFill = 0xEBD7C8;
constexpr OleColor kSystemBlockBorder = 0x505050;
// The name boxes of the diagram: a pale cream ground.
constexpr OleColor kSystemNameBack = 223 * 65536 + 250 * 256 + 253;
constexpr int kSystemNameLength = 16;
// The tops come in groups of 2, 3, 3, 3 and 3 entries, the same split that SystemSubmixRange gives
// to the letters P, W, X, Y and Z.
constexpr double kSubMatrixTops[FDQ57xxSystem::kBusSubmixEntries] = {225,  705,  1545, 2025, 2505, 2970, 3435,
                                                                      3915, 4380, 4860, 5325, 5805, 6270, 6750};

// The bus sub-matrix entries that a bus letter feeds, and the bus input entries of a sub-matrix's letter.
std::pair<int, int> SystemSubmixRange(char bus) {
    // Both ends are inclusive. An unknown letter gives {0, -1}, whose end lies before its start,
    // so a caller's loop runs zero times without a check of its own.
    switch (bus) {
    case 'P': return {0, 1};
    case 'W': return {2, 4};
    case 'X': return {5, 7};
    case 'Y': return {8, 10};
    case 'Z': return {11, 13};
    default: return {0, -1};
    }
}
// Each letter owns eight consecutive input entries counted from 13: X is the third letter, so it
// starts at 13 + 2 * 8 = 29 and ends at 36. BuildBusSection lays its rows out by the same rule,
// and the two must stay in step.
std::pair<int, int> SystemBusInputRange(char bus) {
    switch (bus) {
    case 'P': return {13, 20};
    case 'W': return {21, 28};
    case 'X': return {29, 36};
    case 'Y': return {37, 44};
    case 'Z': return {45, 52};
    default: return {0, -1};
    }
}

// The last character of a title as a number, as the bus inputs carry the bus address they come from.
int SystemTitleNumber(const std::string& title) {
    // Only the last digit counts: "WB3" gives 3. An empty title, or one that ends in something
    // other than a digit, gives 0.
    if (title.empty()) return 0;
    const char c = title.back();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Rows start hidden, and BuildBlockDiagram shows just those for which the device has a signal.
PictureBox* SystemRowFrame(QWidget* parent, double left, double top, double width, double height) {
    auto* f = DQ57xxPagePlace<PictureBox>(parent, left, top, width, height);
    f->SetVisible(false);
    return f;
}

// Takes two end points, unlike the other helpers here, which take a corner and a size.
Line* SystemLine(QWidget* parent, double x1, double y1, double x2, double y2) {
    auto* l = new Line(parent);
    l->Place(x1, y1, x2, y2);
    l->SetBorderColor(kSystemBlack);
    return l;
}

Label* SystemLabel(QWidget* parent, double left, double top, double width, double height, const std::string& caption,
                   bool centred) {
    auto* l = DQ57xxPagePlace<Label>(parent, left, top, width, height);
    l->SetCaption(caption);
    if (centred) l->SetAlignment(vbCenter);
    l->SetForeColor(kSystemBlack);
    return l;
}

} // namespace

// The build order fixes both the indices and the stacking. Most row vectors grow by push_back, so
// rows must be built from 0 upwards for index k to mean row k, and the submix rows must follow the
// output rows to land at kOutputRows and above.
FDQ57xxSystem::FDQ57xxSystem()
    : DQ57xxSignalPathPage("System", false), Timer(std::make_unique<platform::Timer>("Timer")), mNames(*this) {
    Move(0, 0, kPageWidth, 13270);
    // These vectors are sized beforehand because the input rows, the generator and the bus section
    // each write their own entries by index. InputMute has one slot beyond the rows, which leaves
    // room for the generator's mute.
    InputLabel.resize(kInputEntries);
    InputName.resize(kInputEntries);
    InputLine.resize(kInputEntries);
    InputMute.resize(kInputRows + 1);
    for (int k = 0; k < kInputRows; ++k) BuildInputRow(k);
    BuildGeneratorRow();
    BuildBusSection();
    for (int k = 0; k < kOutputRows; ++k) BuildOutputRow(k);
    for (int k = kOutputRows; k < kOutputEntries; ++k) BuildSubmixRow(k);

    // Made after the rows so that it lies over their ends: the signal lines run into it.
    MatrixMixer = FixedBlock(this, 6300, 240, 870, 12970, "Matrix Mixer", "Jump to Matrix Mixer");
    MatrixMixer->Click.Connect([this] { Navigate(WM_USER + 3); });
    Label17.push_back(SystemLabel(this, 750, -15, 900, 240, "INPUTS", false));
    Label17.push_back(SystemLabel(this, 10755, -15, 1000, 240, "OUTPUTS", false));
    // The headings stand a pixel above the page; our bold face has no blank row above its capitals, so the
    // text starts a pixel lower in its box and shows whole.
    for (Label* heading : Label17) {
        heading->SetFontBold(true);
        heading->setContentsMargins(0, 1, 0, 0);
    }
    Levels = DQ57xxPagePlace<KIRVButton>(this, 7785, 7880, 855, 435);
    Levels->SetCaption("Levels");
    Levels->Click.Connect([this] { ValidatePattern(); });
    DXFDrawing = DQ57xxPagePlace<CommandButton>(this, 8985, 7880, 1290, 435);
    DXFDrawing->SetCaption("DXF Drawing...");
    DXFDrawing->Click.Connect([this] { DXFDrawing_Click(); });

    // The timer gets its interval and handler here but is enabled at the end of Form_Load, since a
    // tick relies on the hover targets and titles that are filled there.
    Timer->SetInterval(kHoverInterval);
    Timer->Tick.Connect([this] { Timer_Tick(); });
    Deactivate.Connect([this] { ValidateControls(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxSystem::~FDQ57xxSystem() = default;

// Makes a block that shows no device value. A caller that wants it to react connects Click itself,
// as the Gain and Gate blocks do to change pages; the A/D and D/A blocks stay passive.
ShapeControl* FDQ57xxSystem::FixedBlock(QWidget* parent, double left, double top, double width, double height,
                                        const std::string& caption, const std::string& tip) {
    auto* b = DQ57xxPagePlace<ShapeControl>(parent, left, top, width, height);
    b->SetShape(ShapeControl::fxRectangle);
    b->SetBackColor(kSystemBlockFill);
    b->SetBorderColor(kSystemBlockBorder);
    b->SetForeColor(kSystemBlack);
    b->SetCaption(caption);
    if (!tip.empty()) b->SetToolTipText(tip);
    return b;
}

// Makes a block that stands for a device value. The binding is added later in BuildBlockDiagram,
// once the signal's title, and so the tag, is known.
KIRVShape* FDQ57xxSystem::SwitchBlock(QWidget* parent, double left, double width, const std::string& caption) {
    auto* b = DQ57xxPagePlace<KIRVShape>(parent, left, kSystemBlockTop, width, kSystemBlockHeight);
    b->SetCaption(caption);
    // A click gives the block the focus, so that validating the focused control writes the block's value.
    b->setFocusPolicy(Qt::ClickFocus);
    b->Click.Connect([this] { ValidatePattern(); });
    return b;
}

// Prepares an editable name field of at most 16 characters. PrepareMasked runs here, and
// BoundMasked follows once the box has been bound to its tag, so a new name box needs both calls.
MaskEdBox* FDQ57xxSystem::NameBox(QWidget* parent, double left, double top, double width, double height) {
    auto* box = DQ57xxPagePlace<MaskEdBox>(parent, left, top, width, height);
    box->SetMaxLength(kSystemNameLength);
    box->SetMask("");
    box->SetBackColor(kSystemNameBack);
    box->SetForeColor(vbWindowText);
    box->SetFontName("MS Sans Serif");
    box->SetFontSize(8.25);
    box->SetAppearance(0);
    // A name wider than its box shows narrower, smaller, or at last cut short with its tool tip.
    box->SetFitsTextToBox(true);
    mNames.PrepareMasked(box);
    return box;
}

// Builds the row with every block a microphone input can have; BuildBlockDiagram later hides those
// that a line input lacks. Children made later lie above earlier ones, so the signal line must be
// created before the blocks.
void FDQ57xxSystem::BuildInputRow(int k) {
    PictureBox* f = SystemRowFrame(this, 0, 225 + kSystemRowHeight * k, 6345, kSystemRowHeight);
    InputFrame.push_back(f);
    auto* activity = DQ57xxPagePlace<KIRVLED>(f, 45, 120, 165, 165);
    activity->SetCaption("");
    activity->SetColor(kSystemGreen);
    InputActivity.push_back(activity);
    const auto at = static_cast<std::size_t>(k);
    // The title label keeps its centre, a little wider than drawn so that a "D" or "W" fits.
    InputLabel[at] = SystemLabel(f, 225, 90, 150, 195, "", true);
    // The signal path lies under the blocks it passes through.
    InputLine[at] = SystemLine(f, 435, 180, 6480, 180);
    // This outline draws the way round the gate: its top edge lies on the signal line at 180 and
    // its bottom edge at 180 + 225 = 405, below the Gate block, which ends at 15 + 345 = 360. It
    // lets mouse events through, so it does not take clicks from what it covers.
    auto* noGate = DQ57xxPagePlace<ShapeControl>(f, 5670, 180, 825, 225);
    noGate->SetShape(ShapeControl::fxRectangle);
    noGate->SetBackStyle(0);
    noGate->SetBorderColor(kSystemBlack);
    noGate->setAttribute(Qt::WA_TransparentForMouseEvents);
    InputNoGateLine.push_back(noGate);
    InputName[at] = NameBox(f, 480, 60, 1290, 255);
    InputGain.push_back(FixedBlock(f, 1860, kSystemBlockTop, kSystemBlockWidth, kSystemBlockHeight, "Gain",
                                   "Jump to Mic/Line Inputs"));
    InputGain.back()->Click.Connect([this] { Navigate(WM_USER + 2); });
    AD.push_back(FixedBlock(f, 2385, kSystemBlockTop, kSystemBlockWidth, kSystemBlockHeight, "A/D", ""));
    AEC.push_back(SwitchBlock(f, 2925, kSystemBlockWidth, "AEC"));
    NC.push_back(SwitchBlock(f, 3480, kSystemBlockWidth, "NC"));
    AGC.push_back(SwitchBlock(f, 4035, kSystemBlockWidth, "AGC"));
    EQ.push_back(SwitchBlock(f, 4575, kSystemBlockWidth, "EQ"));
    InputMute[at] = SwitchBlock(f, 5130, kSystemBlockWidth, "Mute");
    Gate.push_back(FixedBlock(f, 5775, kSystemBlockTop, kSystemBlockWidth, kSystemBlockHeight, "Gate",
                              "Jump to AutoMixer"));
    Gate.back()->Click.Connect([this] { Navigate(WM_USER + 5); });
}

// The generator shares the input tables at kGeneratorEntry, so the highlighting code can treat it
// like an input row. Its frame is placed for a full set of input rows and moved up later when the
// device has fewer.
void FDQ57xxSystem::BuildGeneratorRow() {
    SignalGeneratorFrame = DQ57xxPagePlace<PictureBox>(this, 0, 5265, 6345, 550);
    QWidget* f = SignalGeneratorFrame;
    const auto at = static_cast<std::size_t>(kGeneratorEntry);
    // The generator's title is its block; the label only carries the highlight's colour.
    InputLabel[at] = SystemLabel(f, 255, 135, 90, 195, "SG", true);
    InputLabel[at]->SetVisible(false);
    InputLine[at] = SystemLine(f, 1695, 270, 6400, 270);
    SG = FixedBlock(f, 1320, 90, kSystemBlockWidth, kSystemBlockHeight, "SG", "");
    InputName[at] = NameBox(f, 1890, 135, 1290, 255);
    // The generator's own name, "Signal Generator", is wider than the box in our face: the box grows to it.
    const double named = PixelsToTwips(TextPixels(*InputName[at], "Signal Generator") + 8);
    InputName[at]->SetWidth(std::max(1290.0, named));
    // Built by hand because SwitchBlock fixes the top at 15 while the blocks of this taller frame
    // stand at 90. Focus policy and click handler must match SwitchBlock for the value to be
    // written in the same way.
    auto* mute = DQ57xxPagePlace<KIRVShape>(f, 5130, 90, kSystemBlockWidth, kSystemBlockHeight);
    mute->SetCaption("Mute");
    mute->setFocusPolicy(Qt::ClickFocus);
    mute->Click.Connect([this] { ValidatePattern(); });
    InputMute[at] = mute;
}

// Lays out the bus inputs on the left, the sub matrix in the middle and its outputs on the right.
// The controls are children of SubMixFrame, so their coordinates are relative to that frame and
// not to the page; Timer_Tick depends on this.
void FDQ57xxSystem::BuildBusSection() {
    SubMixFrame = DQ57xxPagePlace<PictureBox>(this, 45, 5815, 6300, 7380);
    QWidget* f = SubMixFrame;
    static const char kBusLetters[] = {'P', 'W', 'X', 'Y', 'Z'};
    for (int j = 0; j < kBusInputs; ++j) {
        const auto at = static_cast<std::size_t>(13 + j);
        const double top = kSystemBusFirstRow + kSystemBusRow * j;
        // Letter and number come from j by eights: j = 19 gives letter 19 / 8 = 2, "X", and number
        // 19 % 8 = 3, so the title is "XB3", at entry 32 and top 60 + 180 * 19 = 3480.
        const std::string title = std::string(1, kBusLetters[j / 8]) + "B" + std::to_string(j % 8);
        InputLabel[at] = SystemLabel(f, 0, top, 390, kSystemBusRow, title, false);
        InputLine[at] = SystemLine(f, 390, top + 90, 3655, top + 90);
    }
    // A second loop, so that the name boxes lie over all the signal lines. Boxes are 270 high but
    // rows only 180 apart, hence the two alternating columns: within a column the boxes stand 360
    // apart and do not overlap. The shift of 45 centres a box on its line, as 270 / 2 - 45 = 90.
    for (int j = 0; j < kBusInputs; ++j) {
        const double top = kSystemBusFirstRow + kSystemBusRow * j - 45;
        InputName[static_cast<std::size_t>(13 + j)] = NameBox(f, j % 2 == 0 ? 435 : 1845, top, 1290, 270);
    }
    // Made after the input lines, which run on to 3655, so that the block starting at 3465 covers
    // their ends.
    SubMatrixMixer = FixedBlock(f, 3465, 30, 930, 7260, "Sub Matrix", "Jump to DQ Bus");
    SubMatrixMixer->Click.Connect([this] { Navigate(WM_USER + 4); });
    for (int m = 0; m < kBusSubmixEntries; ++m) {
        const double top = kSubMatrixTops[m];
        SubMixLine.push_back(SystemLine(f, 4290, top + 127, 6300, top + 127));
        SubMatrixOutputName.push_back(NameBox(f, 4605, top, 1290, 255));
    }
}

// Mirrors the input row on the right of the matrix. The line starts at -75, outside the frame, so
// that it meets the frame's left edge without a gap.
void FDQ57xxSystem::BuildOutputRow(int k) {
    PictureBox* f = SystemRowFrame(this, 7155, 225 + kSystemRowHeight * k, 5160, kSystemRowHeight);
    OutputFrame.push_back(f);
    OutputLine.push_back(SystemLine(f, -75, 180, 4365, 180));
    OutputGain.push_back(FixedBlock(f, 90, kSystemBlockTop, kSystemBlockWidth, kSystemBlockHeight, "Gain",
                                    "Jump to Outputs"));
    OutputGain.back()->Click.Connect([this] { Navigate(WM_USER + 1); });
    NOM.push_back(SwitchBlock(f, 630, kSystemBlockWidth, "NOM"));
    OutputEQ.push_back(SwitchBlock(f, 1200, kSystemBlockWidth, "EQ"));
    OutputDelay.push_back(SwitchBlock(f, 1755, 465, "Delay"));
    OutputMute.push_back(SwitchBlock(f, 2340, kSystemBlockWidth, "Mute"));
    DA.push_back(FixedBlock(f, 2895, kSystemBlockTop, kSystemBlockWidth, kSystemBlockHeight, "D/A", ""));
    OutputName.push_back(NameBox(f, 3465, 60, 1290, 255));
    OutputLabel.push_back(SystemLabel(f, 4830, 90, 150, 195, "", true));
    auto* activity = DQ57xxPagePlace<KIRVLED>(f, 5025, 120, 165, 165);
    activity->SetCaption("");
    activity->SetColor(kSystemGreen);
    OutputActivity.push_back(activity);
}

// A submix row has only a frame, line, name and label. OutputGain, NOM, OutputEQ, OutputDelay,
// OutputMute, DA and OutputActivity therefore end at kOutputRows and must not be indexed with a
// submix entry.
void FDQ57xxSystem::BuildSubmixRow(int k) {
    PictureBox* f = SystemRowFrame(this, 7155, 225 + kSystemRowHeight * k, 4455, kSystemRowHeight);
    OutputFrame.push_back(f);
    OutputLine.push_back(SystemLine(f, 0, 210, 3935, 210));
    OutputName.push_back(NameBox(f, 2925, 90, 1290, 255));
    OutputLabel.push_back(SystemLabel(f, 4290, 120, 135, 195, "", true));
}

// The timer stops first, so that no tick walks the hover targets while the base class tears the
// page down.
void FDQ57xxSystem::Destroy() {
    Timer->SetEnabled(false);
    DQ57xxSignalPathPage::Destroy();
}

// The steps build on each other: the signal lists feed the title tables, the titles decide which
// bus inputs are the device's own, and the lists also set the layout. Without a device nothing is
// bound and the timer stays off.
void FDQ57xxSystem::Form_Load() {
    IDQ57xx* device = Device();
    if (!device) return;
    // A mask for which the device returns no collection gives an empty list, so the code below can
    // use sizes and loops without null checks.
    auto list = [device](std::int32_t mask) {
        std::vector<CSignals::SignalRef> out;
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items()) out.push_back(s);
        return out;
    };
    mMicInputSignals = list(0x21);
    mLineInputSignals = list(0x10001);
    mMicOutputSignals = list(0x22);
    mLineOutputSignals = list(0x10002);
    mSubmixSignals = list(0x210);
    mBusInputSignals = list(0x400);
    mBusSubmixSignals = list(0x800);
    mGeneratorSignals = list(0x80);
    mReferenceSignals = list(0x40);
    SetTop(0);
    SetLeft(0);
    FillTitleTables();
    MarkOwnBusInputs();
    // -1 matches no entry, so the first hover passes the "already highlighted" test in each
    // Highlight method.
    mHighlightedInput = mHighlightedBusSubmix = mHighlightedOutput = -1;
    {
        // The guard lives for this inner block, so it covers all the binding and ends before the
        // level selection is written.
        const ProgramWrite writing(*this);
        BuildBlockDiagram();
    }
    const std::size_t inputs = mMicInputSignals.size() + mLineInputSignals.size();
    const std::size_t outputs = mMicOutputSignals.size() + mLineOutputSignals.size();
    // One character per signal, in a fixed order: inputs, outputs, references, then three for each
    // microphone input. With 8 microphone and 4 line inputs, 12 outputs and 1 reference that is 24
    // ones followed by 1 + 24 zeros.
    WriteLevelSelect(std::string(inputs, '1') + std::string(outputs, '1') +
                     std::string(mReferenceSignals.size(), '0') + std::string(3 * mMicInputSignals.size(), '0'));
    BuildHoverTargets();
    // Styled now rather than at the first tick, so that the page shows finished from the moment it opens.
    StyleNameFields();
    mNamesStyled = true;
    Timer->SetEnabled(true);
}

// Fills the tables in the order in which BuildBlockDiagram assigns rows, microphones before lines,
// so that a row number is also a title index; changing one order means changing the other. Entries
// without a signal keep an empty title, and signals beyond a table's room are dropped.
void FDQ57xxSystem::FillTitleTables() {
    mInputTitles.fill({});
    mOutputTitles.fill({});
    mBusSubmixTitles.fill({});
    std::size_t e = 0;
    for (const auto* kinds : {&mMicInputSignals, &mLineInputSignals})
        for (const auto& s : *kinds)
            if (e < kInputRows) mInputTitles[e++] = s->Title();
    mInputTitles[kGeneratorEntry] = "SG";
    e = 13;
    for (const auto& s : mBusInputSignals)
        if (e < kInputEntries) mInputTitles[e++] = s->Title();
    e = 0;
    for (const auto& s : mBusSubmixSignals)
        if (e < kBusSubmixEntries) mBusSubmixTitles[e++] = s->Title();
    e = 0;
    for (const auto* kinds : {&mMicOutputSignals, &mLineOutputSignals})
        for (const auto& s : *kinds)
            if (e < kOutputRows) mOutputTitles[e++] = s->Title();
    e = kOutputRows;
    for (const auto& s : mSubmixSignals)
        if (e < kOutputEntries) mOutputTitles[e++] = s->Title();
}

void FDQ57xxSystem::MarkOwnBusInputs() {
    // An address that cannot be converted to an integer counts as 0, so loading goes on.
    try {
        mOwnBusAddress = vb::CInt(GetValue("NumericalAddress"));
    } catch (const vb::VBError&) {
        mOwnBusAddress = 0;
    }
    // The device's own bus inputs get a dotted line, which stays as it is because
    // SetInputHighlight skips these entries.
    for (int e = 13; e < kInputEntries; ++e)
        if (IsOwnBusInput(e, mOwnBusAddress)) InputLine[static_cast<std::size_t>(e)]->SetBorderStyle(vbBorderDot);
}

// Entries below 13 are local inputs or the generator and are never matched, even when their title
// ends in the address digit. With address 3, "PB3", "WB3", "XB3", "YB3" and "ZB3" all match.
bool FDQ57xxSystem::IsOwnBusInput(int e, std::int16_t address) const {
    return e >= 13 && SystemTitleNumber(mInputTitles[static_cast<std::size_t>(e)]) == address;
}

// Binds each control to a tag made from the signal's title and then closes the gaps left by unused
// rows. The vertical steps depend on one another: generator below the inputs, bus section below
// the generator, matrix height from the bus section, page height from the matrix.
void FDQ57xxSystem::BuildBlockDiagram() {
    BindTagged(Levels, "Value", "Levels");
    BindTagged(Levels, "Enabled", "Online", false);

    // One row counter runs through both input lists, so the line inputs continue where the
    // microphones stop.
    std::size_t r = 0;
    // Does the part common to both kinds of input and reports false when the rows are used up. It
    // leaves r alone, because the loop that calls it still has blocks of the same row to bind;
    // that loop advances r.
    auto inputRow = [this, &r](const CSignals::SignalRef& s) {
        if (r >= static_cast<std::size_t>(kInputRows)) return false;
        const std::string& T = s->Title();
        InputFrame[r]->SetVisible(true);
        InputLabel[r]->SetCaption(T);
        BindTagged(InputName[r], "Text", "Input" + T + "Label");
        mNames.BoundMasked(InputName[r]);
        return true;
    };
    for (const auto& s : mMicInputSignals) {
        if (!inputRow(s)) break;
        const std::string in = "Input" + s->Title();
        BindTagged(AEC[r], "Value", in + "AEC");
        BindTagged(NC[r], "Value", in + "Noise");
        BindTagged(AGC[r], "Value", in + "AGC");
        BindTagged(InputMute[r], "Value", in + "Mute");
        BindTagged(InputActivity[r], "Value", in + "Activity");
        BindTagged(EQ[r], "Value", in + "FiltersEnable");
        ++r;
    }
    for (const auto& s : mLineInputSignals) {
        if (!inputRow(s)) break;
        const std::string in = "Input" + s->Title();
        // A line input has no echo canceller or gate here, so those blocks and the outline round
        // the gate are hidden, and the signal line runs straight on to the matrix.
        AEC[r]->SetVisible(false);
        Gate[r]->SetVisible(false);
        InputNoGateLine[r]->SetVisible(false);
        // Line inputs of this type have noise and AGC tags like a microphone. The others hide the
        // NC block and bind the AGC block to a different tag: title "9" gives "Input9LAGC" instead
        // of "Input9AGC".
        if (s->IsType(0x20000)) {
            BindTagged(NC[r], "Value", in + "Noise");
            BindTagged(AGC[r], "Value", in + "AGC");
        } else {
            NC[r]->SetVisible(false);
            BindTagged(AGC[r], "Value", in + "LAGC");
        }
        BindTagged(InputMute[r], "Value", in + "Mute");
        BindTagged(InputActivity[r], "Value", in + "Activity");
        BindTagged(EQ[r], "Value", in + "FiltersEnable");
        ++r;
    }
    const auto generator = static_cast<std::size_t>(kGeneratorEntry);
    if (!mGeneratorSignals.empty()) {
        BindTagged(InputName[generator], "Text", "SignalGeneratorLabel");
        mNames.BoundMasked(InputName[generator]);
        BindTagged(InputMute[generator], "Value", "SignalGeneratorMute");
    }
    const double inputCount = static_cast<double>(mMicInputSignals.size() + mLineInputSignals.size());
    // With 12 inputs this is 225 + 12 * 420 = 5265, the place given at construction; with 8 inputs
    // the generator moves up to 3585.
    SignalGeneratorFrame->SetTop(InputFrame[0]->Top() + inputCount * InputFrame[0]->Height());
    for (std::size_t j = 0; j < mBusInputSignals.size() && j < static_cast<std::size_t>(kBusInputs); ++j) {
        BindTagged(InputName[13 + j], "Text", "DQBus" + mBusInputSignals[j]->Title() + "Label");
        mNames.BoundMasked(InputName[13 + j]);
    }
    // Must follow the move of the generator, whose new top it reads.
    SubMixFrame->SetTop(SignalGeneratorFrame->Top() + SignalGeneratorFrame->Height());

    r = 0;
    // Unlike inputRow, this advances r itself, since the whole row is bound here. Once the rows
    // are full, further signals are ignored.
    auto outputRow = [this, &r](const CSignals::SignalRef& s, bool nom) {
        if (r >= static_cast<std::size_t>(kOutputRows)) return;
        const std::string& T = s->Title();
        const std::string out = "Output" + T;
        OutputFrame[r]->SetVisible(true);
        OutputLabel[r]->SetCaption(T);
        BindTagged(OutputName[r], "Text", out + "Label");
        mNames.BoundMasked(OutputName[r]);
        if (nom) BindTagged(NOM[r], "Value", out + "NOMAttenuation");
        else NOM[r]->SetVisible(false);
        BindTagged(OutputMute[r], "Value", out + "Mute");
        BindTagged(OutputActivity[r], "Value", out + "Activity");
        BindTagged(OutputEQ[r], "Value", out + "FiltersEnable");
        BindTagged(OutputDelay[r], "Value", out + "DelayEnable");
        ++r;
    };
    for (const auto& s : mMicOutputSignals) outputRow(s, true);
    // Line outputs show the NOM block only on a device that has microphone inputs; microphone
    // outputs always show it.
    for (const auto& s : mLineOutputSignals) outputRow(s, !mMicInputSignals.empty());

    const double outputCount = static_cast<double>(mMicOutputSignals.size() + mLineOutputSignals.size());
    // Submix j uses output entry 12 + j however few local outputs there are, so its frame has to
    // be moved up to follow them, with a gap of 500. With 8 local outputs the first one stands at
    // 225 + 8 * 420 + 500 = 4085.
    for (std::size_t j = 0; j < mSubmixSignals.size() && j < 5; ++j) {
        const std::size_t s = 12 + j;
        const std::string& T = mSubmixSignals[j]->Title();
        OutputFrame[s]->SetVisible(true);
        OutputLabel[s]->SetCaption(T);
        BindTagged(OutputName[s], "Text", "Output" + T + "Label");
        mNames.BoundMasked(OutputName[s]);
        OutputFrame[s]->SetTop(OutputFrame[0]->Top() +
                               (outputCount + static_cast<double>(j)) * OutputFrame[0]->Height() + 500);
    }
    // The buttons stand one button height below the last submix row.
    const std::size_t last = 12 + std::min<std::size_t>(mSubmixSignals.size(), 5) - 1;
    // With five submixes this is entry 16. With none it is 12 + 0 - 1 = 11, the last local output
    // row, so the index stays valid.
    const PictureBox* lastRow = OutputFrame[last];
    Levels->SetTop(lastRow->Top() + lastRow->Height() + Levels->Height());
    DXFDrawing->SetTop(lastRow->Top() + lastRow->Height() + DXFDrawing->Height());

    for (std::size_t m = 0; m < mBusSubmixSignals.size() && m < static_cast<std::size_t>(kBusSubmixEntries); ++m) {
        BindTagged(SubMatrixOutputName[m], "Text", "SubMix" + mBusSubmixSignals[m]->Title() + "Label");
        mNames.BoundMasked(SubMatrixOutputName[m]);
    }

    // The matrix spans from the first input row to the end of the bus section. With 12 inputs that
    // is 5815 + 7380 - 225 = 12970, and with 8 it is 11290; the page is 300 higher.
    MatrixMixer->SetHeight(SubMixFrame->Top() + SubMixFrame->Height() - InputFrame[0]->Top());
    SetHeight(MatrixMixer->Height() + 300);
    SetWidth(kPageWidth);

    // The drawing is ready only for a document that has a drawing view.
    bool drawable = false;
    // Application, parent view and document may each be absent; the button then stays disabled.
    if (auto factory = DocumentFactory())
        if (IView* parent = Parent())
            if (auto document = parent->Document())
                drawable = factory->FindViewTemplate(document->ClassName() + "_FDQ57xxDXF") != nullptr;
    DXFDrawing->SetEnabled(drawable);
}

// The order of this list is the priority, as Timer_Tick takes the first hit. Bus name boxes come
// before the bus lines because a box is taller than a row and covers parts of its neighbours'
// lines; there the box should win. Hidden rows are listed too and are rejected by the visibility
// test.
void FDQ57xxSystem::BuildHoverTargets() {
    mHoverTargets.clear();
    for (int k = 0; k < kInputRows; ++k)
        mHoverTargets.push_back({HoverKind::InputRow, k, InputFrame[static_cast<std::size_t>(k)]});
    mHoverTargets.push_back({HoverKind::Generator, kGeneratorEntry, SignalGeneratorFrame});
    for (int k = 0; k < kOutputEntries; ++k)
        mHoverTargets.push_back({HoverKind::OutputRow, k, OutputFrame[static_cast<std::size_t>(k)]});
    for (int e = 13; e < kInputEntries; ++e)
        mHoverTargets.push_back({HoverKind::BusInput, e, InputLabel[static_cast<std::size_t>(e)]});
    for (int e = 13; e < kInputEntries; ++e)
        mHoverTargets.push_back({HoverKind::BusInput, e, InputName[static_cast<std::size_t>(e)]});
    for (int e = 13; e < kInputEntries; ++e)
        mHoverTargets.push_back({HoverKind::BusInput, e, InputLine[static_cast<std::size_t>(e)]});
    for (int m = 0; m < kBusSubmixEntries; ++m)
        mHoverTargets.push_back({HoverKind::BusSubmix, m, SubMatrixOutputName[static_cast<std::size_t>(m)]});
    for (int m = 0; m < kBusSubmixEntries; ++m)
        mHoverTargets.push_back({HoverKind::BusSubmix, m, SubMixLine[static_cast<std::size_t>(m)]});
}

void FDQ57xxSystem::StyleNameFields() {
    for (auto* family : {&InputName, &OutputName, &SubMatrixOutputName})
        for (MaskEdBox* box : *family)
            if (box) box->SetAppearance(1);
}

// The point must be in the coordinates of the control's own parent, in twips. Edges count as
// inside.
bool FDQ57xxSystem::ControlContainsPoint(QWidget* control, long x, long y) {
    // A line has end points instead of a corner and size. The test needs X1 <= X2 and Y1 <= Y2,
    // which holds for the lines built here, as they run level from left to right.
    if (auto* line = qobject_cast<Line*>(control)) {
        return line->Visible() && line->X1() <= x && x <= line->X2() && line->Y1() <= y && y <= line->Y2();
    }
    auto* c = dynamic_cast<Control*>(control);
    if (!c || !c->Visible()) return false;
    return c->Left() <= x && x <= c->Left() + c->Width() && c->Top() <= y && y <= c->Top() + c->Height();
}

// Polls the pointer rather than handling mouse events, so it also works over child controls. When
// no target is hit the loop just ends, and the last highlight stays on.
void FDQ57xxSystem::Timer_Tick() {
    if (!Parent()) return;
    if (!mNamesStyled) {
        StyleNameFields();
        mNamesStyled = true;
    }
    const QPoint screen = PointerPosition();
    // A resting pointer costs nothing beyond this comparison: no hit tests are made and no matrix
    // values are read.
    if (screen == mLastPointer) return;
    mLastPointer = screen;
    // The pointer arrives in pixels and the layout is in twips: at 15 twips per pixel, pixel 100
    // becomes 1500. Two points are needed because rows are placed on the page and bus controls
    // inside SubMixFrame.
    const QSize twips = ScreenTwipsPerPixel();
    const QPoint page = ScreenToClient(*this, screen);
    const QPoint bus = ScreenToClient(*SubMixFrame, screen);
    const long pageX = std::lround(static_cast<double>(page.x()) * twips.width());
    const long pageY = std::lround(static_cast<double>(page.y()) * twips.height());
    const long busX = std::lround(static_cast<double>(bus.x()) * twips.width());
    const long busY = std::lround(static_cast<double>(bus.y()) * twips.height());
    for (const HoverTarget& t : mHoverTargets) {
        const auto e = static_cast<std::int16_t>(t.Entry);
        switch (t.Kind) {
        case HoverKind::InputRow:
        case HoverKind::Generator:
            if (ControlContainsPoint(t.Control, pageX, pageY)) return HighlightInputPaths(e);
            break;
        case HoverKind::OutputRow:
            if (ControlContainsPoint(t.Control, pageX, pageY)) return HighlightOutputPaths(e);
            break;
        case HoverKind::BusInput:
            if (e > kGeneratorEntry && ControlContainsPoint(t.Control, busX, busY)) return HighlightInputPaths(e);
            break;
        case HoverKind::BusSubmix:
            if (ControlContainsPoint(t.Control, busX, busY)) return HighlightBusSubmixPaths(e);
            break;
        }
    }
}

// The crosspoint tag joins the two titles: source "3" and destination "A" read "Matrix3AMute". An
// Empty value counts as routed, while a value that cannot be converted to a Boolean counts as not
// routed.
bool FDQ57xxSystem::Routed(const std::string& source, const std::string& destination) {
    const vb::Variant mute = GetValue("Matrix" + source + destination + "Mute");
    if (mute.IsEmpty()) return true;
    try {
        return !vb::CBool(mute);
    } catch (const vb::VBError&) {
        return false;
    }
}

// Follows the signal forwards. The early return keeps a pointer moving within one row from
// rereading the matrix. Resetting the other two markers lets the entry highlighted before be
// highlighted again on return.
void FDQ57xxSystem::HighlightInputPaths(std::int16_t e) {
    if (e == mHighlightedInput) return;
    mHighlightedInput = e;
    mHighlightedBusSubmix = mHighlightedOutput = -1;
    ClearInputHighlights();
    ClearBusSubmixHighlights();
    ClearOutputHighlights();
    // The device's own bus input lights nothing, but the old highlights have been cleared by now
    // and the entry is remembered.
    if (IsOwnBusInput(e, mOwnBusAddress)) return;
    SetInputHighlight(e, true);
    const std::string& title = mInputTitles[static_cast<std::size_t>(e)];
    auto eachOutput = [this](auto&& visit) {
        for (int k : FilledOutputEntries()) visit(k);
    };
    // Local inputs and the generator go straight to the outputs, so one matrix step is enough.
    if (e <= kGeneratorEntry) {
        eachOutput([&](int k) {
            if (Routed(title, mOutputTitles[static_cast<std::size_t>(k)])) SetOutputHighlight(k, true);
        });
        return;
    }
    // A bus input reaches the outputs in two steps: "WB3" can feed sub-mixes 2 to 4, and each one
    // it is routed to is followed to its outputs. An output reached through several sub-mixes is
    // drawn once, as the setter ignores a repeated state.
    const auto [first, lastEntry] = SystemSubmixRange(title.empty() ? '\0' : title.front());
    for (int j = first; j <= lastEntry; ++j) {
        const std::string& mix = mBusSubmixTitles[static_cast<std::size_t>(j)];
        if (!Routed(title, mix)) continue;
        SetBusSubmixHighlight(j, true);
        eachOutput([&](int k) {
            if (Routed(mix, mOutputTitles[static_cast<std::size_t>(k)])) SetOutputHighlight(k, true);
        });
    }
}

// Follows the signal backwards: from the output to the sub-mixes that feed it and on to their bus
// inputs, then to the local inputs routed directly to it.
void FDQ57xxSystem::HighlightOutputPaths(std::int16_t e) {
    if (e == mHighlightedOutput) return;
    mHighlightedOutput = e;
    mHighlightedInput = mHighlightedBusSubmix = -1;
    ClearInputHighlights();
    ClearBusSubmixHighlights();
    ClearOutputHighlights();
    SetOutputHighlight(e, true);
    const std::string& title = mOutputTitles[static_cast<std::size_t>(e)];
    for (int j = 0; j < kBusSubmixEntries; ++j) {
        const std::string& mix = mBusSubmixTitles[static_cast<std::size_t>(j)];
        if (!Routed(mix, title)) continue;
        SetBusSubmixHighlight(j, true);
        const auto [first, last] = SystemBusInputRange(mix.empty() ? '\0' : mix.front());
        for (int i = first; i <= last; ++i)
            if (Routed(mInputTitles[static_cast<std::size_t>(i)], mix)) SetInputHighlight(i, true);
    }
    // Limited to the rows that hold a signal, so the empty titles after them are not looked up.
    const int localInputs = static_cast<int>(mMicInputSignals.size() + mLineInputSignals.size());
    for (int i = 0; i < localInputs && i < kInputRows; ++i)
        if (Routed(mInputTitles[static_cast<std::size_t>(i)], title)) SetInputHighlight(i, true);
}

// Starts in the middle of a path and goes both ways: back to the bus inputs of the same letter and
// on to the outputs.
void FDQ57xxSystem::HighlightBusSubmixPaths(std::int16_t e) {
    if (e == mHighlightedBusSubmix) return;
    mHighlightedBusSubmix = e;
    mHighlightedInput = mHighlightedOutput = -1;
    ClearInputHighlights();
    ClearBusSubmixHighlights();
    ClearOutputHighlights();
    const std::string& mix = mBusSubmixTitles[static_cast<std::size_t>(e)];
    const auto [first, last] = SystemBusInputRange(mix.empty() ? '\0' : mix.front());
    for (int i = first; i <= last; ++i)
        if (Routed(mInputTitles[static_cast<std::size_t>(i)], mix)) SetInputHighlight(i, true);
    SetBusSubmixHighlight(e, true);
    for (int k : FilledOutputEntries())
        if (Routed(mix, mOutputTitles[static_cast<std::size_t>(k)])) SetOutputHighlight(k, true);
}

// The output entries that hold a signal: the local outputs from 0, then the submixes from 12. Walking only
// these lights the submix rows 14 to 16 too, and no empty entry between the last local output and 12.
std::vector<int> FDQ57xxSystem::FilledOutputEntries() const {
    // With 8 local outputs and 5 submixes this gives 0 to 7 and 12 to 16. Without submixes
    // lastSubmix is 11, below kOutputRows, and the second loop adds nothing.
    std::vector<int> entries;
    const int localOutputs = static_cast<int>(mMicOutputSignals.size() + mLineOutputSignals.size());
    for (int k = 0; k < localOutputs && k < kOutputRows; ++k) entries.push_back(k);
    const int lastSubmix = 11 + static_cast<int>(mSubmixSignals.size());
    for (int k = kOutputRows; k <= lastSubmix && k < kOutputEntries; ++k) entries.push_back(k);
    return entries;
}

void FDQ57xxSystem::SetInputHighlight(int e, bool on) {
    bool& lit = mInputLit[static_cast<std::size_t>(e)];
    // An unchanged entry returns before the address is read or anything is drawn, which keeps
    // clearing the whole table cheap.
    if (lit == on) return;
    lit = on;
    // Bus entries that carry the device's own address keep their dotted, black look. The address
    // is read afresh here rather than taken from the value stored at load. The lit flag has
    // already changed, so it records the request and not what is drawn.
    if (e >= 13) {
        std::int16_t address = 0;
        try {
            address = vb::CInt(GetValue("NumericalAddress"));
        } catch (const vb::VBError&) {
            address = 0;
        }
        if (IsOwnBusInput(e, address)) return;
    }
    ++mRedraws;
    const OleColor colour = on ? kSystemRed : kSystemBlack;
    const int width = on ? 2 : 1;
    Line* line = InputLine[static_cast<std::size_t>(e)];
    line->SetBorderWidth(width);
    line->SetBorderColor(colour);
    InputLabel[static_cast<std::size_t>(e)]->SetForeColor(colour);
    // Only microphone rows show the outline round the gate, and they come first in the table, so
    // comparing with their number is enough.
    if (e < static_cast<int>(mMicInputSignals.size()) && e < kInputRows) {
        ShapeControl* noGate = InputNoGateLine[static_cast<std::size_t>(e)];
        noGate->SetBorderWidth(width);
        noGate->SetBorderColor(colour);
    }
}

// Serves local outputs and submixes alike, as both have a label and a line at the same entry
// number. The label also turns bold, which the input labels do not.
void FDQ57xxSystem::SetOutputHighlight(int e, bool on) {
    bool& lit = mOutputLit[static_cast<std::size_t>(e)];
    if (lit == on) return;
    lit = on;
    ++mRedraws;
    Label* label = OutputLabel[static_cast<std::size_t>(e)];
    label->SetFontBold(on);
    label->SetForeColor(on ? kSystemRed : kSystemBlack);
    Line* line = OutputLine[static_cast<std::size_t>(e)];
    line->SetBorderWidth(on ? 2 : 1);
    line->SetBorderColor(on ? kSystemRed : kSystemBlack);
}

// A sub-mix output has no title label on the page, so its line alone carries the highlight.
void FDQ57xxSystem::SetBusSubmixHighlight(int e, bool on) {
    bool& lit = mBusSubmixLit[static_cast<std::size_t>(e)];
    if (lit == on) return;
    lit = on;
    ++mRedraws;
    Line* line = SubMixLine[static_cast<std::size_t>(e)];
    line->SetBorderWidth(on ? 2 : 1);
    line->SetBorderColor(on ? kSystemRed : kSystemBlack);
}

// Covers every entry and not just the filled ones; the setter skips those that are already dark.
void FDQ57xxSystem::ClearInputHighlights() {
    for (int i = 0; i < kInputEntries; ++i) SetInputHighlight(i, false);
}

void FDQ57xxSystem::ClearOutputHighlights() {
    for (int k = 0; k < kOutputEntries; ++k) SetOutputHighlight(k, false);
}

void FDQ57xxSystem::ClearBusSubmixHighlights() {
    for (int j = 0; j < kBusSubmixEntries; ++j) SetBusSubmixHighlight(j, false);
}

// The message is posted, not sent, so the click handler finishes before the property page acts on
// it. The offsets from WM_USER are shared with that page and must agree with it. Under any other
// parent a click does nothing.
void FDQ57xxSystem::Navigate(int message) {
    auto* page = dynamic_cast<FDQ57xxPropertyPage*>(Parent());
    if (!page) return;
    PostWindowMessage(page, message, 0, 0);
}

void FDQ57xxSystem::DXFDrawing_Click() {
    IView* parent = Parent();
    if (!parent) return;
    auto document = parent->Document();
    if (!document) return;
    // Any answer but Yes leaves before a view is opened.
    if (MsgBox("Do you want to generate a DXF drawing for " + document->InstanceName() + "?", vbYesNo,
               "Generate DXF Drawing") != vbYes)
        return;
    auto factory = DocumentFactory();
    if (!factory) return;
    // The drawing view is opened before the update goes out, so that it exists to receive
    // "ShowSystem".
    factory->ShowView("FDQ57xxDXF", document, "");
    document->UpdateAllViews(document, "ShowSystem", vb::Variant(vb::ObjectRef()));
}

// Gives null when there is no application object, so callers test the result before use.
std::shared_ptr<CDocViewFactory> FDQ57xxSystem::DocumentFactory() {
    auto app = GetApplication();
    return app ? app->DocViewFactory() : nullptr;
}

// Touches only the meters of rows that hold a signal. Before Form_Load has filled the lists both
// counts are 0 and nothing happens; the size checks cover a device with more signals than rows.
void FDQ57xxSystem::FreezeMeters(bool freeze) {
    const std::size_t inputs = mMicInputSignals.size() + mLineInputSignals.size();
    const std::size_t outputs = mMicOutputSignals.size() + mLineOutputSignals.size();
    for (std::size_t i = 0; i < inputs && i < InputActivity.size(); ++i) InputActivity[i]->SetFreeze(freeze);
    for (std::size_t i = 0; i < outputs && i < OutputActivity.size(); ++i) OutputActivity[i]->SetFreeze(freeze);
}
