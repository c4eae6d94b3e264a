#include "platform/report/ActiveReport.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <utility>

#include "platform/runtime/Strings.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportPrint.h"
#include "platform/report/ReportTextFit.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtText.h"
#include "platform/system/VectorState.h"

namespace platform {

ReportControl* ReportSection::Find(const std::string& name) const {
    for (const auto& c : mControls)
        if (vb::EqualsText(c->Name, name)) return c.get();
    return nullptr;
}

ReportControl& ReportSection::Add(ReportControlKind kind, const std::string& name) {
    mControls.push_back(std::make_unique<ReportControl>(kind, name));
    return *mControls.back();
}

ReportControl& ReportSection::Add(const std::string& className, const std::string& name) {
    if (vb::EqualsText(className, "DDActiveReports.Label")) return Add(ReportControlKind::Label, name);
    if (vb::EqualsText(className, "DDActiveReports.Field")) return Add(ReportControlKind::TextBox, name);
    throw vb::VBError(5, "Invalid procedure call or argument");
}

void ReportSection::Remove(const std::string& name) {
    auto it = std::find_if(mControls.begin(), mControls.end(),
                           [&](const auto& c) { return vb::EqualsText(c->Name, name); });
    if (it == mControls.end()) throw vb::VBError(5, "Invalid procedure call or argument");
    mControls.erase(it);
}

ActiveReport::ActiveReport() = default;
ActiveReport::~ActiveReport() = default;

void ActiveReport::AddField(const std::string& name) {
    for (const auto& f : mFields)
        if (vb::EqualsText(f.name, name)) return;
    mFields.push_back({name, vb::Variant()});
}

void ActiveReport::SetField(const std::string& name, const vb::Variant& value) {
    for (auto& f : mFields)
        if (vb::EqualsText(f.name, name)) {
            f.value = value;
            return;
        }
    throw vb::VBError(5, "Invalid procedure call or argument");
}

vb::Variant ActiveReport::Field(const std::string& name) const {
    for (const auto& f : mFields)
        if (vb::EqualsText(f.name, name)) return f.value;
    return vb::Variant();
}

ReportSection& ActiveReport::AddSection(ReportSectionKind kind, const std::string& name, int height) {
    mSections.push_back(std::make_unique<ReportSection>(kind, name, height));
    return *mSections.back();
}

ReportSection& ActiveReport::Section(const std::string& name) {
    for (const auto& s : mSections)
        if (vb::EqualsText(s->Name, name)) return *s;
    throw vb::VBError(9, "Subscript out of range");
}

namespace {

struct ActiveReportPlaced {
    ReportControl* control;
    double top;
    double height;
    std::vector<ActiveReport::Block> sub;  // placed across the band: each column at its control's left
    bool mergedAway = false;               // a sub-report printed with the one beside it
    const ReportTextFit* fit = nullptr;    // labels and text boxes: the text as the box prints it
};

using ActiveReportBlocks = std::vector<ActiveReport::Block>;

// Sub-reports that stand side by side (the same top) print unit by unit level with each other: the n-th
// unit of each, a group kept together or else one band, starts on the same line, and the row is as high as
// its tallest unit. The tallest unit's own blocks carry the row, with their groups, so the page breaks only
// between rows; the other units are drawn from the top of its first block. A single column comes out as
// it went in.
ActiveReportBlocks ActiveReportSideBySide(std::vector<ActiveReportBlocks> columns) {
    struct Unit {
        std::size_t begin, end;
        double height;
    };
    std::vector<std::vector<Unit>> units(columns.size());
    std::size_t rows = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ActiveReportBlocks& blocks = columns[c];
        std::map<int, std::size_t> lastOfGroup;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].group >= 0) lastOfGroup[blocks[i].group] = i;
        for (std::size_t i = 0; i < blocks.size();) {
            const ActiveReport::Block& b = blocks[i];
            std::size_t end = i + 1;
            if (b.groupHeader && b.keepTogether && b.group >= 0) end = std::max(end, lastOfGroup[b.group] + 1);
            Unit u{i, end, 0};
            for (std::size_t k = i; k < end; ++k) u.height += blocks[k].height;
            units[c].push_back(u);
            i = end;
        }
        rows = std::max(rows, units[c].size());
    }
    ActiveReportBlocks out;
    for (std::size_t r = 0; r < rows; ++r) {
        std::size_t carrier = columns.size();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (r < units[c].size() && (carrier == columns.size() || units[c][r].height > units[carrier][r].height))
                carrier = c;
        const Unit& cu = units[carrier][r];
        const std::size_t first = out.size();
        for (std::size_t k = cu.begin; k < cu.end; ++k) out.push_back(std::move(columns[carrier][k]));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c == carrier || r >= units[c].size()) continue;
            double offset = 0;
            for (std::size_t k = units[c][r].begin; k < units[c][r].end; ++k) {
                for (ReportDrawOp& op : columns[c][k].ops) {
                    op.y1 += offset, op.y2 += offset;
                    out[first].ops.push_back(std::move(op));
                }
                offset += columns[c][k].height;
            }
        }
    }
    return out;
}

