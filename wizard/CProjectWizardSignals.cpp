// Adding the room's inputs and outputs, mono, stereo and as complements of each other, and the capacity
// limits a set of devices can serve, with the message that names the limit reached.

#include <cstdint>
#include <memory>
#include <string>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace {

struct LimitTest {
    bool fits;
    const char* text;
    int number;
    bool fullStop = true;
};

// The first failing test names the limit; the order of the tests is the order of the messages' priority.
template <std::size_t N>
bool FirstFailure(const LimitTest (&tests)[N], std::string& message) {
    for (const auto& test : tests) {
        if (test.fits) continue;
        message = std::string(test.text) + std::to_string(test.number) + (test.fullStop ? "." : "");
        return false;
    }
    return true;
}

}  // namespace

void CProjectWizard::CountInputsAndOutputs() {
    NumMicInputs = NumLineInputs = NumTelInputs = NumIPTelInputs = NumORB3300Inputs = 0;
    for (const auto& input : UserInputList.Items()) {
        switch (input->SignalClass) {
        case 1:
        case 2: ++NumMicInputs; break;
        case 3:
        case 4: ++NumLineInputs; break;
        case 9:
            ++NumLineInputs;
            ++NumORB3300Inputs;
            break;
        case 5: ++NumTelInputs; break;
        case 6: ++NumIPTelInputs; break;
        default: break;
        }
    }
    NumLineOutputs = NumTelOutputs = NumIPTelOutputs = NumSpkrOutputs = NumORB3300Outputs = 0;
    for (const auto& output : UserOutputList.Items()) {
        switch (output->SignalClass) {
        case 3:
        case 4:
        case 7: ++NumLineOutputs; break;
        case 9:
            ++NumLineOutputs;
            ++NumORB3300Outputs;
            break;
        case 5: ++NumTelOutputs; break;
        case 8: ++NumSpkrOutputs; break;
        case 6: ++NumIPTelOutputs; break;
        default: break;
        }
    }
}

