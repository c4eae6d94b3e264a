#pragma once
// The zone design's own routing tables, where it parts from the standard ones: mono programs and mono codecs
// on the mono/left and mono/right submixes "Y" and "Z", the amplifier-zone submixes and the mono submix "YM1".

#include "wizard/CrosspointRules.h"

class CZoneSpec;

namespace crosspoints {

Rules ZoneMonoLineRules(bool rss);
Rules ZoneMonoCodecRules(const CInputSpec& input, bool rss);
// channel is "WM1", "XM1", "WM2" or "XM2"; the zones are the device's first and second amplifier zone.
Rules AmpZoneSubMixRules(const std::string& channel, const std::shared_ptr<CZoneSpec>& first,
                         const std::shared_ptr<CZoneSpec>& second);
Rules ZoneMonoSubMixRules(bool rss);

}  // namespace crosspoints
