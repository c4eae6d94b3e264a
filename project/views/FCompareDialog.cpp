/*
 * Shows the attribute differences of a document tree in a five-column grid and writes them to a
 * text file. Loading the form prepares the grid; DisplayDocument then remembers the root and walks
 * it, making the rows with RowsOf. Saving walks the same root again through RowsOf, so the file
 * follows the documents as they are at that moment, not the grid. AddChainCaches has to come
 * before DisplayDocument, because the speed and flow-control rows are made from the copies it
 * takes. Column widths are measured from the grid's texts and so are worked out again after a
 * listing in a visible window.
 */
#include "project/views/FCompareDialog.h"

#include <algorithm>
#include <cmath>


#include "comm/IDevice.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CSettingsCache.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/MHTMLHelp.h"
#include "framework/RecordValues.h"
#include "framework/UserFileFolder.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {

const char* const kClass = "FCompareDialog";
constexpr double kCompareClientWidth = 4500, kCompareClientHeight = 3795;
constexpr double kButtonWidth = 1095, kButtonHeight = 495;
constexpr int kColumns = 5;
// A document of kNone gives no rows, but both walks still go on to its children.
enum Kind { kNone = 0, kProjectKind = 1, kChainKind = 2, kDeviceKind = 3 };

// Cut at every carriage return; an empty text has no line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    // A return at the end leaves a last empty line: "a\rb\r" gives "a", "b" and "". Line feeds are
    // not cut and stay in the text.
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        out.push_back(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
        if (cr == std::string::npos) break;
        start = cr + 1;
    }
    return out;
}

// At least one blank always follows, so a long text is kept whole and pushes the next column to
// the right: at width 35, a text of 33 bytes gets 2 blanks and one of 40 gets 1.
std::string Padded(const std::string& text, int width) {
    return text + std::string(static_cast<std::size_t>(std::max(1, width - static_cast<int>(text.size()))), ' ');
}

} // namespace

FCompareDialog::FCompareDialog(QWidget* parent) : ViewForm(parent) {
    SetName("FCompareDialog");
    SetCaption("Compare Results");
    SetKeyPreview(true);
    msfResults = new platform::HierarchicalFlexGrid(this);
    msfResults->SetName("msfResults");
    cmdSave = new platform::CommandButton(this);
    cmdSave->SetName("cmdSave");
    cmdSave->SetCaption("&Save");
    cmdClose = new platform::CommandButton(this);
    cmdClose->SetName("cmdClose");
    cmdClose->SetCaption("Close");
    for (auto* button : {cmdSave, cmdClose}) {
        button->SetWidth(kButtonWidth);
        button->SetHeight(kButtonHeight);
    }
    msfResults->SetCols(kColumns);
    // The heading row and one blank row, which AddResultRow fills before it adds any.
    msfResults->SetRows(2);
    msfResults->SetFixedCols(0);
    msfResults->SetFixedRows(1);
    msfResults->SetFitsTextToCells(true);
    Move(Left(), Top(), kCompareClientWidth, kCompareClientHeight);

    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdSave->Click.Connect([this] { cmdSave_Click(); });
    cmdClose->Click.Connect([this] { platform::Unload(*this); });
    // From here until the next load the name setters only store their names and leave the grid
    // alone.
    Unload.Connect([this](bool&) { mGridReady = false; });
}

void FCompareDialog::Create(const std::shared_ptr<IDocument>& document,
                            const std::shared_ptr<CViewTemplate>& viewTemplate,
                            const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    // The results of one compare at a time: the window of an earlier compare goes, and what shows is the
    // latest. (A document keeps one view of a class, so a second window of the earlier compare's name was
    // refused, no window came and the first went on showing the first compare.)
    if (document) {
        // The test against this form keeps it from destroying itself when it is already the
        // document's view.
        if (IView* earlier = document->View(kClass); earlier && earlier != this)
            IgnoreErrors(kClass, "Create()", [&] { earlier->Destroy(); });
    }
    // Loading runs Form_Load, which writes the headings and sets mGridReady, so names set after
    // Create reach the grid at once.
    platform::Load(*this);
    ViewForm::Create(document, viewTemplate, factory, implementer);
}

