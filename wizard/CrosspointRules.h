#pragma once
// The matrix row of one input of a new device, decided output by output by an ordered table of rules: the
// first rule whose condition holds gives the crosspoint's gain, mute and gate; an output no rule takes is
// cleared (gain 0, muted, no gate). Both project generators build their routing procedures from these tables;
// where the zone routing differs it brings tables of its own, and the rest it takes from here unchanged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IDocument.h"

class CDeviceSpec;
class CInputSpec;
class COutputSpec;

namespace crosspoints {

struct Route {
    std::int16_t Gain = 0;
    bool Mute = true;
    bool Gate = false;
};
inline constexpr Route kCleared{0, true, false};
inline constexpr Route kPass0{0, false, false};
inline constexpr Route kPassMinus3{-3, false, false};
inline constexpr Route kGated{0, false, true};  // a microphone's open crosspoint
inline constexpr Route kReinforcementReady{-15, true, false};

// One output of the device as the rules see it: its title and the design's signal on it (none for an internal
// output or a free channel).
struct Output {
    const std::string& Title;
    const std::shared_ptr<COutputSpec>& Spec;
    bool Absent() const { return !Spec; }
    bool Is(const char* title) const { return Title == title; }
    bool ClassIn(std::initializer_list<int> classes) const;
    bool ChannelIs(int channel) const;
    bool Stereo() const { return ChannelIs(1) || ChannelIs(2); }
};

struct Rule {
    std::function<bool(const Output&)> When;
    std::function<Route(const Output&)> Then;
};
using Rules = std::vector<Rule>;

Rule Fixed(std::function<bool(const Output&)> when, Route route);

// The input whose row is written, and what its closing step needs.
struct Row {
    const DocumentRef& Device;
    CDeviceSpec& Spec;
    const std::string& Channel;
    const CInputSpec* Input = nullptr;
    bool RouteStereoSeparately = false;
};

// Gain and mute (and the gate, for microphones) of every matrix output of the device, in the model's order.
// Nothing without the device's family engine and attribute store.
void WriteRow(const Row& row, const Rules& rules, bool withGate);

// The closing steps.
void SetEchoCancelling(const Row& row);
// Links the automatic gain of the line-input pair "A"/"B" or "C"/"D" when the input and its stereo partner sit
// there.
void LinkStereoAGC(const Row& row);

// The tables of the standard routing. side is 1 for left, 2 for right.
Rules MicRules(const CInputSpec& input, bool rss);
Rules FreeMicRules();
Rules MonoLineRules(bool rss);
Rules StereoLineRules(int side, bool rss);
// The codec and the phone share one rule set, apart in their own classes and own submix.
Rules MonoCodecRules(const CInputSpec& input, bool rss);
Rules PhoneRules(const CInputSpec& input, bool rss);
Rules StereoCodecRules(const CInputSpec& input, int side, bool rss);
// "PM0" and "XM0".
Rules PhonesOrMonoSubMixRules(bool rss);
Rules MicsSubMixRules();
Rules StereoSubMixRules(int side, bool rss);

// The standard procedures that the zone routing uses as they are.
void SetStereoLineLeftCrosspoints(const Row& row);
void SetStereoLineRightCrosspoints(const Row& row);
void SetStereoCodecLeftCrosspoints(const Row& row);
void SetStereoCodecRightCrosspoints(const Row& row);
void SetPhoneCrosspoints(const Row& row);
void SetPhonesSubMixCrosspoints(const Row& row);
void SetMicsSubMixCrosspoints(const Row& row);
void SetStereoLeftSubMixCrosspoints(const Row& row);
void SetStereoRightSubMixCrosspoints(const Row& row);

// The row of an input that is no microphone: a line, codec or telephone input. The two generators route them
// alike but for a mono line and a mono codec, whose tables each generator names; other classes get no row.
struct MonoTables {
    Rules (*Line)(bool rss);
    Rules (*Codec)(const CInputSpec& input, bool rss);
};
void SetLineCodecOrPhoneCrosspoints(const Row& row, const MonoTables& mono);

}  // namespace crosspoints
