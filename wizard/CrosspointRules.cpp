/*
 * Decides how one input or sub-mix row feeds the outputs of a device's matrix, and stores the
 * result. Builders turn the kind of source, its stereo side and the RSS setting into an ordered
 * list of rules, each pairing a test on an output with a route. WriteRow gives an output the route
 * of the first rule that matches and clears it when none does, so exceptions must stand ahead of
 * general rules. Outputs without a spec are told apart by title, those with one by class and
 * channel.
 */
#include "wizard/CrosspointRules.h"

#include <algorithm>

#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/GenerationSupport.h"

namespace crosspoints {

namespace {

constexpr std::int32_t kMatrixOutputs = 512;

using When = std::function<bool(const Output&)>;

// The test keeps the pointer, not a copy, so the title must outlive the rule, as a string literal
// does.
When Absent(const char* title) {
    return [title](const Output& o) { return o.Absent() && o.Is(title); };
}
When AbsentOneOf(std::vector<std::string> titles) {
    return [titles](const Output& o) {
        return o.Absent() && std::find(titles.begin(), titles.end(), o.Title) != titles.end();
    };
}
When OfClass(std::initializer_list<int> classes) {
    // Copied because the array behind an initializer_list is gone by the time the rule runs.
    std::vector<int> list(classes);
    return [list](const Output& o) {
        return !o.Absent() && std::find(list.begin(), list.end(), o.Spec->SignalClass) != list.end();
    };
}
When OnChannel(int channel) {
    return [channel](const Output& o) { return o.ChannelIs(channel); };
}
When OnStereoSide() {
    return [](const Output& o) { return o.Stereo(); };
}
When And(When a, When b) {
    return [a, b](const Output& o) { return a(o) && b(o); };
}
// Makes a setting usable inside And. When it is false, the combined rule never matches and the
// output falls through to the next one.
When Always(bool on) {
    return [on](const Output&) { return on; };
}

// "pass -3 on a stereo output, unless RSS keeps it off the amplifiers of these classes".
void AddStereoSideToMono(Rules& rules, bool rss, std::initializer_list<int> keptOff) {
    // With RSS and {7}, a stereo output of class 7 is cleared and one of class 4 passes at -3;
    // without RSS both pass. In reverse order the clearing rule would never be reached.
    rules.push_back(Fixed(And(OnStereoSide(), And(Always(rss), OfClass(keptOff))), kCleared));
    rules.push_back(Fixed(OnStereoSide(), kPassMinus3));
}

// "pass -3 on a mono output, unless RSS keeps it off the amplifiers of these classes".
void AddMonoToStereoSide(Rules& rules, bool rss, std::initializer_list<int> keptOff) {
    rules.push_back(Fixed(And(OnChannel(0), And(Always(rss), OfClass(keptOff))), kCleared));
    rules.push_back(Fixed(OnChannel(0), kPassMinus3));
}

const char* SideBus(int side) { return side == 1 ? "Y" : "Z"; }

// Clears the mono output whose complementKey names this input, so a source is not sent back to its
// own counterpart. For input K, a class 3 output paired with K is cleared under own classes {3,
// 9}, while one paired with J passes at 0.
Rules OwnReturnRules(const CInputSpec& input, bool rss, std::initializer_list<int> own, const char* ownSubMix) {
    const std::string key = input.Key();
    std::vector<int> classes(own);
    Rules rules;
    rules.push_back(Fixed(AbsentOneOf({ownSubMix, "R1"}), kPass0));
    rules.push_back(Fixed(
        [classes, key](const Output& o) {
            // ChannelIs is false without a spec, so it has to come before the terms that
            // dereference Spec.
            return o.ChannelIs(0) && std::find(classes.begin(), classes.end(), o.Spec->SignalClass) != classes.end() &&
                   o.Spec->complementKey == key;
        },
        kCleared));
    rules.push_back(Fixed(OnChannel(0), kPass0));
    AddStereoSideToMono(rules, rss, {7});
    return rules;
}

}  // namespace

bool Output::ClassIn(std::initializer_list<int> classes) const {
    return Spec && std::find(classes.begin(), classes.end(), Spec->SignalClass) != classes.end();
}

// An output without a spec is on no channel, not on channel 0, so the mono rules pass it by.
bool Output::ChannelIs(int channel) const { return Spec && Spec->Channel == channel; }

Rule Fixed(std::function<bool(const Output&)> when, Route route) {
    return Rule{std::move(when), [route](const Output&) { return route; }};
}

// Writes Gain and Mute for unmatched outputs too, so no earlier route survives in the row. Channel
// "1" and title "W" give the keys Matrix1WGain and Matrix1WMute. Without withGate, a stored Gate
// value stays as it was.
void WriteRow(const Row& row, const Rules& rules, bool withGate) {
    auto* engine = generation::EngineOf(row.Device);
    auto* store = generation::StoreOf(row.Device);
    if (!engine || !store) return;
    const auto outputs = engine->Signals(kMatrixOutputs);
    for (const auto& signal : outputs->Items()) {
        const std::string& title = signal->Title();
        const auto spec = row.Spec.FindOutputSpec(title);
        const Output output{title, spec};
        Route route = kCleared;
        for (const Rule& rule : rules) {
            if (rule.When(output)) {
                route = rule.Then(output);
                break;
            }
        }
        const std::string key = "Matrix" + row.Channel + title;
        store->SetDeviceValue(key + "Gain", generation::Int(route.Gain));
        store->SetDeviceValue(key + "Mute", route.Mute);
        if (withGate) store->SetDeviceValue(key + "Gate", route.Gate);
    }
}

void SetEchoCancelling(const Row& row) {
    if (auto* store = generation::StoreOf(row.Device)) store->SetDeviceValue("Input" + row.Channel + "AEC", true);
}

// Finds the other half of the pair through stereoKey. Both halves need their MappedSignalName
// before this call, or no link is set.
void LinkStereoAGC(const Row& row) {
    if (!row.Input) return;
    auto* store = generation::StoreOf(row.Device);
    if (!store) return;
    const auto list = row.Spec.FindInputCollectionByKey(row.Input->stereoKey);
    if (!list) return;
    std::shared_ptr<CInputSpec> partner;
    for (const auto& slot : list->Items()) {
        const auto signal = generation::SignalOf<CInputSpec>(*slot);
        if (signal && signal->Key() == row.Input->stereoKey) {
            partner = signal;
            break;
        }
    }
    if (!partner) return;
    const std::string a = row.Input->MappedSignalName, b = partner->MappedSignalName;
    // Either order counts: B with A links like A with B. A pair across the two groups, such as B
    // and C, links nothing.
    auto pair = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair("A", "B"))
        store->SetDeviceValue("LinkABLAGC", true);
    else if (pair("C", "D"))
        store->SetDeviceValue("LinkCDLAGC", true);
}

