#pragma once
// The report engine: a layout of sections and controls in twips fed with unbound data by the report's own
// event procedures, laid out on Letter pages.
//
// Run order: DataInitialize, ReportStart, FetchData until a call leaves the end-of-data flag set (the engine
// sets it before each call), ReportEnd after the last page.

#include <memory>
#include <string>
#include <vector>

#include "platform/report/ReportPage.h"
#include "platform/report/ReportPrint.h"
#include "platform/runtime/Variant.h"

namespace platform {

class ActiveReport;

enum class ReportControlKind { Label, TextBox, Line, Picture, SubReport, PageBreak, PageNumber, PageCount };
enum class ReportSectionKind { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };

// Border line styles of the original engine that the layouts use.
inline constexpr int kReportBorderNone = 0;
inline constexpr int kReportBorderThin = 1;
inline constexpr int kReportBorderThick = 7;

class ReportControl {
public:
    ReportControl(ReportControlKind kind, std::string name) : Kind(kind), Name(std::move(name)) {}

    ReportControlKind Kind;
    std::string Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // a line runs from (Left, Top) to (Left + Width, Top + Height)
    bool Visible = true;
    std::string Caption;    // label text
    std::string DataField;  // text box: the field it prints
    ReportFont Font;
    std::uint32_t ForeColor = 0x000000;
    std::uint32_t BackColor = 0xFFFFFF;
    int BackStyle = 0;  // 0 transparent, 1 filled with BackColor
    int Alignment = 0;  // 0 left, 1 right, 2 centre
    int VerticalAlignment = 0;  // 0 top, 1 middle, 2 bottom
    // Tenths of a degree. Pages draw every text level, the one angle the layouts use.
    int Angle = 0;
    bool MultiLine = true;  // false: line breaks in the text print as blanks, on one line
    int BorderLeft = kReportBorderNone, BorderTop = kReportBorderNone;
    int BorderRight = kReportBorderNone, BorderBottom = kReportBorderNone;
    bool CanGrow = true;                  // labels and text boxes grow to their wrapped text
    bool CanShrink = false;               // ... and shrink to it (an empty one to nothing)
    int LineWeight = 15;                  // twips, lines only
    std::shared_ptr<ActiveReport> object; // sub-report
    std::string Picture;                  // picture: an SVG or image file, relative to the program folder
};

class ReportSection {
public:
    ReportSection(ReportSectionKind kind, std::string name, int height)
        : Kind(kind), Name(std::move(name)), Height(height) {}

    ReportSectionKind Kind;
    std::string Name;
    int Height;
    bool Visible = true;
    std::string GroupField;  // group header: a new group starts when this field's text changes
    bool KeepTogether = true;  // group header: the group stays on one page when it fits one

    ReportControl* Find(const std::string& name) const;  // case-insensitive; nullptr when absent
    ReportControl& Add(ReportControlKind kind, const std::string& name);
    // A control added at run time by the engine's class name: "DDActiveReports.Label" or
    // "DDActiveReports.Field" (a text box), in any case; any other class raises 5.
    ReportControl& Add(const std::string& className, const std::string& name);
    // Raises 5 when no control has that name.
    void Remove(const std::string& name);
    const std::vector<std::unique_ptr<ReportControl>>& Controls() const { return mControls; }

private:
    std::vector<std::unique_ptr<ReportControl>> mControls;
};

struct ReportPageSetup {
    int PaperWidth = 12240, PaperHeight = 15840;  // Letter
    int LeftMargin = 720, RightMargin = 720, TopMargin = 500, BottomMargin = 525;
};

class ActiveReport : public vb::CObject {
public:
    ActiveReport();
    ~ActiveReport() override;

    // Fields, by name (case-insensitive). Reading a field that was never added gives Empty.
    void AddField(const std::string& name);
    void SetField(const std::string& name, const vb::Variant& value);  // raises 5 for a field not added
    vb::Variant Field(const std::string& name) const;

    ReportSection& AddSection(ReportSectionKind kind, const std::string& name, int height);
    ReportSection& Section(const std::string& name);  // raises 9 when absent
    const std::vector<std::unique_ptr<ReportSection>>& Sections() const { return mSections; }

    ReportPageSetup PageSetup;

    // The height a label or text box takes with its present text: its own, or more where it grows.
    double GrownHeight(const ReportControl& control) const;

    // Runs the report (dropping the pages of an earlier run); every page exists on return.
    void Run();
    // Writes the present pages to a PDF file of exactly that name. A file that cannot be written is said so
    // in a message box, and false returned; an old file of that name stays as it was.
    bool ExportPDF(const std::string& fileName);
    // Runs the report and prints its pages through the print prompt, up to the last page to print.
    ReportPrintResult PrintReport(const std::string& title);
    // The printer's last page to print: 0 prints every page; a report that appends pages after its run
    // sets it to the new count.
    int LastPageToPrint = 0;
    ReportPages& Pages() { return mPages; }
    const ReportPages& Pages() const { return mPages; }

protected:
    virtual void DataInitialize() {}
    virtual void ReportStart() {}
    virtual void FetchData(bool& eof) { (void)eof; }
    virtual void ReportEnd() {}
    // Called when a step of a run raised, before the error leaves Run; ReportEnd is not called then.
    virtual void ReportFailed() {}
    // Called before a section is laid out for the current record; it may change its controls.
    virtual void SectionFormat(ReportSection& section) { (void)section; }

public:
    // Used by the engine when this report fills a sub-report control: the blocks of its bands, no pages.
    struct Block;
    std::vector<Block> RunAsSubReport(int* groupCounter);

private:
    std::vector<Block> FormatSection(ReportSection& section, int* groupCounter, int groupId, bool groupHeader);
    std::vector<Block> Produce(int* groupCounter);
    void Paginate(std::vector<Block> blocks);

    struct FieldEntry {
        std::string name;
        vb::Variant value;
    };
    std::vector<FieldEntry> mFields;
    std::vector<std::unique_ptr<ReportSection>> mSections;
    ReportPages mPages;
};

// A piece of a band as placed by the engine: a height and drawing operations relative to its top.
struct ActiveReport::Block {
    double height = 0;
    std::vector<ReportDrawOp> ops;
    bool breakBefore = false;
    int group = -1;          // the innermost group the block belongs to
    bool groupHeader = false;
    bool keepTogether = false;
};

} // namespace platform