std::string ActiveReportControlText(const ActiveReport& report, const ReportControl& c) {
    std::string text = c.Kind == ReportControlKind::Label ? c.Caption
                       : c.DataField.empty()              ? std::string()
                                                          : vb::CStr(report.Field(c.DataField));
    // Device texts separate their lines by carriage returns; each starts a line of a multi-line box and is
    // a blank in a box of one line.
    const char lineBreak = c.MultiLine ? '\n' : ' ';
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += lineBreak;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            lines += lineBreak;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

// A label's or text box's look decides whether it is a cell: a border or a filled background.
bool ActiveReportIsCell(const ReportControl& c) {
    return c.BackStyle == 1 || c.BorderLeft != kReportBorderNone || c.BorderTop != kReportBorderNone ||
           c.BorderRight != kReportBorderNone || c.BorderBottom != kReportBorderNone;
}

// The text a label or text box prints, fitted to its box.
const ReportTextFit& ActiveReportMeasure(const ActiveReport& report, const ReportControl& c) {
    return FitReportText(c.Font, c.Width, c.Height, ActiveReportIsCell(c), c.Alignment,
                         ActiveReportControlText(report, c));
}

// The height a label or text box takes for its text and margins: its own, more where it grows, less where
// it shrinks (an empty one to nothing).
double ActiveReportBoxHeight(const ReportControl& c, const ReportTextFit& fit) {
    const double needed = fit.Text.empty() ? 0 : fit.Height + 2 * fit.PadY;
    if (c.CanGrow && needed > c.Height) return needed;
    if (c.CanShrink && needed < c.Height) return needed;
    return c.Height;
}

} // namespace

double ActiveReport::GrownHeight(const ReportControl& control) const {
    return ActiveReportBoxHeight(control, ActiveReportMeasure(*this, control));
}