Rules MicRules(const CInputSpec& input, bool rss) {
    const bool reinforced = input.IsClass(2) || input.IsType(2004);
    return {
        Fixed(Absent("W"), kGated),
        Fixed(OfClass({4, 3, 9, 6, 5}), kGated),
        Fixed([reinforced, rss](const Output& o) {
            // With RSS, a reinforced microphone reaches classes 7 and 8 only on channel 0; their
            // stereo outputs match no rule and are cleared.
            return o.ClassIn({7, 8}) && reinforced && (!rss || o.ChannelIs(0));
        }, kReinforcementReady),
    };
}

Rules FreeMicRules() { return {Fixed(Absent("W"), kGated)}; }

Rules MonoLineRules(bool rss) {
    Rules rules{Fixed(AbsentOneOf({"X", "R1"}), kPass0), Fixed(OnChannel(0), kPass0)};
    AddStereoSideToMono(rules, rss, {7});
    return rules;
}

// For side 1, Y and channel 1 pass at 0, and channel 2 matches nothing, which keeps left out of
// right. R1 and mono outputs get -3 because both sides meet there.
Rules StereoLineRules(int side, bool rss) {
    Rules rules{Fixed(Absent(SideBus(side)), kPass0), Fixed(Absent("R1"), kPassMinus3)};
    AddMonoToStereoSide(rules, rss, {7, 8});
    rules.push_back(Fixed(OnChannel(side), kPass0));
    return rules;
}

Rules MonoCodecRules(const CInputSpec& input, bool rss) { return OwnReturnRules(input, rss, {3, 9}, "X"); }

Rules PhoneRules(const CInputSpec& input, bool rss) { return OwnReturnRules(input, rss, {5, 6}, "P"); }