void FCompareDialog::Form_Load() {
    const char* headings[kColumns] = {"Device Chain", "Device", "Parameter", nullptr, nullptr};
    for (int col = 0; col < kColumns; ++col) {
        // The last two headings are the names of the two sides; names not yet known stay empty
        // here and are written by their setters.
        msfResults->SetTextMatrix(0, col, headings[col] ? headings[col] : (col == 3 ? mLocalName : mRemoteName));
        msfResults->SetColAlignment(col, platform::flexAlignLeftCenter);
    }
    for (int col = 0; col < 3; ++col) msfResults->SetMergeCol(col, true);
    // A device merges only within its chain and a parameter only within its device: merged freely, two
    // chains with a device of the same name, or a device's last parameter and the next device's first, would
    // show as one.
    msfResults->SetMergeCells(platform::flexMergeRestrictColumns);
    mGridReady = true;
}

void FCompareDialog::Form_Resize() {
    const double w = Width();
    const double h = Height();
    // A window too low for the buttons and their margins gives the grid no height instead of a
    // negative one. At a height of 3795 with buttons of 495, the grid gets 2700 and the buttons
    // start at 2850.
    const double gridHeight = cmdSave->Height() + 600 < h ? h - (cmdSave->Height() + 300 + 300) : 0;
    msfResults->Move(0, 0, std::max(0.0, w - 150), gridHeight);
    ArrangeColumns();
    // The buttons stand 200 twips apart about the middle: at a width of 4500, Save ends at 2150
    // and Close starts at 2350.
    const double half = std::max(w, 150.0) / 2;
    const double top = msfResults->Top() + msfResults->Height() + 150;
    cmdSave->Move(half - (cmdSave->Width() + 100), top);
    cmdClose->Move(half + 100, top);
}

void FCompareDialog::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    keyCode = 0;
    ShowHelp("finder");
}

// The heading row is measured too, so a column of short values still needs its heading's width.
// Each need includes 6 pixels beyond the text.
std::vector<double> FCompareDialog::ColumnNeeds() const {
    std::vector<double> needs(kColumns, 0);
    for (int row = 0; row < msfResults->Rows(); ++row)
        for (int col = 0; col < kColumns; ++col)
            needs[static_cast<std::size_t>(col)] =
                std::max(needs[static_cast<std::size_t>(col)],
                         platform::PixelsToTwips(platform::TextPixels(*msfResults, msfResults->TextMatrix(row, col)) + 6));
    return needs;
}

// Each column takes what its widest text needs and an equal share of what is left. Where the grid is
// narrower than their needs together, the columns that need least keep their need and the widest give up
// alike what is missing: their texts show narrower, smaller or cut short, whole in the cell's tool tip.
// (Columns of alike widths left a short column's room unused beside a long parameter or a chain's host, which
// were cut.)
void FCompareDialog::ArrangeColumns() {
    // FitToColumns adds the same 345 twips, together with the 150 by which Form_Resize keeps the
    // grid narrower than the window; these numbers have to change together.
    const double room = std::max(0.0, msfResults->Width() - 345);
    const std::vector<double> needs = ColumnNeeds();
    double total = 0;
    for (double need : needs) total += need;
    // The most any column takes when they do not all fit: what is left once every narrower one has its need.
    double cap = room;
    if (total > room) {
        std::vector<double> sorted = needs;
        std::sort(sorted.begin(), sorted.end());
        double left = room;
        // With a room of 1000 and needs of 100, 150, 400, 500 and 600, the shares run 200, 225,
        // 250. The third need exceeds its share, so the cap is 250 and the widths become 100, 150,
        // 250, 250, 250. As the total exceeds the room, the loop always ends at such a column.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            cap = left / static_cast<double>(sorted.size() - i);
            if (sorted[i] > cap) break;
            left -= sorted[i];
        }
    }
    for (int col = 0; col < kColumns; ++col) {
        const double need = needs[static_cast<std::size_t>(col)];
        // When everything fits, the spare room is split evenly: 900 needed in a room of 1000 gives
        // each of the five columns 20 more.
        const double width = total <= room ? need + (room - total) / kColumns : std::min(need, cap);
        msfResults->SetColWidth(col, std::round(width));
    }
}

