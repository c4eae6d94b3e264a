#pragma once
// The outputs of a six-model device, one row each: gain, mute, ORB mode, NOM attenuation and delay.

#include "reports/RDQ57xxChannelTable.h"

namespace reports {

class RDQ57xxOutputs : public RDQ57xxChannelTable {
public:
    RDQ57xxOutputs();
};

} // namespace reports
