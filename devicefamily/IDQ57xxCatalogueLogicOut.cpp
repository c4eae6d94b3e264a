// The catalogue of logic-output conditions: one keyword with a channel pattern or a flag per leaf.

#include <string>

#include "devicefamily/CatalogueList.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"

namespace {

using K = DQ57xxKind;

// i - 1 dots, c, then dots up to n characters (i counted from 1).
std::string Pattern(std::size_t i, std::size_t n, char c) {
    // Pattern(3, 8, '1') gives "..1.....". An i of 0 or above n leaves the text all dots; the
    // lower bound also keeps i - 1 from wrapping round, since std::size_t is unsigned.
    std::string text(n, '.');
    if (i >= 1 && i <= n) text[i - 1] = c;
    return text;
}

// A feature branch: "On" with "1", "Off" with "0" (or the captions given), each leaf's value made by value().
template <typename F>
void AppendFeature(CatalogueList& parent, const std::string& caption, F value, const char* on = "On",
                   const char* off = "Off") {
    // value receives the character '1' or '0', not a number, so it can go straight into the text.
    // The first caption belongs to '1': with "Microphone" and "Line", the microphone leaf carries
    // the '1'.
    CatalogueList& branch = parent.AppendBranch(caption);
    branch.AppendLeaf(on, value('1'));
    branch.AppendLeaf(off, value('0'));
}

} // namespace

