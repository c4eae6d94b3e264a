/*
 * Fills a device's drawing template with its stored settings, shows the result for zooming and
 * saves it as a DXF file. Create binds the attribute store and loads the form, which fills the
 * list of drawings. A choice there runs Draw, which reads the template into the viewer's document
 * and passes it to SystemRules or MatrixRules. These swap placeholders for values and add hatch
 * blocks through HatchSystem or HatchMatrix. Export writes that same edited document, and mFilled
 * blocks it until a fill has succeeded.
 */
#include "pages/FDQ57xxDXF.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "comm/IDevice.h"
#include "comm/StatusDialog.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/UserFileFolder.h"
#include "platform/dxf/DxfView.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The key of a placeholder: the text between the first "$" and the next one; empty without two.
std::string DxfPlaceholderKey(const std::string& text) {
    // "$Input1Gain$" gives "Input1Gain"; "$$" gives an empty key, which callers treat like a text
    // without a placeholder.
    const std::size_t p = text.find('$');
    if (p == std::string::npos) return {};
    const std::size_t q = text.find('$', p + 1);
    if (q == std::string::npos) return {};
    return text.substr(p + 1, q - p - 1);
}

// The bounds test lets callers probe a fixed position in a key of any length. The cast is needed
// because isdigit is undefined for negative char values.
bool DxfHasDigitAt(const std::string& s, std::size_t i) {
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

// Keeps the list sorted after each insertion, since the hatch searches rely on the order.
// Uniqueness is by exact equality, so coordinates that differ by a rounding error both stay.
void DxfInsertSorted(std::vector<double>& list, double value, bool descending, bool unique) {
    if (unique && std::find(list.begin(), list.end(), value) != list.end()) return;
    list.push_back(value);
    if (descending) std::sort(list.begin(), list.end(), std::greater<>());
    else std::sort(list.begin(), list.end());
}

} // namespace

FDQ57xxDXF::FDQ57xxDXF() {
    SetName("FDQ57xxDXF");
    SetCaption("DXF Drawings");
    // The form must see keys before its focused control does, or F1 would not reach Form_KeyDown
    // while the list has the focus.
    SetKeyPreview(true);
    Move(0, 0, 11000, 8000);
    lblSelect = new Label(this);
    lblSelect->SetCaption("Select a drawing:");
    lblSelect->Move(120, 165, 1680, 255);
    comboSelect = new ComboBox(this, vbComboDropdownList);
    comboSelect->Move(1860, 120, 2100, 315);
    cmdExportDXF = new CommandButton(this);
    cmdExportDXF->SetCaption("Export this drawing...");
    cmdExportDXF->Move(4140, 90, 2100, 375);
    cmdExportDXF->SetEnabled(false);
    const struct {
        const char* Caption;
        double Left, Top, Width;
    } zoom[] = {{"Zoom In:", 6420, 60, 1080},
                {"Zoom Out:", 6420, 300, 1080},
                {"Left Mouse Button", 7560, 60, 2160},
                {"Right Mouse Button", 7560, 300, 2160}};
    for (const auto& z : zoom) {
        auto* label = new Label(this);
        label->SetCaption(z.Caption);
        label->Move(z.Left, z.Top, z.Width, 240);
        lblZoom.push_back(label);
    }
    DXFReader1 = new DxfView(this);
    // The same margins as in Form_Resize, 130 in width and 940 in height, so the first resize does
    // not make the view jump.
    DXFReader1->Move(0, 600, 11000 - 130, 8000 - 940);
    DXFReader1->SetPointerPicture(QCursor(Qt::CrossCursor));

    comboSelect->Click.Connect([this] { comboSelect_Click(); });
    cmdExportDXF->Click.Connect([this] { cmdExportDXF_Click(); });
    DXFReader1->MouseDown.Connect([this](int button, int, double x, double y) { DXFReader1_MouseDown(button, x, y); });
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Load.Connect([this] {
        // The order is fixed: index 0 is the system drawing and index 1 the matrix, and Update,
        // ProposedFileName and comboSelect_Click all rely on it.
        comboSelect->AddItem("System");
        comboSelect->AddItem("Matrix Mixer");
    });
}

