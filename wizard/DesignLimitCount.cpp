#include "wizard/DesignLimitCount.h"

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"

namespace wizardlimits {
namespace {

using namespace texts;

// A signal of a class that the limits have no row for: no device channel of its direction would take it,
// so it can never be connected and no count of it fits.
bool NoClassOfItsDirection(std::int32_t signalClass, const char* direction, const char* classes,
                           std::string& message) {
    if (signalClass == 0)
        message = std::string("An ") + direction + " needs its signal class (\"sigclass\", " + classes + ").";
    else
        message = "Signal class " + std::to_string(signalClass) + " is no class of an " + direction + " (" +
                  classes + ").";
    return false;
}

}  // namespace

bool FirstFailure(const LimitTest* tests, std::size_t count, std::string& message) {
    for (std::size_t i = 0; i < count; ++i) {
        const LimitTest& test = tests[i];
        if (test.fits) continue;
        message = std::string(test.text) + std::to_string(test.number) + (test.fullStop ? "." : "");
        return false;
    }
    return true;
}

void SignalCounts::CountInput(std::int32_t signalClass) {
    switch (signalClass) {
    case 1:
    case 2: ++MicInputs; break;
    case 3:
    case 4: ++LineInputs; break;
    case 9:
        ++LineInputs;
        ++ORB3300Inputs;
        break;
    case 5: ++TelInputs; break;
    case 6: ++IPTelInputs; break;
    default: break;
    }
}

void SignalCounts::CountOutput(std::int32_t signalClass) {
    switch (signalClass) {
    case 3:
    case 4:
    case 7: ++LineOutputs; break;
    case 9:
        ++LineOutputs;
        ++ORB3300Outputs;
        break;
    case 5: ++TelOutputs; break;
    case 8: ++SpkrOutputs; break;
    case 6: ++IPTelOutputs; break;
    default: break;
    }
}

// The counts here already hold the signal taken, so each test is the count against its limit. A signal added
// on a page is also tested for the complement that comes with it (a codec input against the line outputs, an
// ORB 3300 against both its counts); in a whole design the complement is a signal of its own and is counted
// when it is taken, so every limit below reads the counts of the signal's own direction only. An ORB 3300
// output is a line output: the 96 its row compares the ORB 3300 outputs with is the line outputs' own, and
// the 32 of its message is the limit of the ORB 3300 inputs, which the inputs meet.
bool DesignLimitCount::TakeInput(const CInputSpec& input, std::string& message) {
    const SignalCounts& n = mCounts;
    mCounts.CountInput(input.SignalClass);
    const int micAndLine = n.MicInputs + n.LineInputs;
    switch (input.SignalClass) {
    case 1:
    case 2: {
        const LimitTest tests[] = {{micAndLine <= 96, kMicAndLineText, 96}, {n.MicInputs <= 64, kMicsText, 64}};
        return FirstFailure(tests, message);
    }
    case 3:
    case 4:
    case 9: {
        const LimitTest tests[] = {{micAndLine <= 96, kLineAndMicText, 96},
                                   {n.ORB3300Inputs <= 32, kORB3300Text, 32}};
        return FirstFailure(tests, message);
    }
    case 5: {
        const LimitTest tests[] = {{n.TelInputs <= 8, kTelInputsText, 8}};
        return FirstFailure(tests, message);
    }
    case 6: {
        const LimitTest tests[] = {{n.IPTelInputs <= 8, kIPTelInputsText, 8}};
        return FirstFailure(tests, message);
    }
    default: return NoClassOfItsDirection(input.SignalClass, "input", "1 to 6 or 9", message);
    }
}

bool DesignLimitCount::TakeOutput(const COutputSpec& output, std::string& message) {
    const SignalCounts& n = mCounts;
    mCounts.CountOutput(output.SignalClass);
    switch (output.SignalClass) {
    case 3:
    case 4:
    case 7:
    case 9: {
        const LimitTest tests[] = {{n.LineOutputs <= 96, kLineOutputsText, 96}};
        return FirstFailure(tests, message);
    }
    case 5: {
        const LimitTest tests[] = {{n.TelOutputs <= 8, kTelOutputsText, 8}};
        return FirstFailure(tests, message);
    }
    case 8: {
        const LimitTest tests[] = {{n.SpkrOutputs <= 8, kSpkrOutputsText, 8}};
        return FirstFailure(tests, message);
    }
    case 6: {
        const LimitTest tests[] = {{n.IPTelOutputs <= 8, kIPTelOutputsText, 8, false}};
        return FirstFailure(tests, message);
    }
    default: return NoClassOfItsDirection(output.SignalClass, "output", "3 to 9", message);
    }
}

}  // namespace wizardlimits