namespace {

void ActiveReportBorder(std::vector<ReportDrawOp>& ops, int style, double x1, double y1, double x2, double y2) {
    if (style == kReportBorderNone) return;
    ReportDrawOp op;
    op.kind = ReportDrawOp::Kind::Line;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.lineWidth = style == kReportBorderThick ? 45 : 15;
    ops.push_back(std::move(op));
}

void ActiveReportDraw(const ActiveReport& report, const ActiveReportPlaced& p, double segTop,
                      std::vector<ReportDrawOp>& ops) {
    const ReportControl& c = *p.control;
    const double x1 = c.Left, y1 = p.top - segTop, x2 = c.Left + c.Width, y2 = y1 + p.height;
    switch (c.Kind) {
    case ReportControlKind::Line: {
        ReportDrawOp op;
        op.kind = ReportDrawOp::Kind::Line;
        op.x1 = c.Left, op.y1 = y1, op.x2 = c.Left + c.Width, op.y2 = y1 + c.Height;
        op.color = c.ForeColor;
        op.lineWidth = c.LineWeight;
        ops.push_back(std::move(op));
        return;
    }
    case ReportControlKind::Label:
    case ReportControlKind::TextBox:
    case ReportControlKind::PageNumber:
    case ReportControlKind::PageCount: {
        if (c.BackStyle == 1) {
            ReportDrawOp fill;
            fill.kind = ReportDrawOp::Kind::Fill;
            fill.x1 = x1, fill.y1 = y1, fill.x2 = x2, fill.y2 = y2;
            fill.color = c.BackColor;
            ops.push_back(std::move(fill));
        }
        ReportDrawOp op;
        op.kind = c.Kind == ReportControlKind::PageNumber  ? ReportDrawOp::Kind::PageNumber
                  : c.Kind == ReportControlKind::PageCount ? ReportDrawOp::Kind::PageCount
                                                           : ReportDrawOp::Kind::Text;
        // The pages draw text from the top of its box, so a middle or bottom text starts lower; a top or
        // bottom one keeps the cell's margin from its side, a middle one stands in the middle.
        const double textHeight = p.fit ? p.fit->Height : 0;
        const double padY = p.fit ? p.fit->PadY : 0;
        const double room = std::max(0.0, p.height - textHeight);
        const double drop = c.VerticalAlignment == 1 ? room / 2 : c.VerticalAlignment == 2 ? room : 0;
        op.x1 = x1, op.y1 = y1 + drop, op.x2 = x2, op.y2 = y2;
        op.text = p.fit ? p.fit->Text : ActiveReportControlText(report, c);
        op.font = c.Font;
        if (p.fit) {
            op.font.Size = p.fit->Size;
            op.padLeft = p.fit->PadLeft, op.padRight = p.fit->PadRight;
            op.padTop = c.VerticalAlignment == 1   ? 0
                        : c.VerticalAlignment == 2 ? -std::min(padY, room)
                                                   : std::min(padY + p.fit->Drop, room);
        }
        op.color = c.ForeColor;
        op.alignment = c.Alignment;
        ops.push_back(std::move(op));
        ActiveReportBorder(ops, c.BorderTop, x1, y1, x2, y1);
        ActiveReportBorder(ops, c.BorderBottom, x1, y2, x2, y2);
        ActiveReportBorder(ops, c.BorderLeft, x1, y1, x1, y2);
        ActiveReportBorder(ops, c.BorderRight, x2, y1, x2, y2);
        return;
    }
    case ReportControlKind::Picture: {
        if (c.Picture.empty()) return;
        ReportDrawOp op;
        op.kind = ReportDrawOp::Kind::Picture;
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
        std::filesystem::path file(c.Picture);
        op.text = (file.is_relative() ? ProgramFolder() / file : file).string();
        ops.push_back(std::move(op));
        return;
    }
    default:
        return;
    }
}

} // namespace