// Without the owner's attributes the tree stays as it was. Otherwise each leaf's value takes one
// of three forms: a starred word with one position filled for a single channel, the same word with
// its positions all filled for the "All" entries, or a plain word closed by one digit.
void IDQ57xx::AppendLogicOutTree(CatalogueList& tree) {
    if (!OwnerAttributes()) return;
    const auto inputs = Signals(K::ChannelInputs)->Items();
    const auto micInputs = Signals(K::ChannelMicInputs)->Items();
    const auto telephoneInputs = Signals(K::TelephoneInput)->Items();
    const auto outputs = Signals(K::ChannelOutputs)->Items();
    const auto generators = Signals(K::Generator)->Items();
    const std::size_t nIn = inputs.size();
    const std::size_t nMic = micInputs.size();
    const std::size_t nTel = telephoneInputs.size();
    const std::size_t nOut = outputs.size();
    const bool hasMic = nMic > 0;
    // flag("AGCT")('1') gives "AGCT1". The inner closure keeps only the pointer, so word must
    // outlive it, as a string literal does.
    auto flag = [](const char* word) { return [word](char c) { return std::string(word) + c; }; };

    CatalogueList& inputList = tree.AppendBranch("Input");
    // i counts from 1 because Pattern does. An input's place in this list is its place in the
    // pattern, so the list's order decides which channel a condition addresses.
    for (std::size_t i = 1; i <= nIn; ++i) {
        const CSignal& signal = *inputs[i - 1];
        const std::string& title = signal.Title();
        CatalogueList& f =
            inputList.AppendBranch(NumberedCaption(title, CatalogueLabel("Input" + title + "Label")));
        const bool mic = signal.IsType(K::Numbered);
        const bool telephone = signal.IsType(K::Telephone);
        // Captures by value, as the returned closure outlives this call and its parameters. For i
        // = 2, pattern("GATE*", 8)('1') gives "GATE*.1......".
        auto pattern = [i](const char* word, std::size_t n) {
            return [word, i, n](char c) { return std::string(word) + Pattern(i, n, c); };
        };
        if (mic) {
            // The position comes from the whole input list but the width from the mic inputs, so
            // this relies on the mic inputs leading the list: with nMic = 4, an i of 5 would give
            // four dots and name no channel.
            AppendFeature(f, "Auto Echo Cancellation", pattern("AEC*", nMic));
            AppendFeature(f, "Auto Gain Control", pattern("AGC*", nMic));
        } else if (telephone) {
            AppendFeature(f, "Auto Gain Control", flag("AGCT"));
        }
        // Depends on the model having mic inputs, not on this input being one, so the other inputs
        // get the branch too.
        if (hasMic) AppendFeature(f, "NOM Attenuation", pattern("AMNOMAT*", nIn));
        if (mic) {
            AppendFeature(f, "Camera Gating", pattern("CGATE*", nIn));
            AppendFeature(f, "Gating", pattern("GATE*", nIn));
            AppendFeature(f, "Source", pattern("MIC*", nMic), "Microphone", "Line");
        }
        AppendFeature(f, "Mute", pattern("MUTEI*", nIn));
        if (mic)
            AppendFeature(f, "Noise Cancellation", pattern("NC*", nMic));
        else if (telephone)
            AppendFeature(f, "Noise Cancellation", flag("NCT"));
        if (mic) AppendFeature(f, "Phantom Power", pattern("PHANTOM*", nMic));
    }
    // The word holds no generator number, so with several generators their leaves would have equal
    // values under different captions.
    for (const auto& generator : generators) {
        CatalogueList& f = inputList.AppendBranch(
            NumberedCaption(generator->Title(), CatalogueLabel("SignalGeneratorLabel"), true));
        AppendFeature(f, "Mute", flag("SGMUTE"));
    }

    // The whole-input entry: without mic inputs, the telephone's flags stand in for the mic patterns, since
    // the bare keyword would set nothing.
    CatalogueList& all = inputList.AppendBranch("All Inputs");
    // every("NC*", 4)('1') gives "NC*1111", one character per channel with no dots.
    auto every = [](const char* word, std::size_t n) {
        return [word, n](char c) { return std::string(word) + std::string(n, c); };
    };
    if (hasMic) AppendFeature(all, "Auto Echo Cancellation", every("AEC*", nMic));
    // Mic inputs win: on a model with both kinds, this entry covers the mics and leaves "AGCT" to
    // the telephone's own branch.
    if (hasMic)
        AppendFeature(all, "Auto Gain Control", every("AGC*", nMic));
    else if (nTel > 0)
        AppendFeature(all, "Auto Gain Control", flag("AGCT"));
    if (hasMic) {
        AppendFeature(all, "NOM Attenuation", every("AMNOMAT*", nIn));
        AppendFeature(all, "Camera Gating", every("CGATE*", nMic));
        AppendFeature(all, "Gating", every("GATE*", nMic));
        AppendFeature(all, "Source", every("MIC*", nMic), "Microphone", "Line");
    }
    AppendFeature(all, "Mute", every("MUTEI*", nIn));
    if (hasMic)
        AppendFeature(all, "Noise Cancellation", every("NC*", nMic));
    else if (nTel > 0)
        AppendFeature(all, "Noise Cancellation", flag("NCT"));
    if (hasMic) AppendFeature(all, "Phantom Power", every("PHANTOM*", nMic));

    CatalogueList& outputList = tree.AppendBranch("Output");
    for (std::size_t j = 1; j <= nOut; ++j) {
        const std::string& title = outputs[j - 1]->Title();
        CatalogueList& f =
            outputList.AppendBranch(NumberedCaption(title, CatalogueLabel("Output" + title + "Label")));
        // Output 2 of 4 gives "MUTEO*.1.." for "On" and "MUTEO*.0.." for "Off".
        AppendFeature(f, "Mute", [j, nOut](char c) { return "MUTEO*" + Pattern(j, nOut, c); });
    }
    CatalogueList& allOutputs = outputList.AppendBranch("All Outputs");
    AppendFeature(allOutputs, "Mute", every("MUTEO*", nOut));

    // A DQ5746e gets no hook leaves even when it has telephone inputs, while the telephone
    // branches under "Input" do not depend on that test.
    if (nTel >= 1 && !OwnerIsDQ5746e()) {
        CatalogueList& phone = tree.AppendBranch("Telephone");
        phone.AppendLeaf("On Hook", "PHONE0");
        phone.AppendLeaf("Off Hook", "PHONE1");
    }
}