// The window opens wide enough for every column's widest text; no wider than the screen leaves room for.
// A window already on the screen grows about the centre it opened on, and stays on the screen.
void FCompareDialog::FitToColumns() {
    double needed = 345 + 150;
    for (double need : ColumnNeeds()) needed += need;
    const auto screen = platform::ScreenAreaOf(*this);
    // When no screen is found, the need itself is the limit.
    const double most = screen ? platform::PixelsToTwips(screen->Available.width()) : needed;
    const double width = std::min(needed, most);
    // The window only grows here; one that is already wide enough keeps its size and place.
    if (width > Width()) {
        if (!isVisible()) {
            SetWidth(width);
        } else {
            // Half of the growth goes to the left: a window at 3000 that widens from 4500 to 6500
            // moves to 2000.
            double left = Left() - (width - Width()) / 2;
            if (screen) {
                const double areaLeft = platform::PixelsToTwips(screen->Available.left());
                // std::clamp requires an upper bound not below the lower one, which the inner max
                // ensures.
                left = std::clamp(left, areaLeft, std::max(areaLeft, areaLeft + most - width));
            }
            Move(left, Top(), width, Height());
        }
    }
    // Also needed when the width stays the same, since no resize then arranges the columns.
    ArrangeColumns();
}

void FCompareDialog::Show(const std::string&) {
    FitToColumns();
    QWidget* owner = nullptr;
    // Without an application the window is shown with no owner.
    if (auto app = GetApplication()) owner = app->DialogOwner();
    platform::Form::Show(platform::vbModeless, owner);
    raise();
    Refresh();
}

// The grid keeps the differences as they were listed; a later notification from a document does
// not alter it.
void FCompareDialog::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}

void FCompareDialog::SetLocalName(const std::string& name) {
    mLocalName = name;
    if (mGridReady) msfResults->SetTextMatrix(0, 3, name);
}

void FCompareDialog::SetRemoteName(const std::string& name) {
    mRemoteName = name;
    if (mGridReady) msfResults->SetTextMatrix(0, 4, name);
}

// Copies each entry's address, kind and value, so RowsOf does not need the cache itself later on.
std::vector<FCompareDialog::CacheEntry> FCompareDialog::Snapshot(const CSettingsCache& cache) {
    std::vector<CacheEntry> out;
    for (const auto& e : cache.Collection().Items()) out.push_back({e->Address(), e->Kind(), e->Value()});
    return out;
}

// Both sides are needed for a comparison; with one missing, nothing is stored and the chain's
// devices get no rows from these caches.
void FCompareDialog::AddChainCaches(const std::string& chainKey, const CSettingsCache* settings,
                                    const CSettingsCache* compare) {
    if (!settings || !compare) return;
    mChainCaches.push_back({chainKey, Snapshot(*settings), Snapshot(*compare)});
}

// The headings and the rows share these widths, so they line up as long as each text is shorter
// than its column.
std::string FCompareDialog::FormatResultLine(const std::string& name, const std::string& current,
                                             const std::string& comparison) {
    return Padded(name, 35) + Padded(current, 20) + Padded(comparison, 20);
}

std::string FCompareDialog::FlowControlText(const std::string& value) {
    if (value == "0") return "Off";
    if (value == "1") return "On";
    return value;
}