FDQ57xxDXF::~FDQ57xxDXF() = default;

void FDQ57xxDXF::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                        const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    ViewForm::Create(document, viewTemplate, factory, this);
    mStore = document ? document->AttributeStore() : nullptr;
    // Needs the qualifier because the form's own Load event hides the function. The list has its
    // entries after this call, so Create must come before Update.
    platform::Load(*this);
}

void FDQ57xxDXF::Show(const std::string&) {
    auto app = GetApplication();
    // Without an application or a main window the owner is null and the form is shown unowned.
    QWidget* owner = app ? dynamic_cast<QWidget*>(app->MainFrame()) : nullptr;
    platform::Form::Show(vbModeless, owner);
}

// Turns a notification name into a list selection and ignores other names; the drawing itself is
// left to comboSelect_Click.
void FDQ57xxDXF::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) {
    if (name == "ShowSystem") comboSelect->SetListIndex(0);
    else if (name == "ShowMatrix") comboSelect->SetListIndex(1);
}

std::string FDQ57xxDXF::TemplateName() const {
    auto* device = dynamic_cast<IDevice*>(Document().get());
    if (!device) return {};
    const std::string name = device->FriendlyName();
    // Two models share one template set, so the variant is mapped to its base name here.
    // ProposedFileName keeps the device's own name for the exported file.
    return name == "DQ5746e" ? "DQ5746" : name;
}

std::string FDQ57xxDXF::ProposedFileName() const {
    auto* device = dynamic_cast<IDevice*>(Document().get());
    if (!device) return {};
    switch (comboSelect->ListIndex()) {
    case 0: return device->FriendlyName() + "System.dxf";
    case 1: return device->FriendlyName() + "Matrix.dxf";
    default: return {};
    }
}

vb::Variant FDQ57xxDXF::Value(const std::string& key) const {
    if (!mStore || key.empty()) return {};
    return mStore->GetValue(key);
}

// An unset, null or unconvertible value becomes empty text, so its placeholder disappears from the
// drawing instead of stopping the fill.
std::string FDQ57xxDXF::ValueText(const std::string& key) const {
    const vb::Variant v = Value(key);
    if (v.IsEmpty() || v.IsNull()) return {};
    try {
        return vb::CStr(v);
    } catch (const vb::VBError&) {
        return {};
    }
}

// False, zero and empty are false; a value that is no truth at all counts as true (nothing to mark off).
bool FDQ57xxDXF::ValueTrue(const std::string& key) const {
    const vb::Variant v = Value(key);
    if (v.IsEmpty() || v.IsNull()) return false;
    try {
        return vb::CBool(v);
    } catch (const vb::VBError&) {
        return true;
    }
}

void FDQ57xxDXF::comboSelect_Click() {
    // The index is -1 when nothing is selected, and then the present drawing stays.
    const int entry = comboSelect->ListIndex();
    if (entry == 0 || entry == 1) Draw(entry == 1);
}

void FDQ57xxDXF::Draw(bool matrix) {
    // Unloading a form deletes it later, so the status window lives on the heap.
    auto* status = new StatusDialog();
    status->SetCaption("Loading DXF File");
    status->Text->SetCaption("Processing...");
    status->Show(vbModeless, this);
    // Paints the window now, because the loading and filling below keep the event loop from doing
    // it.
    status->Refresh();
    const std::string file = TemplateName() + (matrix ? "mtpl.dxf" : "stpl.dxf");
    const auto path = ProgramFolder() / "templates" / file;
    std::string reason;
    DxfDocument& drawing = DXFReader1->Document();
    // The template is read again for each draw, since the rules overwrite the placeholders and
    // move blocks; a second pass over a filled drawing would find no keys left.
    if (!drawing.Load(path, &reason)) {
        // Export is shut off in both the flag and the button, so a failed load cannot be saved as
        // if it were a filled drawing.
        mFilled = false;
        cmdExportDXF->SetEnabled(false);
        DXFReader1->Redraw();
        WriteLog(1, "FDQ57xxDXF", "Draw", "Template " + path.string() + " not read: " + reason);
        // The status window goes before the message box, which would otherwise wait for the user
        // with "Processing..." still showing.
        platform::Unload(*status);
        MsgBox("The drawing template " + file + " could not be read.", vbExclamation | vbOKOnly, "DXF Drawings");
        return;
    }
    if (matrix) MatrixRules();
    else SystemRules();
    DXFReader1->Redraw();
    mFilled = true;
    cmdExportDXF->SetEnabled(true);
    platform::Unload(*status);
}

