/*
 * Builds the lists of crosspoint rules for mono sources and submixes in a zone design. Each rule
 * pairs a test on an output with a fixed setting, and the shared helpers add the bus rows first
 * and the stereo rows last. Several tests overlap, with the narrower row placed ahead of the
 * broader one, so new rows must be put in with that order in mind.
 */
#include "wizard/ZoneCrosspointRules.h"

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

namespace crosspoints {

namespace {

bool AbsentAs(const Output& o, const char* title) { return o.Absent() && o.Is(title); }

// The internal outputs a mono source reaches in a zone design: the reference and the mono/left, mono/right
// pair, which stereo routing turns into "mono on Y alone".
void AddMonoBusRules(Rules& rules, bool rss) {
    rules.push_back(Fixed([](const Output& o) { return AbsentAs(o, "R1"); }, kPass0));
    rules.push_back(Fixed([](const Output& o) { return AbsentAs(o, "Y"); }, rss ? kPass0 : kPassMinus3));
    rules.push_back(Fixed([](const Output& o) { return AbsentAs(o, "Z"); }, rss ? kCleared : kPassMinus3));
}

// Under rss a stereo output of class 7 matches both rows; the clearing row therefore stands first.
void AddStereoSides(Rules& rules, bool rss) {
    rules.push_back(Fixed([rss](const Output& o) { return o.Stereo() && rss && o.ClassIn({7}); }, kCleared));
    rules.push_back(Fixed([](const Output& o) { return o.Stereo(); }, kPassMinus3));
}

bool InZone(const std::shared_ptr<CZoneSpec>& zone, const Output& o) {
    return zone && o.Spec && zone->FindOutputByKey(o.Spec->Key());
}

}  // namespace

Rules ZoneMonoLineRules(bool rss) {
    Rules rules;
    AddMonoBusRules(rules, rss);
    rules.push_back(Fixed([](const Output& o) { return o.ChannelIs(0); }, kPass0));
    AddStereoSides(rules, rss);
    return rules;
}

Rules ZoneMonoCodecRules(const CInputSpec& input, bool rss) {
    // The key is copied into the rule, so the rules do not depend on the input outliving them.
    const std::string key = input.Key();
    Rules rules;
    AddMonoBusRules(rules, rss);
    rules.push_back(Fixed([](const Output& o) { return o.Absent(); }, kCleared));
    rules.push_back(Fixed(
        [key](const Output& o) { return o.ChannelIs(0) && o.ClassIn({3, 9}) && o.Spec->complementKey == key; },
        kCleared));
    // This also matches the outputs of the row above, whose complementKey names this input.
    rules.push_back(Fixed([](const Output& o) { return o.ChannelIs(0); }, kPass0));
    AddStereoSides(rules, rss);
    return rules;
}

Rules AmpZoneSubMixRules(const std::string& channel, const std::shared_ptr<CZoneSpec>& first,
                         const std::shared_ptr<CZoneSpec>& second) {
    // A channel picks one zone: "XM2" sets secondZone, so outputs of the first zone get no pass
    // row. The lambdas hold the zones by shared pointer, which keeps them alive as long as the
    // rules.
    const bool firstZone = channel == "WM1" || channel == "XM1";
    const bool secondZone = channel == "WM2" || channel == "XM2";
    return {
        Fixed([](const Output& o) { return o.Absent(); }, kCleared),
        Fixed([firstZone, first](const Output& o) { return firstZone && InZone(first, o); }, kPass0),
        Fixed([secondZone, second](const Output& o) { return secondZone && InZone(second, o); }, kPass0),
    };
}

// Without rss neither row matches any output.
Rules ZoneMonoSubMixRules(bool rss) {
    return {
        Fixed([rss](const Output& o) { return rss && AbsentAs(o, "R1"); }, kPass0),
        Fixed([rss](const Output& o) { return rss && o.ChannelIs(0); }, kPass0),
    };
}

}  // namespace crosspoints