std::vector<ActiveReport::Block> ActiveReport::FormatSection(ReportSection& section, int* groupCounter,
                                                             int groupId, bool groupHeader) {
    SectionFormat(section);
    // The layout below measures text and places controls in plain double arithmetic; what the report's
    // own code called may have left the vector state mixed (see VectorState.h).
    ClearVectorUpperState();
    std::vector<Block> out;
    if (!section.Visible) return out;

    std::vector<ReportControl*> controls;
    for (const auto& c : section.Controls())
        if (c->Visible) controls.push_back(c.get());
    // A page break at a top breaks before whatever else starts there, however the controls were added.
    std::stable_sort(controls.begin(), controls.end(), [](const ReportControl* a, const ReportControl* b) {
        if (a->Top != b->Top) return a->Top < b->Top;
        return a->Kind == ReportControlKind::PageBreak && b->Kind != ReportControlKind::PageBreak;
    });

    // A control moves down by the largest growth of the controls that lie wholly above it; sub-reports run
    // here, in the order of their tops, each to its end before the next.
    // The tops only grow from control to control, so a placed control that lies wholly above one lies above
    // every later one too: the placed controls wait by their bottoms until the tops pass them, and the
    // largest move among those passed is the shift (a band of a chart holds hundreds of controls).
    std::vector<ActiveReportPlaced> placed;
    using Waiting = std::pair<double, double>;  // bottom as laid out, shift + growth
    std::priority_queue<Waiting, std::vector<Waiting>, std::greater<Waiting>> waiting;
    double shiftAbove = 0;
    bool above = false;
    double largestMove = controls.empty() ? 0 : -1e9;
    for (ReportControl* c : controls) {
        ActiveReportPlaced p{c, 0, static_cast<double>(c->Height), {}, false, nullptr};
        for (; !waiting.empty() && waiting.top().first <= c->Top; waiting.pop()) {
            shiftAbove = above ? std::max(shiftAbove, waiting.top().second) : waiting.top().second;
            above = true;
        }
        const double shift = above ? shiftAbove : 0;
        p.top = c->Top + shift;
        if (c->Kind == ReportControlKind::Label || c->Kind == ReportControlKind::TextBox) {
            p.fit = &ActiveReportMeasure(*this, *c);
            p.height = ActiveReportBoxHeight(*c, *p.fit);
        }
        if (c->Kind == ReportControlKind::SubReport) {
            // Run with the sub-reports beside it, in their order; the row goes with the first of them.
            const auto merged = std::find_if(placed.begin(), placed.end(), [&](const ActiveReportPlaced& q) {
                return q.control->Kind == ReportControlKind::SubReport && q.control->Top == c->Top;
            });
            if (merged != placed.end()) {
                p.height = merged->height;
                p.mergedAway = true;
            } else {
                std::vector<ActiveReportBlocks> columns;
                for (ReportControl* s : controls) {
                    if (s->Kind != ReportControlKind::SubReport || s->Top != c->Top) continue;
                    columns.emplace_back();
                    if (!s->object) continue;
                    columns.back() = s->object->RunAsSubReport(groupCounter);
                    for (Block& b : columns.back())
                        for (ReportDrawOp& op : b.ops) op.x1 += s->Left, op.x2 += s->Left;
                }
                p.sub = ActiveReportSideBySide(std::move(columns));
                p.height = 0;
                for (const Block& b : p.sub) p.height += b.height;
            }
        }
        const double move = shift + p.height - c->Height;
        waiting.emplace(static_cast<double>(c->Top) + c->Height, move);
        largestMove = std::max(largestMove, move);
        placed.push_back(std::move(p));
    }
    // A band whose sub-reports came back shorter than their boxes shrinks with them.
    double bandHeight = std::max(0.0, section.Height + largestMove);
    for (const auto& p : placed)
        if (p.control->Kind != ReportControlKind::SubReport && p.control->Kind != ReportControlKind::PageBreak)
            bandHeight = std::max(bandHeight, p.top + p.height);

    Block segment;
    double segTop = 0;
    bool breakNext = false;
    auto flush = [&](double until) {
        segment.height = std::max(0.0, until - segTop);
        if (segment.height > 0 || !segment.ops.empty() || breakNext) {
            segment.breakBefore = breakNext;
            breakNext = false;
            segment.group = groupId;
            segment.groupHeader = groupHeader;
            out.push_back(std::move(segment));
        }
        segment = Block();
    };
    for (auto& p : placed) {
        if (p.control->Kind == ReportControlKind::SubReport) {
            if (p.mergedAway) continue;
            flush(p.top);
            for (Block& b : p.sub) {
                if (b.group < 0) b.group = groupId;
                b.groupHeader = b.groupHeader || groupHeader;
                if (breakNext) b.breakBefore = true, breakNext = false;
                out.push_back(std::move(b));
            }
            segTop = p.top + p.height;
        } else if (p.control->Kind == ReportControlKind::PageBreak) {
            flush(p.top);
            segTop = p.top;
            breakNext = true;
        } else {
            ActiveReportDraw(*this, p, segTop, segment.ops);
        }
    }
    flush(std::max(bandHeight, segTop));
    return out;
}

