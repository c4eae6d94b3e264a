#pragma once
// The twin filter pages of a six-model device, "Input Filters" and "Output Filters": the five bands of one
// channel at a time, each showing the knobs of its type and, on request, its response graphs (the band
// alone, the enabled bands together, and their phase or group delay); a chooser and a bypass button per
// channel; the channel's filter enable, the safety mute, and the copy of the first microphone or line
// channel's filters to the others of its group.
//
// Edits reach the device document through the page's value operations, and only from the user's own
// operations: the knobs, switches and lamps also raise their events when a binding, a limit or the page's
// code sets them, and those events commit nothing. A band is laid out and redrawn again whenever one of its
// controls changes, whoever changed it (a device reply, a download, a copy into the shown channel), once per
// band per turn of the event loop.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/CDataSource.h"
#include "framework/CSignals.h"
#include "pages/filterresponse/DQ57xxFilterResponse.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"

class KIRVButton;
class KIRVKnob;
class KIRVSwitchSlider;
namespace platform {
class CommandButton;
class Frame;
class Label;
class PictureBox;
class ResponseChart;
class iSwitchLedX;
} // namespace platform

class DQ57xxFilterPage : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr double kNarrowBand = 1515;
    static constexpr double kWideBand = 6228;
    static constexpr double kLeastWidth = 12480;
    static constexpr double kDesignedHeight = 7560;

    // What tells the two pages apart.
    struct Kind {
        std::string Prefix;                                    // "Input" or "Output"
        std::int32_t MicMask, LineMask, TelephoneMask, OLMask; // OLMask 0 on the input page
        double LeastChooserWidth;                              // 1725 or 1860
        std::string ChooserFrameName, ChooserFrameCaption, HeadingName;
    };

    explicit DQ57xxFilterPage(Kind kind);
    ~DQ57xxFilterPage() override;

    // Clears the bindings; the page switches nothing of the device's off.
    void Destroy() override;

    struct Band {
        platform::Frame* filterinputframes = nullptr;
        platform::Label* TypeLabel = nullptr;
        KIRVSwitchSlider* FilterType = nullptr;
        KIRVButton* FilterEnable = nullptr;
        KIRVButton* ShowGraph = nullptr;
        platform::PictureBox* GainFrame = nullptr;
        KIRVKnob* FilterGainKnob = nullptr;
        platform::PictureBox* SlopeFrame = nullptr;
        KIRVKnob* FilterSlopeKnob = nullptr;
        KIRVSwitchSlider* FilterSlopeSwitch = nullptr;
        platform::PictureBox* CutoffFrame = nullptr;
        KIRVKnob* FilterCutKnob = nullptr;
        platform::PictureBox* BandwidthFrame = nullptr;
        KIRVKnob* FilterBandKnob = nullptr;
        platform::Label* GraphCurrentLabel = nullptr;
        platform::ResponseChart* GraphCurrent = nullptr;
        platform::Label* GraphCombinedLabel = nullptr;
        platform::ResponseChart* GraphCombined = nullptr;
        platform::Label* GraphPhaseLabel = nullptr;
        platform::ResponseChart* GraphPhase = nullptr;
        KIRVSwitchSlider* GraphType = nullptr;
        KIRVSwitchSlider* GraphCombine = nullptr;
    };
    std::array<Band, filterresponse::DQ57xxFilterResponse::BandCount> Bands;
    std::vector<platform::iSwitchLedX*> FilterInputChoose;
    std::vector<KIRVButton*> FiltersBypass;
    platform::Frame* ChooserFrame;
    platform::Frame* FilterBypassFrame;
    KIRVButton* FiltersEnable;
    KIRVButton* GlobalMute;
    platform::CommandButton* MicFilterCopy;
    platform::CommandButton* LineFilterCopy;
    platform::Label* Heading;

    const std::vector<CSignals::SignalRef>& Channels() const { return mChannels; }
    std::int16_t CurrentChannel() const { return mCurrentChannel; }
    const filterresponse::DQ57xxFilterResponse& Response() const { return mResponse; }
    double DesignedWidth() const { return mDesignedWidth; }
    double DesignedHeight() const { return mDesignedHeight; }

    // The page's own operations.
    void BindChannel();
    void RefreshFilterGraph(std::int16_t band);

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void FreezeMeters(bool) override {}

private:
    void BuildTopStrip();
    void BuildBand(int k);
    void Form_Load();
    void Bind(QObject* control, const std::string& property, const std::string& key);
    void LayOutBand(int k);
    void SetSlopeLimit(int k);
    void CommitShownSlope(int k);
    void ChooseChannel(int i);
    void PlaceBandFrames(bool showSwitches);
    void Copy(bool microphones);
    bool EnableOf(int n);
    filterresponse::BandSettings SettingsOf(int k) const;
    std::string Key(const std::string& title, const std::string& suffix) const;
    std::string BandKey(int k, const std::string& suffix) const;

    void PlotBandMagnitude(int b);
    void PlotCombinedMagnitude(int k);
    void PlotPhaseOrDelay(int k);

    // A band control changed, by whatever cause: lay the band out and redraw it on the next turn.
    void BandChanged(int k);
    void RedrawChangedBands();
    void AttributeChanged(const std::string& name);

    // Handlers.
    void FilterInputChoose_Click(int j);
    void FilterType_Change(int k);
    void BandKnob_Scroll(int k, KIRVKnob* Band::*knob);
    void BandKnob_Change(int k, KIRVKnob* Band::*knob);
    void FilterSlopeSwitch_Change(int k);
    void FilterEnable_Click(int k);
    void ShowGraph_Click(int k);
    void GraphType_Change(int k);
    void GraphCombine_Change(int k);

    Kind mKind;
    std::vector<CSignals::SignalRef> mMics, mLines, mTelephones, mOLs, mChannels;
    std::int16_t mCurrentChannel = 1;
    bool mChoosing = false;
    bool mGraphLayoutBusy = false;
    std::int32_t mUserMode = 2;
    double mDesignedWidth = 0, mDesignedHeight = 0;
    filterresponse::DQ57xxFilterResponse mResponse;
    std::array<bool, filterresponse::DQ57xxFilterResponse::BandCount> mBandDirty{};
    bool mRedrawPosted = false;
    // The device document's attribute changes: a band of the shown channel follows its own.
    decltype(CDataSource::ParameterChanged)::Scoped mAttributeChanges;
    bool mBandsReady = false;
};