void FDQ57xxDXF::SystemRules() {
    DxfDocument& drawing = DXFReader1->Document();
    // Items count from 1. The count is taken before the loop because HatchSystem appends entities,
    // which must not be visited.
    const int count = drawing.Count();
    for (int i = 1; i <= count; ++i) {
        DxfEntity& e = drawing.Item(i);
        if (e.EntityType() != "TEXT") continue;
        if (e.LayerName() == "MARKERS") {
            // A marker's whole text is the key, without "$" signs. A false or missing value
            // hatches the cell under the marker, while a true or unconvertible one leaves it open.
            if (!ValueTrue(e.Text())) HatchSystem(e.x0(), e.y0());
            continue;
        }
        const std::string key = DxfPlaceholderKey(e.Text());
        if (!key.empty()) e.SetText(ValueText(key));
    }
}

// Places a hatch block at the upper left corner of the cell around a point. Left and top are
// looked up separately, so the cells have to form a regular grid.
void FDQ57xxDXF::HatchSystem(double x, double y) {
    DxfDocument& drawing = DXFReader1->Document();
    // The cell edges are collected on first use and kept for later draws, so they rest on the
    // first system template loaded.
    if (mCellLefts.empty()) {
        for (const auto& e : drawing.Entities()) {
            if (e->EntityType() != "POLYLINE" || e->LayerName() != "HATCHABLE" || e->Vertexes().empty()) continue;
            double left = e->Vertexes()[0].x0, top = e->Vertexes()[0].y0;
            for (const DxfVertex& v : e->Vertexes()) {
                left = std::min(left, v.x0);
                // DXF y values grow upwards, so the top edge is the largest y.
                top = std::max(top, v.y0);
            }
            DxfInsertSorted(mCellLefts, left, false, true);
            DxfInsertSorted(mCellTops, top, true, true);
        }
    }
    // A marker outside every cell hatches nothing.
    double left = 0, top = 0;
    bool haveLeft = false, haveTop = false;
    // Neither loop stops early: the lists are sorted towards the point, so the last match is the
    // nearest edge. With lefts 0, 2, 4 and tops 9, 6, 3, the point (2.5, 5) gives the corner (2,
    // 6).
    for (double l : mCellLefts)
        if (l <= x) {
            left = l;
            haveLeft = true;
        }
    for (double t : mCellTops)
        if (t >= y) {
            top = t;
            haveTop = true;
        }
    if (!haveLeft || !haveTop) {
        WriteLog(1, "FDQ57xxDXF", "HatchSystem", "Marker outside every cell, nothing hatched");
        return;
    }
    DxfEntity& hatch = drawing.Append();
    hatch.SetEntityType("INSERT");
    hatch.SetLayerName("0");
    hatch.SetBlockName("HATCH");
    hatch.Setx0(left);
    hatch.Sety0(top);
    // In an INSERT, groups 41 to 43 are the x, y and z scales and 70 and 71 the column and row
    // counts: one copy at its natural size.
    hatch.Setg41(1);
    hatch.Setg42(1);
    hatch.Setg43(1);
    hatch.Setg70(1);
    hatch.Setg71(1);
}

