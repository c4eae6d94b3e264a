#pragma once
// The "DQ Bus" page of a six-model device: one crosspoint grid per bus (P, W, X, Y, Z) routing its eight bus
// channels into the device's bus mix signals, a name box over every channel and beside every mix, the bus
// reference this unit exports and the unit that exports one, the safety mute and the hide-muted option.
// The grids are stacked P to Z; a click on a crosspoint, a channel, a mix or a selection opens the
// crosspoint dialog for it.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/CSignals.h"
#include "pages/routing/DQ57xxRoutingPage.h"
#include "pages/signalpath/DQ57xxNameFields.h"

class KIRVButton;
class KIRVCheckBox;
class KIRVGrid;
class KIRVSwitchSlider;
namespace platform {
class Frame;
class Label;
class RichTextBox;
} // namespace platform

class FDQ57xxBus : public DQ57xxRoutingPage {
    Q_OBJECT

public:
    static constexpr int kBuses = 5;
    static constexpr double kMinimumHeight = 10785;

    FDQ57xxBus();
    ~FDQ57xxBus() override;

    std::vector<KIRVGrid*> BusGrid;
    std::vector<platform::RichTextBox*> InputName;   // 40 bus channels
    std::vector<platform::RichTextBox*> OutputName;  // 14 bus mix signals
    std::vector<platform::Label*> BusHeading;
    platform::Frame* ReferenceFrame;
    KIRVSwitchSlider* ReferenceSwitch;
    platform::Label* lbRefExport;
    KIRVButton* GlobalMute;
    KIRVCheckBox* HideMutedCrosspoints;
    std::vector<platform::Label*> lblLegend;

    int DeviceID() const { return mDeviceID; }

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

protected:
    void ApplyUserMode(std::int32_t mode) override;

private:
    std::vector<CSignals::SignalRef> List(std::int32_t mask, const std::string& group = {}) const;
    void Form_Load();
    void BuildGrid(int bus, const std::string& letter, bool telephone, bool microphones);
    void ArrangeNameBoxes(const std::vector<CSignals::SignalRef>& channels,
                          const std::vector<CSignals::SignalRef>& mixes);
    int BusOf(const std::string& letter) const;
    void HideMutedCrosspoints_Change();
    void Grid_CellClick(const std::string& rowName, const std::string& colName, const std::string& name);
    void Grid_Lines(bool column, const std::string& header, const std::vector<std::string>& names,
                    const std::vector<bool>& enabled);
    void Grid_MultiCellClick(const std::vector<std::string>& names, const std::vector<bool>& enabled);

    std::vector<std::string> mBusLetters;
    int mDeviceID = 0;
    DQ57xxNameFields mNames;
};
