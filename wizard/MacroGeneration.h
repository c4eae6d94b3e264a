#pragma once
// The macros of one new device: four microphone macros, an Up/Dn pair per program, codec, telephone and
// handset input, four macros per amplifier output and the lines of the remote macros 180, 181, 183 and 184.
// The zone design adds its two reinforcement macros (4 and 5) and fills 183 and 184 with a gain line per open
// crosspoint from a codec-like input or a program submix to an amplifier, read back from the device's matrix.

#include <memory>

#include "framework/IDocument.h"
#include "platform/runtime/Collection.h"

class CDeviceSpec;

namespace macros {

struct Options {
    bool Zone = false;
    bool CodecFlag = false;  // the design holds an HMP 6200 codec
    bool RouteStereoSeparately = false;
};

void Generate(const DocumentRef& device, CDeviceSpec& spec,
              const vb::Collection<std::shared_ptr<CDeviceSpec>>& devices, const Options& options);

// Crosspoint input to output of the device is open: its mute reads False. A crosspoint the model does not
// have is closed.
bool CrosspointOpen(const DocumentRef& device, const std::string& input, const std::string& output);

}  // namespace macros