// Goes through the matrix template once, shifting the bus blocks and filling the labels. The first
// matching branch decides a label, so the order of the tests matters.
void FDQ57xxDXF::MatrixRules() {
    DxfDocument& drawing = DXFReader1->Document();
    auto* engine = dynamic_cast<IDQ57xx*>(Document().get());
    auto* device = dynamic_cast<IDevice*>(Document().get());
    auto has = [engine](std::int32_t mask) {
        auto list = engine ? engine->Signals(mask) : nullptr;
        return list && list->Count() > 0;
    };
    const bool telephone = has(131073);
    const bool microphones = has(33);
    int id = -1;
    if (device) {
        const std::string address = device->Address();
        try {
            // The number follows the first character of the address, so "2" after it gives 2. Too
            // short an address, or one stoi rejects, leaves -1, which matches no channel below.
            id = address.size() > 1 ? std::stoi(address.substr(1)) : -1;
        } catch (const std::exception&) {
            id = -1;
        }
    }
    const int count = drawing.Count();
    for (int i = 1; i <= count; ++i) {
        DxfEntity& e = drawing.Item(i);
        const std::string type = e.EntityType();
        if (type == "INSERT" && e.LayerName() == "DQBUSBLOCKS") {
            // Each step of the id moves the block by 0.25, so id 2 shifts it by 0.5; an unknown id
            // counts as 0 and leaves it in place.
            e.Setx0(e.x0() + 0.25 * std::max(id, 0));
            continue;
        }
        if (type != "TEXT" || e.LayerName() != "LABELS") continue;
        const std::string text = e.Text();
        const std::string key = DxfPlaceholderKey(text);
        if (key.empty()) continue;
        if (text.find("NOMAttenuation") != std::string::npos) {
            e.SetText(ValueTrue(key) ? "On" : "Off");
        } else if (text.find("AEC") != std::string::npos) {
            if (!ValueTrue(key)) {
                e.SetText("");
            } else {
                // The reference key shares the stem of the echo key: "Input1AEC" leads to
                // "Input1RefAssign". The length test keeps the subtraction from wrapping on a
                // short key.
                const std::string assign = ValueText(key.substr(0, key.size() >= 3 ? key.size() - 3 : 0) + "RefAssign");
                // An assignment the drawing has no name for shows as it is: no placeholder stays in a drawing.
                if (assign == "1") e.SetText("R1");
                else if (assign == "2") e.SetText("R2");
                else if (assign == "3") e.SetText("Bus");
                else e.SetText(assign);
            }
        } else if (text.find("AutoMixerAssign") != std::string::npos) {
            const std::string v = ValueText(key);
            if (v == "0") {
                e.SetText("-");
            } else if (v == "1" || v == "2") {
                e.SetText(v);
                HatchMatrix(e.X1(), e.Y1(), v == "1" ? 1 : 2);
            } else {
                e.SetText(v);
            }
        } else if (key.find("Gain") != std::string::npos) {
            // Drops the four letters of "Gain", so "Input1Gain" leads to "Input1Mute". The match
            // above guarantees at least four characters, and the key is expected to end in that
            // word.
            const std::string stem = key.substr(0, key.size() - 4);
            if (ValueTrue(stem + "Mute")) {
                e.SetText("");
            } else if (key.size() > 8 && key[7] == 'B' && DxfHasDigitAt(key, 8)) {
                const char bus = key[6];
                const int channel = key[8] - '0';
                // A device's own channel on a bus is blanked. With id 3, "PB3" at positions 6 to 8
                // is blanked when telephone signals exist, and "WB3" when microphone signals do.
                // The channel is one digit, so only ids 0 to 9 can match.
                const bool own = channel == id && ((bus == 'P' && telephone) ||
                                                   (std::string("WXYZ").find(bus) != std::string::npos && microphones));
                e.SetText(own ? std::string() : ValueText(key));
            } else {
                e.SetText(ValueText(key));
            }
            // Runs after the text is settled, so a muted crosspoint can still be hatched. A "4" at
            // position 6 takes the automixer from "Input4AutoMixerAssign"; an input assigned to
            // neither automixer gets no hatch.
            if (DxfHasDigitAt(key, 6) && ValueTrue(stem + "Gate")) {
                const std::string mixer = ValueText(std::string("Input") + key[6] + "AutoMixerAssign");
                if (mixer == "1" || mixer == "2") HatchMatrix(e.X1(), e.Y1(), mixer == "1" ? 1 : 2);
            }
        } else {
            e.SetText(ValueText(key));
        }
    }
}

