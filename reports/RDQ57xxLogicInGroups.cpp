/*
 * Lists, for each usable logic group, one row per pin combination with the command it activates.
 * TakeNextGroup finds a group and collects its pins; FetchData then counts mValue through the
 * patterns, and after the last one releases the group and moves on. If no group selects a pin, a
 * single row is delivered with its Detail band hidden, so that the footer can print its note.
 */
#include "reports/RDQ57xxLogicInGroups.h"

#include <cmath>

#include "platform/runtime/VBError.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {
constexpr std::int16_t kLastLogicGroup = 3, kGroupLogicInputs = 24;
// The device runs one command per combination of at most this many pins.
constexpr std::int16_t kMostGroupPins = 5;
} // namespace

RDQ57xxLogicInGroups::RDQ57xxLogicInGroups() {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    header.GroupField = "Group";
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddGridColumns(header, detail,
                   {{"Group", "Group", 90, 990},
                    {"Label", "Label", 1080, 1890},
                    {"Pins Used", "PinsUsed", 2970, 1890},
                    {"PinPattern", "PinPattern", 4860, 1260},
                    {"Activated Command", "ActivatedCommand", 6120, 4500}},
                   270);
    auto& footer = AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 630);
    AddLayoutRow(footer, {platform::ReportControlKind::Label, "lblNoGroups", 90, 90, 10530, 270,
                          "No groups are defined.", ReportStyle::Note});
}

// Digits are found from the last to the first and put in front: 6 in base 2 gives 0, then 1, then
// 1, so "110". The sign is dropped, and a base without enough digit characters gives an empty
// text.
std::string RDQ57xxLogicInGroups::ConvertDecToBaseN(double number, std::uint8_t base) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (base < 2 || base > 36) return {};
    // A number without an end would never run out of digits.
    if (!std::isfinite(number)) vb::Raise(6, "ConvertDecToBaseN");
    double x = std::fabs(number);
    std::string digits;
    // The test comes last so that 0 still yields the digit "0".
    do {
        const double rest = x - std::floor(x / base) * base;
        digits.insert(digits.begin(), kDigits[static_cast<int>(rest)]);
        x = std::floor(x / base);
    } while (x > 0);
    return digits;
}

void RDQ57xxLogicInGroups::DataInitialize() {
    for (const char* f : {"Group", "Label", "PinsUsed", "PinPattern", "ActivatedCommand"}) AddField(f);
    mAnyGroup = false;
}

// Moves on to the next group that selects pins; false when none is left.
bool RDQ57xxLogicInGroups::TakeNextGroup() {
    // A successful return leaves mGroup on the group found; FetchData advances it once that
    // group's rows are done.
    for (; mGroup <= kLastLogicGroup; ++mGroup) {
        const std::string select = ReportText(DataSource, "LogicGroup" + std::to_string(mGroup) + "Select");
        mPins = 0;
        mPinsText.clear();
        for (int p = 1; p <= kGroupLogicInputs; ++p) {
            // Position p of the text stands for pin p, and a text shorter than 24 leaves the
            // remaining pins unselected. "101" gives two pins and the text "1, 3".
            if (static_cast<std::size_t>(p) > select.size() || select[p - 1] != '1') continue;
            // Set even if the group is then left out for having too many pins, so the note about
            // no groups stays hidden in that case.
            mAnyGroup = true;
            mPinsText += (mPins == 0 ? "" : ", ") + std::to_string(p);
            ++mPins;
        }
        // A group of more pins than the device can combine is left out; the groups after it still print.
        if (mPins >= 1 && mPins <= kMostGroupPins) return true;
    }
    return false;
}

void RDQ57xxLogicInGroups::FetchData(bool& eof) {
    // Searches only between groups; while a group's patterns are being counted, mTaken keeps it.
    if (mValue == 0 && !mTaken) mTaken = TakeNextGroup();
    if (!mTaken) {
        if (!mAnyGroup && !mNoneRowDone) {
            // mNoneRowDone lets this row through once; the next call leaves eof alone and the
            // report ends.
            mNoneRow = mNoneRowDone = true;
            eof = false;
        }
        return;
    }
    const std::string g = std::to_string(mGroup);
    std::string pattern = ConvertDecToBaseN(mValue, 2);
    // Leading zeros bring the pattern to one digit per pin: value 1 with three pins becomes "001".
    if (pattern.size() < static_cast<std::size_t>(mPins)) pattern.insert(0, mPins - pattern.size(), '0');
    SetField("Group", g);
    SetField("Label", ReportText(DataSource, "LogicGroup" + g + "Label"));
    SetField("PinsUsed", mPinsText);
    SetField("PinPattern", pattern);
    SetField("ActivatedCommand",
             ReportText(DataSource, "LogicGroup" + g + "Value" + std::to_string(mValue) + "Command"));
    // With three pins the last pattern is (1 << 3) - 1 = 7, or "111". The value must return to 0
    // before the next group is sought.
    if (mValue == (1 << mPins) - 1) {
        mValue = 0;
        mTaken = false;
        ++mGroup;
    } else {
        ++mValue;
    }
    eof = false;
}

void RDQ57xxLogicInGroups::SectionFormat(platform::ReportSection& section) {
    // Set on both outcomes, so Detail is hidden for the empty row alone.
    if (section.Name == "Detail") section.Visible = !mNoneRow;
    if (section.Name == "GroupFooter1") GroupFooter1_Format(section);
}

void RDQ57xxLogicInGroups::GroupFooter1_Format(platform::ReportSection& footer) {
    footer.Find("lblNoGroups")->Visible = !mAnyGroup;
}

} // namespace reports