std::vector<ActiveReport::Block> ActiveReport::Produce(int* groupCounter) {
    DataInitialize();
    ReportStart();

    std::vector<ReportSection*> headers, footers;
    ReportSection* detail = nullptr;
    for (const auto& s : mSections) {
        if (s->Kind == ReportSectionKind::GroupHeader) headers.push_back(s.get());
        if (s->Kind == ReportSectionKind::GroupFooter) footers.push_back(s.get());
        if (s->Kind == ReportSectionKind::Detail && !detail) detail = s.get();
    }
    // Footers nest the other way round: the first footer closes the innermost group.
    auto footerOf = [&](std::size_t level) -> ReportSection* {
        if (footers.size() != headers.size()) return nullptr;
        return footers[headers.size() - 1 - level];
    };
    std::vector<std::string> lastValue(headers.size());
    std::vector<int> groupIds(headers.size(), -1);
    std::vector<Block> blocks;
    auto append = [&](std::vector<Block> more) {
        for (Block& b : more) blocks.push_back(std::move(b));
    };
    auto closeGroups = [&](std::size_t from) {
        for (std::size_t j = headers.size(); j-- > from;)
            if (ReportSection* f = footerOf(j)) append(FormatSection(*f, groupCounter, groupIds[j], false));
    };

    bool anyRecord = false;
    for (;;) {
        bool eof = true;
        ClearVectorUpperState();
        FetchData(eof);
        if (eof) break;
        std::size_t changed = headers.size();
        for (std::size_t i = 0; i < headers.size(); ++i) {
            const std::string value =
                headers[i]->GroupField.empty() ? std::string() : vb::CStr(Field(headers[i]->GroupField));
            if (!anyRecord || value != lastValue[i]) {
                changed = i;
                break;
            }
        }
        if (anyRecord) closeGroups(changed);
        for (std::size_t j = changed; j < headers.size(); ++j) {
            groupIds[j] = ++*groupCounter;
            lastValue[j] =
                headers[j]->GroupField.empty() ? std::string() : vb::CStr(Field(headers[j]->GroupField));
            std::vector<Block> head = FormatSection(*headers[j], groupCounter, groupIds[j], true);
            for (Block& b : head) b.keepTogether = headers[j]->KeepTogether;
            append(std::move(head));
        }
        if (detail) append(FormatSection(*detail, groupCounter, headers.empty() ? -1 : groupIds.back(), false));
        anyRecord = true;
    }
    if (anyRecord) closeGroups(0);
    return blocks;
}

std::vector<ActiveReport::Block> ActiveReport::RunAsSubReport(int* groupCounter) {
    mPages.Clear();
    // A sub-report's page bands take no room: only the master's print.
    std::vector<Block> blocks = Produce(groupCounter);
    ReportEnd();
    return blocks;
}

void ActiveReport::Run() {
    mPages.Clear();
    try {
        int groupCounter = 0;
        Paginate(Produce(&groupCounter));
        ReportEnd();
    } catch (...) {
        ReportFailed();
        throw;
    }
}

ReportPrintResult ActiveReport::PrintReport(const std::string& title) {
    Run();
    const int last = LastPageToPrint > 0 ? std::min(LastPageToPrint, mPages.Count()) : mPages.Count();
    return PrintReportPages(mPages, title, last);
}

bool ActiveReport::ExportPDF(const std::string& fileName) {
    std::string reason = "The report has no pages.";
    if (mPages.Count() > 0) {
        PdfExport pdf;
        pdf.FileName = fileName;
        if (pdf.Export(mPages, &reason)) return true;
    }
    MsgBox("The PDF file could not be written: " + fileName + "\r\n" + reason, vbOKOnly | vbExclamation,
           "Export PDF");
    return false;
}