// Hatches the matrix cell around a point, finding it between the template's ruled lines instead of
// from cell outlines as HatchSystem does.
void FDQ57xxDXF::HatchMatrix(double x, double y, int automixer) {
    // Only the two automixers have a hatch; a reference without a block name is refused by readers.
    if (automixer != 1 && automixer != 2) return;
    DxfDocument& drawing = DXFReader1->Document();
    // Collected once and kept for later draws, like the cell edges of the system drawing.
    if (mRowLines.empty()) {
        for (const auto& e : drawing.Entities()) {
            if (e->EntityType() != "LINE") continue;
            if (e->LayerName() == "HORIZONTALLINES") DxfInsertSorted(mRowLines, e->y0(), false, false);
            else if (e->LayerName() == "VERTICALLINES") DxfInsertSorted(mColumnLines, e->x0(), false, false);
        }
    }
    if (mRowLines.size() < 2 || mColumnLines.size() < 2) return;
    // Points outside the ruled area are dropped, which also guarantees that both searches below
    // find a line.
    if (y < mRowLines.front() || y > mRowLines.back() || x < mColumnLines.front() || x > mColumnLines.back()) return;
    double top = mRowLines.back();
    // The top is the first line at or above y, and the left is the line before the first one at or
    // beyond x. With rows 0, 1, 2 and columns 0, 3, 6, the point (4, 1.5) gives the corner (3, 2).
    // A point exactly on an inner line belongs to the cell below or to the left.
    for (std::size_t i = 1; i < mRowLines.size(); ++i)
        if (mRowLines[i] >= y) {
            top = mRowLines[i];
            break;
        }
    double left = mColumnLines.front();
    for (std::size_t i = 1; i < mColumnLines.size(); ++i)
        if (mColumnLines[i] >= x) {
            left = mColumnLines[i - 1];
            break;
        }
    DxfEntity& hatch = drawing.Append();
    hatch.SetEntityType("INSERT");
    hatch.SetLayerName("0");
    hatch.SetBlockName(automixer == 1 ? "HATCH_1" : "HATCH_2");
    hatch.Setx0(left);
    hatch.Sety0(top);
    hatch.Setg41(1);
    hatch.Setg42(1);
    hatch.Setg43(1);
    hatch.Setg70(1);
    hatch.Setg71(1);
}

void FDQ57xxDXF::cmdExportDXF_Click() {
    if (!mFilled) return;
    FileDialog dialog;
    dialog.DialogTitle = "Save DXF File";
    dialog.DefaultExt = "dxf";
    dialog.Filter = "DXF File (*.DXF)|*.dxf|All (*.*)|*.*";
    dialog.FilterIndex = 0;
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
    dialog.FileName = ProposedFileName();
    dialog.InitDir = UserFileFolder();
    // Cancelling, or an empty name, ends the export without a message.
    if (!ShowSave(dialog) || dialog.FileName.empty()) return;
    std::string reason;
    // The folder is remembered only after a successful write, so a failed target is not offered
    // next time.
    if (DXFReader1->Document().Save(dialog.FileName, &reason)) RememberUserFileFolder(dialog.FileName);
    else
        MsgBox("The drawing could not be written to " + dialog.FileName + ": " + reason + ".",
               vbExclamation | vbOKOnly, "DXF Drawings");
}

// Button 1 is the left and 2 the right, matching the labels at the top of the form; other buttons
// do nothing.
void FDQ57xxDXF::DXFReader1_MouseDown(int button, double x, double y) {
    if (button == 1) DXFReader1->ZoomIn(x, y);
    else if (button == 2) DXFReader1->ZoomOut(x, y);
}

void FDQ57xxDXF::Form_Resize() {
    // The lower limit of 0 keeps a very small form from giving the view a negative size: a height
    // of 800 would yield -140.
    DXFReader1->Move(0, 600, std::max(0.0, Width() - 130), std::max(0.0, Height() - 940));
}

void FDQ57xxDXF::Form_KeyDown(int& keyCode, int) {
    if (keyCode == vbKeyF1) {
        ShowHelp("finder");
        // The key code is passed by reference, and clearing it is the Visual Basic way of marking
        // the key as used.
        keyCode = 0;
    }
}
