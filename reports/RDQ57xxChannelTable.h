#pragma once
// The channel tables of a six-model device's settings section: captions in a group header over one row per
// channel of a kind, each cell the text of one stored setting of that channel. A kind mask of 0 prints one
// row of device-wide settings instead (the signal generator).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "reports/RDQ57xxSubReport.h"
#include "reports/ReportValueText.h"

namespace reports {

// How a cell turns its stored setting into text.
enum class ChannelText {
    Title,     // the channel's title, no setting
    AsStored,
    OnOff,
    Enum,      // the column's texts by value; none matching prints nothing
    Choice,    // the value read as a Boolean: the column's text for 1 (true) or for 0 (false)
    MicLine,   // 0 "Line", any other number "Mic"
    OrbMode,   // "-" on a channel without the setting, else On/Off
    Tenths,    // the stored number divided by 10
};

struct ChannelColumn {
    const char* Caption;
    const char* Field;
    int Left, Width;
    const char* Setting;  // the key after the channel's prefix and title
    ChannelText Text;
    std::vector<ReportEnumEntry> Texts = {};
};

class RDQ57xxChannelTable : public RDQ57xxSubReport {
public:
    struct Table {
        std::int32_t KindMask;      // 0: one row of device-wide settings
        const char* Prefix;         // "Input" or "Output"
        std::vector<std::int32_t> NoOrbModeKinds;  // a channel of any of these kinds prints "-" as its ORB mode
        int HeaderHeight, CaptionTop;
        std::vector<const char*> Fields;  // in the order they are added
        std::vector<ChannelColumn> Columns;
    };

protected:
    explicit RDQ57xxChannelTable(Table table);

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;

    platform::ReportSection& Header() { return Section("GroupHeader1"); }

private:
    vb::Variant CellText(const ChannelColumn& column, const CSignal* channel) const;

    Table mTable;
    std::shared_ptr<CSignals::SignalCollection> mChannels;
    std::int16_t mRow = 0;
};

} // namespace reports
