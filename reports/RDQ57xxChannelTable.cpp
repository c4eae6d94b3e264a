/*
 * Prints a table described entirely by the Table value given to the constructor: its columns,
 * fields, channel kinds and key prefix. ReportStart fetches the matching channels, FetchData steps
 * through them, and CellText turns a stored setting into text. With a kind mask of 0 no channels
 * are involved and one row is written.
 */
#include "reports/RDQ57xxChannelTable.h"

#include "devicefamily/IDQ57xx.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"

namespace reports {

RDQ57xxChannelTable::RDQ57xxChannelTable(Table table) : mTable(std::move(table)) {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", mTable.HeaderHeight);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    ReportGridLook look;
    look.CaptionTop = mTable.CaptionTop;
    for (const ChannelColumn& c : mTable.Columns)
        AddGridColumns(header, detail, {{c.Caption, c.Field, c.Left, c.Width}}, 270, look);
}

void RDQ57xxChannelTable::DataInitialize() {
    for (const char* f : mTable.Fields) AddField(f);
}

void RDQ57xxChannelTable::ReportStart() {
    // Without a device the list stays null, and FetchData then prints no rows.
    if (mTable.KindMask != 0) mChannels = Device ? Device->Signals(mTable.KindMask) : nullptr;
}

vb::Variant RDQ57xxChannelTable::CellText(const ChannelColumn& column, const CSignal* channel) const {
    if (column.Text == ChannelText::Title) return channel ? channel->Title() : std::string();
    // A channel titled 3 with the prefix "Input" and the setting "Gain" reads Input3Gain; without
    // a channel the setting alone is the key.
    const std::string key =
        channel ? std::string(mTable.Prefix) + channel->Title() + column.Setting : std::string(column.Setting);
    const vb::Variant stored = ReportValue(DataSource, key);
    switch (column.Text) {
    case ChannelText::AsStored: return AsStoredValue(stored);
    case ChannelText::OnOff: return OnOffText(stored);
    case ChannelText::Enum: return EnumText(stored, column.Texts);
    case ChannelText::Choice: {
        const std::optional<bool> on = StoredBoolean(stored);
        // The Boolean is turned into exactly 1 or 0 before the lookup, so the column's texts need
        // entries for those two values.
        return on ? EnumText(vb::Variant(*on ? 1.0 : 0.0), column.Texts) : std::string();
    }
    case ChannelText::MicLine: {
        const std::optional<double> mic = StoredNumber(stored);
        return !mic ? "" : *mic == 0 ? "Line" : "Mic";
    }
    case ChannelText::OrbMode: {
        for (std::int32_t kind : mTable.NoOrbModeKinds)
            if (channel && channel->IsType(kind)) return "-";
        return OnOffText(stored);
    }
    case ChannelText::Tenths: {
        const std::optional<double> n = StoredNumber(stored);
        // A stored 25 prints as 2.5.
        return n ? vb::Variant(*n / 10) : vb::Variant(std::string());
    }
    case ChannelText::Title: break;
    }
    return {};
}

void RDQ57xxChannelTable::FetchData(bool& eof) {
    const CSignal* channel = nullptr;
    if (mTable.KindMask == 0) {
        if (mRow >= 1) return;
    } else {
        if (!mChannels || mRow >= mChannels->Count()) return;
        // Item counts from 1 while mRow starts at 0.
        channel = mChannels->Item(mRow + 1).get();
    }
    ++mRow;
    // Every cell is written, an unknown value as the empty text, so no cell keeps the previous row's.
    for (const ChannelColumn& c : mTable.Columns) SetField(c.Field, CellText(c, channel));
    eof = false;
}

} // namespace reports