// A document without an attribute store is kNone whatever its class.
int FCompareDialog::KindOf(IDocument* document) {
    if (!document || !document->AttributeStore()) return kNone;
    if (dynamic_cast<CProject*>(document)) return kProjectKind;
    if (dynamic_cast<CDeviceChain*>(document)) return kChainKind;
    if (dynamic_cast<IDevice*>(document)) return kDeviceKind;
    return kNone;
}

// The document must not be null; both callers check that first.
std::vector<FCompareDialog::Row> FCompareDialog::RowsOf(IDocument* document, int kind) const {
    std::vector<Row> rows;
    auto* store = document->AttributeStore();
    if (kind == kNone || !store || !store->Store()) return rows;
    for (const auto& attribute : store->Store()->Attributes()) {
        // Each attribute is its own step, so one that fails does not cost the others their rows.
        IgnoreErrors(kClass, "ListDifferences()", [&] {
            const std::int32_t flags = attribute->Flags();
            if (!attribute->CompareDifferent() || (flags & CAttribute::kNotCompared)) return;
            // A device lists only its hardware attributes; projects and chains are not held to
            // this flag.
            if (kind == kDeviceKind && !(flags & CAttribute::kHardware)) return;
            const std::string parameter = attribute->Tag().empty() ? attribute->Name() : attribute->Tag();
            // The row tells that the values differ without showing either. The saved text uses the
            // same rows, so the values stay out of the file too.
            if (flags & CAttribute::kHiddenValue) {
                rows.push_back({parameter, "<hidden>", "<hidden>"});
                return;
            }
            const auto current = Lines(AsText(attribute->Value()));
            const auto compared = Lines(AsText(attribute->CompareValue()));
            // The longer side sets the number of rows: "A\rB" against "A" gives A beside A, then B
            // beside an empty text. Lines that agree are listed as well, and two values that both
            // read as empty give no row.
            const std::size_t count = std::max(current.size(), compared.size());
            for (std::size_t i = 0; i < count; ++i) {
                // Later lines keep the parameter's name, which the grid merges into one cell and
                // WriteDifferences leaves blank.
                rows.push_back({parameter, i < current.size() ? EscapeString(current[i]) : std::string(),
                                i < compared.size() ? EscapeString(compared[i]) : std::string(), i > 0});
            }
        });
    }
    if (kind != kDeviceKind || mChainCaches.empty()) return rows;
    IgnoreErrors(kClass, "ListDifferences()", [&] {
        // KindOf gives kDeviceKind only after this same cast succeeded, so the pointer is not
        // null.
        const std::string address = dynamic_cast<IDevice*>(document)->Address();
        const DocumentRef chain = document->Parent();
        if (!chain) return;
        for (const ChainCaches& caches : mChainCaches) {
            if (caches.Chain != chain->Key()) continue;
            for (const auto& e : caches.Settings) {
                if (e.Address != address) continue;
                for (const auto& c : caches.Compare) {
                    // Only an entry present on both sides under the same address and kind can give
                    // a row. The Compare copy fills the first value column and the Settings copy
                    // the second.
                    if (c.Address != e.Address || c.Kind != e.Kind || c.Value == e.Value) continue;
                    if (e.Kind == "BAUD") rows.push_back({"Baud Rate", c.Value, e.Value});
                    else if (e.Kind == "FLOW")
                        rows.push_back({"Flow Control", FlowControlText(c.Value), FlowControlText(e.Value)});
                }
            }
        }
    });
    return rows;
}

void FCompareDialog::AddResultRow(const std::vector<std::string>& texts) {
    // The parameter column tells whether the first row is still blank, because the chain and
    // device names may be empty in a filled row, as they are for a project.
    if (msfResults->Rows() == 2 && msfResults->TextMatrix(1, 2).empty()) {
        for (int col = 0; col < kColumns; ++col) msfResults->SetTextMatrix(1, col, texts[col]);
        return;
    }
    msfResults->AddRow(texts);
}