bool CProjectWizard::RoomForInput(const std::shared_ptr<CInputSpec>& InputSignal, std::string& ResultMessage) {
    CountInputsAndOutputs();
    const int k = InputSignal->IsStereo() ? 2 : 1;
    const int micAndLine = NumMicInputs + NumLineInputs;
    const bool orbFits = NumORB3300Outputs + k <= 96 && NumORB3300Inputs + k <= 32;
    switch (InputSignal->SignalClass) {
    case 1:
    case 2: {
        const LimitTest tests[] = {
            {micAndLine + 1 <= 96, "Maximum number of microphone and line inputs is ", 96},
            {NumMicInputs + 1 <= 64, "Maximum number of microphones supported is ", 64},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 3: {
        const LimitTest tests[] = {
            {micAndLine + k <= 96, "Maximum number of line and microphone inputs is ", 96},
            {NumLineOutputs + k <= 96, "Maximum number of line outputs is ", 96},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 4: {
        const LimitTest tests[] = {{micAndLine + k <= 96, "Maximum number of line and microphone inputs is ", 96}};
        return FirstFailure(tests, ResultMessage);
    }
    case 9: {
        const LimitTest tests[] = {
            {micAndLine + k <= 96, "Maximum number of line and microphone inputs is ", 96},
            {orbFits, "Maximum number of ORB 3300 inputs is ", 32},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 5: {
        const LimitTest tests[] = {{NumTelInputs + 1 <= 8, "Maximum number of telephone inputs is ", 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 6: {
        const LimitTest tests[] = {{NumIPTelInputs + 1 <= 8, "Maximum number of IP handset inputs is ", 8}};
        return FirstFailure(tests, ResultMessage);
    }
    default: return false;  // amplifiers and unknown classes are no inputs; the message stays as it was
    }
}

bool CProjectWizard::RoomForOutput(const std::shared_ptr<COutputSpec>& OutputSignal, std::string& ResultMessage) {
    CountInputsAndOutputs();
    const int k = OutputSignal->IsStereo() ? 2 : 1;
    const LimitTest lineOutputs{NumLineOutputs + k <= 96, "Maximum number of line outputs is ", 96};
    switch (OutputSignal->SignalClass) {
    case 3: {
        const LimitTest tests[] = {
            lineOutputs,
            {NumMicInputs + NumLineInputs + k <= 96, "Maximum number of line and microphone inputs is ", 96},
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
            {NumORB3300Outputs + k <= 96 && NumORB3300Inputs + k <= 32, "Maximum number of ORB 3300 inputs is ", 32},
        };
        return FirstFailure(tests, ResultMessage);
    }
    case 5: {
        const LimitTest tests[] = {{NumTelOutputs + 1 <= 8, "Maximum number of telephone outputs is ", 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 8: {
        const LimitTest tests[] = {{NumSpkrOutputs + 1 <= 8, "Maximum number of Halvin amplifier outputs is ", 8}};
        return FirstFailure(tests, ResultMessage);
    }
    case 6: {
        const LimitTest tests[] = {{NumIPTelOutputs + 1 <= 8, "Maximum number of IP handset outputs is ", 8, false}};
        return FirstFailure(tests, ResultMessage);
    }
    default: return false;  // microphones and unknown classes are no outputs
    }
}

namespace {

template <typename Spec>
void LinkStereo(Spec& left, Spec& right) {
    left->stereoKey = right->Key();
    right->stereoKey = left->Key();
}

template <typename A, typename B>
void LinkComplement(A& signal, B& complement) {
    signal->complementKey = complement->Key();
    complement->complementKey = signal->Key();
}

}  // namespace

void CProjectWizard::AddMonoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                                  std::shared_ptr<CInputSpec>& AddedInput) {
    auto input = GetInputCopy(sig);
    input->Name = Label + InputIndexSuffix;
    input->Channel = 0;
    AddedInput = input;
    UserInputList.Add(input, input->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddMonoInputAsComplement(std::int32_t sig, const std::string& Label,
                                              const std::shared_ptr<COutputSpec>& complement,
                                              const std::string& InputIndexSuffix,
                                              std::shared_ptr<CInputSpec>& AddedInput) {
    if (!complement) return;
    auto input = GetInputCopy(sig);
    input->Name = Label + InputIndexSuffix;
    input->Channel = 0;
    LinkComplement(input, complement);
    AddedInput = input;
    UserInputList.Add(input, input->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoInput(std::int32_t sig, const std::string& Label, const std::string& InputIndexSuffix,
                                    std::shared_ptr<CInputSpec>& AddedInputL,
                                    std::shared_ptr<CInputSpec>& AddedInputR) {
    auto left = GetInputCopy(sig);
    left->Name = Label + InputIndexSuffix + " L";
    left->Channel = 1;
    auto right = GetInputCopy(sig);
    right->Name = Label + InputIndexSuffix + " R";
    right->Channel = 2;
    LinkStereo(left, right);
    AddedInputL = left;
    AddedInputR = right;
    UserInputList.Add(left, left->Key());
    UserInputList.Add(right, right->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoInputAsComplement(std::int32_t sig, const std::string& Label,
                                                const std::shared_ptr<COutputSpec>& complementL,
                                                const std::shared_ptr<COutputSpec>& complementR,
                                                const std::string& InputIndexSuffix,
                                                std::shared_ptr<CInputSpec>& AddedInputL,
                                                std::shared_ptr<CInputSpec>& AddedInputR) {
    if (!complementL || !complementR) return;
    auto left = GetInputCopy(sig);
    left->Name = Label + InputIndexSuffix + " L";
    left->Channel = 1;
    auto right = GetInputCopy(sig);
    right->Name = Label + InputIndexSuffix + " R";
    right->Channel = 2;
    LinkStereo(left, right);
    LinkComplement(left, complementL);
    LinkComplement(right, complementR);
    AddedInputL = left;
    AddedInputR = right;
    UserInputList.Add(left, left->Key());
    UserInputList.Add(right, right->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddMonoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                                   std::shared_ptr<COutputSpec>& AddedOutput) {
    auto output = GetOutputCopy(sig);
    output->Name = Label + OutputIndexSuffix;
    output->Channel = 0;
    AddedOutput = output;
    UserOutputList.Add(output, output->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddMonoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                               const std::shared_ptr<CInputSpec>& complement,
                                               const std::string& OutputIndexSuffix,
                                               std::shared_ptr<COutputSpec>& AddedOutput) {
    if (!complement) return;
    auto output = GetOutputCopy(sig);
    output->Name = Label + OutputIndexSuffix;
    output->Channel = 0;
    LinkComplement(output, complement);
    AddedOutput = output;
    UserOutputList.Add(output, output->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoOutput(std::int32_t sig, const std::string& Label, const std::string& OutputIndexSuffix,
                                     std::shared_ptr<COutputSpec>& AddedOutputL,
                                     std::shared_ptr<COutputSpec>& AddedOutputR) {
    auto left = GetOutputCopy(sig);
    left->Name = Label + OutputIndexSuffix + " L";
    left->Channel = 1;
    auto right = GetOutputCopy(sig);
    right->Name = Label + OutputIndexSuffix + " R";
    right->Channel = 2;
    LinkStereo(left, right);
    AddedOutputL = left;
    AddedOutputR = right;
    UserOutputList.Add(left, left->Key());
    UserOutputList.Add(right, right->Key());
    SetHaveModifiedInputsOrOutputs(true);
}

void CProjectWizard::AddStereoOutputAsComplement(std::int32_t sig, const std::string& Label,
                                                 const std::shared_ptr<CInputSpec>& complementL,
                                                 const std::shared_ptr<CInputSpec>& complementR,
                                                 const std::string& OutputIndexSuffix,
                                                 std::shared_ptr<COutputSpec>& AddedOutputL,
                                                 std::shared_ptr<COutputSpec>& AddedOutputR) {
    if (!complementL || !complementR) return;
    auto left = GetOutputCopy(sig);
    left->Name = Label + OutputIndexSuffix + " L";
    left->Channel = 1;
    auto right = GetOutputCopy(sig);
    right->Name = Label + OutputIndexSuffix + " R";
    right->Channel = 2;
    LinkStereo(left, right);
    LinkComplement(left, complementL);
    LinkComplement(right, complementR);
    AddedOutputL = left;
    AddedOutputR = right;
    UserOutputList.Add(left, left->Key());
    UserOutputList.Add(right, right->Key());
    SetHaveModifiedInputsOrOutputs(true);
}
