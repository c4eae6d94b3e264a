#pragma once
// The capacity limits of a design: what a set of devices can serve, counted by signal class. The wizard
// model tests one signal before it is added (RoomForInput, RoomForOutput); a design that comes whole, from a
// template, is counted signal by signal as it is read, so that the first signal past a limit stops the
// reading at its own element instead of after the whole file has been built.

#include <cstddef>
#include <cstdint>
#include <string>

class CInputSpec;
class COutputSpec;

namespace wizardlimits {

// The limits' messages; the number and (but for the IP handset outputs) a full stop follow.
namespace texts {
inline constexpr const char* kMicAndLineText = "Maximum number of microphone and line inputs is ";
inline constexpr const char* kLineAndMicText = "Maximum number of line and microphone inputs is ";
inline constexpr const char* kMicsText = "Maximum number of microphones supported is ";
inline constexpr const char* kORB3300Text = "Maximum number of ORB 3300 inputs is ";
inline constexpr const char* kLineOutputsText = "Maximum number of line outputs is ";
inline constexpr const char* kTelInputsText = "Maximum number of telephone inputs is ";
inline constexpr const char* kIPTelInputsText = "Maximum number of IP handset inputs is ";
inline constexpr const char* kTelOutputsText = "Maximum number of telephone outputs is ";
inline constexpr const char* kSpkrOutputsText = "Maximum number of Halvin amplifier outputs is ";
inline constexpr const char* kIPTelOutputsText = "Maximum number of IP handset outputs is ";
}  // namespace texts

struct LimitTest {
    bool fits;
    const char* text;
    int number;
    bool fullStop = true;
};

// The first failing test names the limit; the order of the tests is the order of the messages' priority.
bool FirstFailure(const LimitTest* tests, std::size_t count, std::string& message);
template <std::size_t N>
bool FirstFailure(const LimitTest (&tests)[N], std::string& message) {
    return FirstFailure(tests, N, message);
}

// A design's signals by the classes the limits count, in whole numbers: a template may hold more of them
// than the 16-bit counters take. A signal of a class no counter takes is not counted.
struct SignalCounts {
    int MicInputs = 0, LineInputs = 0, TelInputs = 0, IPTelInputs = 0, ORB3300Inputs = 0;
    int LineOutputs = 0, TelOutputs = 0, IPTelOutputs = 0, SpkrOutputs = 0, ORB3300Outputs = 0;

    void CountInput(std::int32_t signalClass);
    void CountOutput(std::int32_t signalClass);
};

// A design taken one signal after the other, the inputs first: each signal counts against the limits of its
// class, and one of a class that no device channel of its direction takes (an amplifier as an input, a
// microphone as an output, a signal without a class) fits no design at all.
class DesignLimitCount {
public:
    // False, with the message, when the input goes past a limit or can be no input.
    bool TakeInput(const CInputSpec& input, std::string& message);
    // The same for an output.
    bool TakeOutput(const COutputSpec& output, std::string& message);

private:
    SignalCounts mCounts;
};

}  // namespace wizardlimits
