#pragma once
// The microphone inputs of a six-model device, one row each: gain, fader, mute, mic or line level, phantom
// power, echo canceller, AGC and noise cancellation.

#include "reports/RDQ57xxChannelTable.h"

namespace reports {

class RDQ57xxMicInputs : public RDQ57xxChannelTable {
public:
    RDQ57xxMicInputs();
};

} // namespace reports
