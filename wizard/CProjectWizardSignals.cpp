// Adding the room's inputs and outputs, mono, stereo and as complements of each other, and the capacity
// limits a set of devices can serve, with the message that names the limit reached.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/DesignLimitCount.h"

using wizardlimits::FirstFailure;
using wizardlimits::LimitTest;
using namespace wizardlimits::texts;

namespace {

// Clamps before narrowing, since a plain cast of 40000 would typically come out as -25536, and a
// negative counter would pass the capacity tests below. Clamped to 32767 it still fails them, and
// the sums there are done in int, so adding a channel to a full counter does not overflow.
std::int16_t CounterValue(int count) { return static_cast<std::int16_t>(std::min(count, 32767)); }

}  // namespace

// Rebuilds the counters from both lists, starting at zero each time, so additions, removals and
// class changes since the last call are picked up. The Num fields hold a snapshot: RoomForInput
// and RoomForOutput call this first and would otherwise test stale numbers.
void CProjectWizard::CountInputsAndOutputs() {
    wizardlimits::SignalCounts counts;
    for (const auto& input : UserInputList.Items()) counts.CountInput(input->SignalClass);
    for (const auto& output : UserOutputList.Items()) counts.CountOutput(output->SignalClass);
    NumMicInputs = CounterValue(counts.MicInputs);
    NumLineInputs = CounterValue(counts.LineInputs);
    NumTelInputs = CounterValue(counts.TelInputs);
    NumIPTelInputs = CounterValue(counts.IPTelInputs);
    NumORB3300Inputs = CounterValue(counts.ORB3300Inputs);
    NumLineOutputs = CounterValue(counts.LineOutputs);
    NumTelOutputs = CounterValue(counts.TelOutputs);
    NumIPTelOutputs = CounterValue(counts.IPTelOutputs);
    NumSpkrOutputs = CounterValue(counts.SpkrOutputs);
    NumORB3300Outputs = CounterValue(counts.ORB3300Outputs);
}

// Checks the design as it stands, while the RoomFor methods ask about one more signal. It tallies
// in a local count and leaves the Num fields alone, which lets it be const. Empty lists fit.
bool CProjectWizard::DesignFitsLimits(std::string& ResultMessage) const {
    wizardlimits::DesignLimitCount count;
    // One count object runs through both loops, so its totals build up from entry to entry. The
    // first entry refused ends the check, and inputs go first, so a design over the limit on both
    // sides reports the input.
    for (const auto& input : UserInputList.Items())
        if (!count.TakeInput(*input, ResultMessage)) return false;
    for (const auto& output : UserOutputList.Items())
        if (!count.TakeOutput(*output, ResultMessage)) return false;
    return true;
}