Rules StereoCodecRules(const CInputSpec& input, int side, bool rss) {
    const std::string key = input.Key();
    Rules rules{Fixed(Absent(SideBus(side)), kPass0), Fixed(Absent("R1"), kPassMinus3)};
    AddMonoToStereoSide(rules, rss, {7, 8});
    rules.push_back(Fixed(
        [side, key](const Output& o) {
            // A class 3 output paired with this input fails the test and ends up cleared; other
            // classes beyond 4 and 7 do so on this side too.
            return o.ChannelIs(side) && (o.ClassIn({4, 7}) || (o.ClassIn({3}) && o.Spec->complementKey != key));
        },
        kPass0));
    return rules;
}

Rules PhonesOrMonoSubMixRules(bool rss) {
    Rules rules{Fixed(Absent("R1"), kPass0), Fixed(OnChannel(0), kPass0)};
    AddStereoSideToMono(rules, rss, {7});
    return rules;
}

// Classes 7 and 8 appear in no rule, so this sub-mix never reaches them and needs no RSS setting.
Rules MicsSubMixRules() {
    return {
        Fixed([](const Output& o) { return o.Absent(); }, kCleared),
        Fixed(And(OnChannel(0), OfClass({3, 9, 5, 6, 4})), kPass0),
        Fixed(And(OnStereoSide(), OfClass({3, 4})), kPassMinus3),
    };
}

// Unlike the stereo line rules, this has no entry for Y or Z, so those stay cleared when they
// carry no signal.
Rules StereoSubMixRules(int side, bool rss) {
    Rules rules{Fixed(Absent("R1"), kPassMinus3)};
    AddMonoToStereoSide(rules, rss, {7, 8});
    rules.push_back(Fixed(OnChannel(side), kPass0));
    return rules;
}

void SetStereoLineLeftCrosspoints(const Row& row) {
    WriteRow(row, StereoLineRules(1, row.RouteStereoSeparately), false);
    LinkStereoAGC(row);
}

void SetStereoLineRightCrosspoints(const Row& row) {
    WriteRow(row, StereoLineRules(2, row.RouteStereoSeparately), false);
    LinkStereoAGC(row);
}

// Needs row.Input, unlike the stereo line versions, because the rules compare its key with each
// output's complementKey.
void SetStereoCodecLeftCrosspoints(const Row& row) {
    WriteRow(row, StereoCodecRules(*row.Input, 1, row.RouteStereoSeparately), false);
    LinkStereoAGC(row);
}

void SetStereoCodecRightCrosspoints(const Row& row) {
    WriteRow(row, StereoCodecRules(*row.Input, 2, row.RouteStereoSeparately), false);
    LinkStereoAGC(row);
}

void SetPhoneCrosspoints(const Row& row) { WriteRow(row, PhoneRules(*row.Input, row.RouteStereoSeparately), false); }

void SetPhonesSubMixCrosspoints(const Row& row) {
    WriteRow(row, PhonesOrMonoSubMixRules(row.RouteStereoSeparately), false);
}

void SetMicsSubMixCrosspoints(const Row& row) { WriteRow(row, MicsSubMixRules(), false); }

void SetStereoLeftSubMixCrosspoints(const Row& row) {
    WriteRow(row, StereoSubMixRules(1, row.RouteStereoSeparately), false);
}

void SetStereoRightSubMixCrosspoints(const Row& row) {
    WriteRow(row, StereoSubMixRules(2, row.RouteStereoSeparately), false);
}

// The caller's tables serve only channel 0 of lines and codecs; phones ignore the channel. Another
// class or channel writes nothing, so the row keeps its stored values.
void SetLineCodecOrPhoneCrosspoints(const Row& row, const MonoTables& mono) {
    const CInputSpec& input = *row.Input;
    if (input.IsClass(4)) {
        if (input.Channel == 0) WriteRow(row, mono.Line(row.RouteStereoSeparately), false);
        else if (input.Channel == 1) SetStereoLineLeftCrosspoints(row);
        else if (input.Channel == 2) SetStereoLineRightCrosspoints(row);
    } else if (input.IsClass(3) || input.IsClass(9)) {
        if (input.Channel == 0) WriteRow(row, mono.Codec(input, row.RouteStereoSeparately), false);
        else if (input.Channel == 1) SetStereoCodecLeftCrosspoints(row);
        else if (input.Channel == 2) SetStereoCodecRightCrosspoints(row);
    } else if (input.IsClass(5) || input.IsClass(6)) {
        SetPhoneCrosspoints(row);
    }
}

}  // namespace crosspoints