void ActiveReport::Paginate(std::vector<Block> blocks) {
    ReportSection* header = nullptr;
    ReportSection* footer = nullptr;
    for (const auto& s : mSections) {
        if (s->Kind == ReportSectionKind::PageHeader && !header) header = s.get();
        if (s->Kind == ReportSectionKind::PageFooter && !footer) footer = s.get();
    }
    const ReportPageSetup& ps = PageSetup;
    const double headerHeight = header && header->Visible ? header->Height : 0;
    const double footerHeight = footer && footer->Visible ? footer->Height : 0;
    const double bodyTop = ps.TopMargin + headerHeight;
    const double bodyBottom = ps.PaperHeight - ps.BottomMargin - footerHeight;

    std::map<int, std::size_t> lastOfGroup;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].group >= 0) lastOfGroup[blocks[i].group] = i;

    std::vector<ReportPage> pages;
    double y = bodyTop;
    int scratchGroups = 0;
    auto placeOp = [&](ReportPage& page, ReportDrawOp&& op, double top) {
        op.x1 += ps.LeftMargin, op.x2 += ps.LeftMargin;
        op.y1 += top, op.y2 += top;
        page.Ops.push_back(std::move(op));
    };
    // A block prints once, and its operations move to the page; a group's header prints again on each page
    // its group continues on, from copies.
    auto placeBlock = [&](ReportPage& page, Block& b, double top) {
        if (b.groupHeader) {
            for (const ReportDrawOp& op : b.ops) placeOp(page, ReportDrawOp(op), top);
        } else {
            for (ReportDrawOp& op : b.ops) placeOp(page, std::move(op), top);
            b.ops.clear();
        }
    };
    auto placeBand = [&](ReportPage& page, ReportSection* s, double top) {
        if (!s || !s->Visible) return;
        for (Block& b : FormatSection(*s, &scratchGroups, -1, false)) {
            placeBlock(page, b, top);
            top += b.height;
        }
    };
    auto newPage = [&] {
        // Pages of a report hold about as many operations as the one before: room for as many saves moving
        // them as a page grows.
        const std::size_t expected = pages.empty() ? 0 : pages.back().Ops.size();
        pages.emplace_back();
        pages.back().Ops.reserve(expected);
        placeBand(pages.back(), header, ps.TopMargin);
        y = bodyTop;
    };

    std::map<int, std::vector<Block*>> headersOf;
    bool pendingBreak = false;
    newPage();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Block& b = blocks[i];
        const bool startsHeader = b.groupHeader && (i == 0 || blocks[i - 1].group != b.group ||
                                                    !blocks[i - 1].groupHeader);
        if (b.groupHeader) {
            if (startsHeader) headersOf[b.group].clear();
            headersOf[b.group].push_back(&b);
        }
        // A break with nothing after it in its band applies to whatever prints next, so a report never
        // ends on an empty page.
        if (b.breakBefore && b.height == 0 && b.ops.empty()) {
            pendingBreak = true;
            continue;
        }
        // Blank room that does not fit ends the page instead of starting the next one with it.
        if (b.ops.empty() && !b.breakBefore && !pendingBreak && y + b.height > bodyBottom) {
            y = bodyBottom;
            continue;
        }
        bool breakHere = (b.breakBefore || pendingBreak || y + b.height > bodyBottom) && y > bodyTop;
        pendingBreak = false;
        if (!breakHere && startsHeader && b.keepTogether && y > bodyTop) {
            double extent = 0;
            for (std::size_t k = i; k <= lastOfGroup[b.group]; ++k) extent += blocks[k].height;
            breakHere = extent <= bodyBottom - bodyTop && y + extent > bodyBottom;
        }
        if (breakHere) {
            newPage();
            if (!b.groupHeader && b.group >= 0) {
                // A group that continues shows its header again.
                for (Block* h : headersOf[b.group]) {
                    placeBlock(pages.back(), *h, y);
                    y += h->height;
                }
            }
        }
        placeBlock(pages.back(), b, y);
        y += b.height;
    }

    const int count = static_cast<int>(pages.size());
    for (int n = 0; n < count; ++n) {
        ReportPage& page = pages[static_cast<std::size_t>(n)];
        placeBand(page, footer, ps.PaperHeight - ps.BottomMargin - footerHeight);
        // Page numbers are frozen now, so pages merged into another report keep their own.
        for (ReportDrawOp& op : page.Ops) {
            if (op.kind == ReportDrawOp::Kind::PageNumber) op.text = std::to_string(n + 1);
            if (op.kind == ReportDrawOp::Kind::PageCount) op.text = std::to_string(count);
            if (op.kind == ReportDrawOp::Kind::PageNumber || op.kind == ReportDrawOp::Kind::PageCount)
                op.kind = ReportDrawOp::Kind::Text;
        }
        mPages.Add(std::move(page));
    }
    mPages.Commit();
}

} // namespace platform