void FCompareDialog::ListDifferences(const std::shared_ptr<IDocument>& document) {
    if (!document) return;
    const int kind = KindOf(document.get());
    std::string chainName;
    std::string deviceName;
    // If a name cannot be read, the rows are still listed, with that column empty.
    IgnoreErrors(kClass, "ListDifferences()", [&] {
        // The chain as the user knows it: a TCP/IP chain's transport is a key of no meaning to the reader.
        if (kind == kChainKind) chainName = dynamic_cast<CDeviceChain*>(document.get())->ReadableTransport();
        if (kind == kDeviceKind) {
            deviceName = document->InstanceName();
            if (auto* chain = dynamic_cast<CDeviceChain*>(document->Parent().get())) chainName = chain->ReadableTransport();
        }
    });
    for (const Row& row : RowsOf(document.get(), kind))
        IgnoreErrors(kClass, "AddResultRow()", [&] {
            AddResultRow({chainName, deviceName, row.Parameter, row.Current, row.Comparison});
        });
    // The children follow their parent's rows, so a chain's own differences stand above those of
    // its devices.
    for (const auto& child : document->Children()) ListDifferences(child);
}

void FCompareDialog::DisplayDocument(const std::shared_ptr<IDocument>& document) {
    // The root is kept for ResultsText; a null document lists the one kept before.
    if (document) mListed = document;
    // Drawing is off while rows are added. A listing that fails is logged inside its step, so the
    // code still goes on to switch drawing back on.
    msfResults->SetRedraw(false);
    IgnoreErrors(kClass, "DisplayDocument()", [&] { ListDifferences(mListed); });
    // The openers show the window first and list last: the columns follow what was listed.
    if (isVisible()) FitToColumns();
    msfResults->SetRedraw(true);
}

void FCompareDialog::WriteDifferences(const std::shared_ptr<IDocument>& document, std::string& out) {
    if (!document) return;
    const int kind = KindOf(document.get());
    // Every project, chain and device gets its name and heading lines, also when it has no
    // differences to list below them.
    if (kind != kNone) {
        out += "\r\n";
        out += "     " + (kind == kProjectKind ? document->FileName() : document->InstanceName()) + "\r\n";
        out += FormatResultLine("- Property -", "- " + mLocalName + " -", "- " + mRemoteName + " -") + "\r\n";
        for (const Row& row : RowsOf(document.get(), kind))
            out += FormatResultLine(row.Continued ? std::string() : row.Parameter, row.Current, row.Comparison) + "\r\n";
    }
    for (const auto& child : document->Children()) WriteDifferences(child, out);
}

std::string FCompareDialog::ResultsText() {
    std::string out;
    // An error part way ends the walk, and the text gathered up to then is returned.
    IgnoreErrors(kClass, "WriteDifferences()", [&] { WriteDifferences(mListed, out); });
    return out;
}

bool FCompareDialog::SaveResults(const std::string& fileName) {
    std::string error;
    // A failed write is reported to the user here, so the caller only has to act on the result.
    if (platform::AtomicWriteFile(fileName, ResultsText(), &error)) return true;
    platform::MsgBox("The compare results could not be saved to " + fileName + ".\r\n\r\n" + error,
                     platform::vbExclamation, "Compare Results");
    return false;
}

void FCompareDialog::cmdSave_Click() {
    platform::FileDialog dialog;
    dialog.DialogTitle = "Save Compare Results...";
    dialog.Filter = "Text (*.txt)|*.txt|All Files (*.*)|*.*";
    dialog.FilterIndex = 1;
    dialog.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly;
    dialog.InitDir = UserFileFolder();
    if (!platform::ShowSave(dialog)) return;
    // The folder is remembered only after the file was written; a cancelled dialog or a failed
    // save leaves it as it was.
    if (SaveResults(dialog.FileName)) RememberUserFileFolder(dialog.FileName);
}