// Asks whether InputSignal could still be added. It must not be null and must not be in the list
// yet, because its channels are added on top of the counted ones. The Add methods test no limit
// themselves, so a caller has to ask before adding.
bool CProjectWizard::RoomForInput(const std::shared_ptr<CInputSpec>& InputSignal, std::string& ResultMessage) {
    CountInputsAndOutputs();
    // A stereo type takes two channels, as AddStereo puts two entries in the list.
    const int k = InputSignal->IsStereo() ? 2 : 1;
    const int micAndLine = NumMicInputs + NumLineInputs;
    // A signal of class 9 needs room on both sides, whichever side it is added to. With 31 such
    // inputs and few outputs a mono one fits (32), but a stereo one does not (33).
    const bool orbFits = NumORB3300Outputs + k <= 96 && NumORB3300Inputs + k <= 32;
    switch (InputSignal->SignalClass) {
    case 1:
    case 2: {
        // Microphones share 96 places with line inputs and have their own ceiling of 64. With 64
        // microphones and 10 lines the first test passes at 75 and the second fails at 65.
        const LimitTest tests[] = {
            {micAndLine + 1 <= 96, kMicAndLineText, 96},
            {NumMicInputs + 1 <= 64, kMicsText, 64},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 3: {
        // A class 3 input also uses up line outputs, so it can be refused while the inputs are
        // nearly empty: at 95 line outputs a stereo one would need 97.
        const LimitTest tests[] = {
            {micAndLine + k <= 96, kLineAndMicText, 96},
            {NumLineOutputs + k <= 96, kLineOutputsText, 96},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 4: {
        const LimitTest tests[] = {{micAndLine + k <= 96, kLineAndMicText, 96}};
        return FirstFailure(tests, ResultMessage);
    }
    case 9: {
        const LimitTest tests[] = {
            {micAndLine + k <= 96, kLineAndMicText, 96},
            {orbFits, kORB3300Text, 32},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 5: {
        const LimitTest tests[] = {{NumTelInputs + 1 <= 8, kTelInputsText, 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 6: {
        const LimitTest tests[] = {{NumIPTelInputs + 1 <= 8, kIPTelInputsText, 8}};
        return FirstFailure(tests, ResultMessage);
    }
    default: return false;  // amplifiers and unknown classes are no inputs; the message stays as it was
    }
}

// Mirrors RoomForInput, with the same preconditions: a signal that is not null and not yet in the
// list, tested against fresh counters.
bool CProjectWizard::RoomForOutput(const std::shared_ptr<COutputSpec>& OutputSignal, std::string& ResultMessage) {
    CountInputsAndOutputs();
    const int k = OutputSignal->IsStereo() ? 2 : 1;
    const LimitTest lineOutputs{NumLineOutputs + k <= 96, kLineOutputsText, 96};
    switch (OutputSignal->SignalClass) {
    case 3: {
        // The same two limits as for a class 3 input in reverse order, so that the output side is
        // tested first.
        const LimitTest tests[] = {
            lineOutputs,
            {NumMicInputs + NumLineInputs + k <= 96, kLineAndMicText, 96},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 4:
    case 7: {
        const LimitTest tests[] = {lineOutputs};
        return FirstFailure(tests, ResultMessage);
    }
    case 9: {
        const LimitTest tests[] = {
            lineOutputs,
            {NumORB3300Outputs + k <= 96 && NumORB3300Inputs + k <= 32, kORB3300Text, 32},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 5: {
        const LimitTest tests[] = {{NumTelOutputs + 1 <= 8, kTelOutputsText, 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 8: {
        const LimitTest tests[] = {{NumSpkrOutputs + 1 <= 8, kSpkrOutputsText, 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 6: {
        const LimitTest tests[] = {{NumIPTelOutputs + 1 <= 8, kIPTelOutputsText, 8, false}};
        return FirstFailure(tests, ResultMessage);
    }
    default: return false;  // microphones and unknown classes are no outputs
    }
}

namespace {

// Each half stores the other's key, so both copies must exist before either can be linked.
template <typename Spec>
void LinkStereo(Spec& left, Spec& right) {
    left->stereoKey = right->Key();
    right->stereoKey = left->Key();
}

// Ties an input and an output together by key, in both directions. Each side holds a single
// complement key, so linking a signal again replaces its earlier link.
template <typename A, typename B>
void LinkComplement(A& signal, B& complement) {
    signal->complementKey = complement->Key();
    complement->complementKey = signal->Key();
}

// Inputs and outputs are added alike: a copy of the type per channel, named after the label, into the list.
template <typename List, typename Spec>
void AddMono(List& list, std::shared_ptr<Spec> signal, const std::string& name, std::shared_ptr<Spec>& added) {
    // The copy is used at once without a null check, so sig must name a type that can be copied.
    // Channel 0 marks mono, while stereo halves carry 1 and 2.
    signal->Name = name;
    signal->Channel = 0;
    added = signal;
    list.Add(signal, signal->Key());
}

// The left half is copied first, so that it takes the first key.
template <typename List, typename Copy, typename Spec>
void AddStereo(List& list, const Copy& copy, const std::string& name, std::shared_ptr<Spec>& addedL,
               std::shared_ptr<Spec>& addedR) {
    // copy is called once per half because each needs its own object. With a shared one, the right
    // half's name and channel would overwrite the left's.
    auto left = copy();
    left->Name = name + " L";
    left->Channel = 1;
    auto right = copy();
    right->Name = name + " R";
    right->Channel = 2;
    LinkStereo(left, right);
    addedL = left;
    addedR = right;
    list.Add(left, left->Key());
    list.Add(right, right->Key());
}

}  // namespace

void CProjectWizard::AddMonoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                                  std::shared_ptr<CInputSpec>& AddedInput) {
    AddMono(UserInputList, GetInputCopy(sig), Label + InputIndexSuffix, AddedInput);
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddMonoInputAsComplement(std::int32_t sig, const std::string& Label,
                                              const std::shared_ptr<COutputSpec>& complement,
                                              const std::string& InputIndexSuffix,
                                              std::shared_ptr<CInputSpec>& AddedInput) {
    // Tested before anything is added: without a partner the list, the modified flag and
    // AddedInput all stay as they were.
    if (!complement) return;
    AddMonoInput(sig, Label, InputIndexSuffix, AddedInput);
    // Has to follow the add, which is what fills AddedInput.
    LinkComplement(AddedInput, complement);
}

void CProjectWizard::AddStereoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                                    std::shared_ptr<CInputSpec>& AddedInputL,
                                    std::shared_ptr<CInputSpec>& AddedInputR) {
    AddStereo(UserInputList, [&] { return GetInputCopy(sig); }, Label + InputIndexSuffix, AddedInputL, AddedInputR);
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoInputAsComplement(std::int32_t sig, const std::string& Label,
                                                const std::shared_ptr<COutputSpec>& complementL,
                                                const std::shared_ptr<COutputSpec>& complementR,
                                                const std::string& InputIndexSuffix,
                                                std::shared_ptr<CInputSpec>& AddedInputL,
                                                std::shared_ptr<CInputSpec>& AddedInputR) {
    // One missing half refuses the whole pair, so no stereo input is left with only one side
    // linked.
    if (!complementL || !complementR) return;
    AddStereoInput(sig, Label, InputIndexSuffix, AddedInputL, AddedInputR);
    // Left is paired with left and right with right, so the caller must pass the complements in
    // that order.
    LinkComplement(AddedInputL, complementL);
    LinkComplement(AddedInputR, complementR);
}

void CProjectWizard::AddMonoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                                   std::shared_ptr<COutputSpec>& AddedOutput) {
    AddMono(UserOutputList, GetOutputCopy(sig), Label + OutputIndexSuffix, AddedOutput);
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddMonoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                               const std::shared_ptr<CInputSpec>& complement,
                                               const std::string& OutputIndexSuffix,
                                               std::shared_ptr<COutputSpec>& AddedOutput) {
    // As for inputs, a null partner means nothing is added and AddedOutput keeps its old value, so
    // a caller cannot take a filled pointer as proof of success.
    if (!complement) return;
    AddMonoOutput(sig, Label, OutputIndexSuffix, AddedOutput);
    LinkComplement(AddedOutput, complement);
}

void CProjectWizard::AddStereoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                                     std::shared_ptr<COutputSpec>& AddedOutputL,
                                     std::shared_ptr<COutputSpec>& AddedOutputR) {
    AddStereo(UserOutputList, [&] { return GetOutputCopy(sig); }, Label + OutputIndexSuffix, AddedOutputL,
              AddedOutputR);
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                                 const std::shared_ptr<CInputSpec>& complementL,
                                                 const std::shared_ptr<CInputSpec>& complementR,
                                                 const std::string& OutputIndexSuffix,
                                                 std::shared_ptr<COutputSpec>& AddedOutputL,
                                                 std::shared_ptr<COutputSpec>& AddedOutputR) {
    // Both partners are needed before the first copy is made, as in AddStereoInputAsComplement.
    if (!complementL || !complementR) return;
    AddStereoOutput(sig, Label, OutputIndexSuffix, AddedOutputL, AddedOutputR);
    LinkComplement(AddedOutputL, complementL);
    LinkComplement(AddedOutputR, complementR);
}
