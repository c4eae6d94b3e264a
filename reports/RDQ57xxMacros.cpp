/*
 * Lists the macros that have contents, skipping empty ones while it fetches. FetchData scans on
 * from mNext and counts what it lists in mListed; the section formatting then uses that count and
 * mNoneRow to decide what is shown, and evens out the cell heights of each row.
 */
#include "reports/RDQ57xxMacros.h"

#include <string>

#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {
// Macros are numbered from 0, so the last number is one less than the count.
constexpr std::int16_t kLastMacro = 255, kMacroCount = 256;
constexpr int kMacroRowHeight = 270;
} // namespace

RDQ57xxMacros::RDQ57xxMacros() {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddGridColumns(header, detail,
                   {{"Macro", "Macro", 90, 720}, {"Name", "Name", 810, 1890}, {"Command", "Command", 2700, 7920}}, kMacroRowHeight);
    auto& footer = AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 375);
    AddLayoutRow(footer, {platform::ReportControlKind::Label, "lblEmptyMacros", 0, 90, 10620, 270,
                          "Empty macros are not displayed.", ReportStyle::Note});
}

void RDQ57xxMacros::DataInitialize() {
    for (const char* f : {"Macro", "Name", "Command"}) AddField(f);
}

void RDQ57xxMacros::FetchData(bool& eof) {
    while (mNext <= kLastMacro) {
        // mNext moves on even for a skipped macro, so the next call resumes behind it. With only
        // macros 0 and 3 filled, the first call lists 0, the second passes 1 and 2 and lists 3,
        // and the third runs out.
        const std::string m = std::to_string(mNext++);
        const std::string contents = ReportText(DataSource, "Macro" + m + "Contents");
        if (contents.empty()) continue;
        SetField("Macro", m);
        SetField("Name", ReportText(DataSource, "Macro" + m + "Label"));
        SetField("Command", contents);
        ++mListed;
        eof = false;
        return;
    }
    // mNoneRowDone lets the unprinted record through once; without it an empty list would never
    // end.
    if (mListed == 0 && !mNoneRowDone) {
        mNoneRow = mNoneRowDone = true;
        eof = false;
    }
}

void RDQ57xxMacros::SectionFormat(platform::ReportSection& section) {
    if (section.Name == "Detail") Detail_BeforePrint(section);
    if (section.Name == "GroupFooter1") GroupFooter1_Format(section);
}

void RDQ57xxMacros::Detail_BeforePrint(platform::ReportSection& detail) {
    detail.Visible = !mNoneRow;
    // The boxed cells of a row line up however many lines the macro has.
    platform::ReportControl& command = *detail.Find("txtCommand");
    // Back to one line before measuring, as the control still has the height given to the previous
    // row.
    command.Height = kMacroRowHeight;
    // Adding 0.5 before the cast rounds to the nearest whole number: 539.6 becomes 540.
    const int height = static_cast<int>(GrownHeight(command) + 0.5);
    for (const char* box : {"txtMacro", "txtName", "txtCommand"}) detail.Find(box)->Height = height;
}

void RDQ57xxMacros::GroupFooter1_Format(platform::ReportSection& footer) {
    // The note disappears only when all 256 macros were listed.
    footer.Find("lblEmptyMacros")->Visible = mListed < kMacroCount;
}

} // namespace reports
