// The settings catalogue of the command editors' insert menus: every input, output, reference, automixer and
// telephone command.

#include <string>

#include "devicefamily/CatalogueList.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"

namespace {

using K = DQ57xxKind;

// The unit belongs to the caption alone; the command text is built from the bare number.
std::string Shown(int n, bool dB) {
    return dB ? std::to_string(n) + " dB" : std::to_string(n);
}

// "+" and "-" step by 1 to 20, "=" sets from low to high. An empty branch keeps its three sub-branches
// without leaves, as the generator's fader shows it.
void AppendStepping(CatalogueList& parent, const std::string& caption, const std::string& word, int low,
                    int high, int step, bool dB, bool empty = false) {
    // low, high and step shape only the "=" branch. With the word "GAINI3" the leaves read
    // "GAINI3>5", "GAINI3<5" and "GAINI3" followed directly by the level.
    CatalogueList& branch = parent.AppendBranch(caption);
    CatalogueList& up = branch.AppendBranch("+");
    if (!empty)
        for (int n = 1; n <= 20; ++n)
            up.AppendLeaf(Shown(n, dB), word + ">" + std::to_string(n));
    CatalogueList& down = branch.AppendBranch("-");
    if (!empty)
        for (int n = 1; n <= 20; ++n)
            down.AppendLeaf(Shown(n, dB), word + "<" + std::to_string(n));
    CatalogueList& set = branch.AppendBranch("=");
    // step must be above 0 or the loop would not end, and high is offered only when it lies a
    // whole number of steps above low: -100 to 0 by 20 gives six leaves, ending at 0.
    if (!empty)
        for (int n = low; n <= high; n += step)
            set.AppendLeaf(Shown(n, dB), word + std::to_string(n));
}

// Display is the caption the menu shows; Value is the text appended to the command word. The
// table's order is the menu's order, so it need not follow the values.
struct Choice {
    const char* Display;
    const char* Value;
};

constexpr Choice kOnOffToggle[] = {{"On", "1"}, {"Off", "0"}, {"Toggle", "2"}};
constexpr Choice kGeneratorType[] = {{"White Noise", "0"}, {"Pink Noise", "1"}};
constexpr Choice kAecMode[] = {{"light suppression", "1"},
                               {"medium suppression", "2"},
                               {"heavy suppression", "3"},
                               {"yikes! suppression", "4"}};
constexpr Choice kAecReference[] = {{"R1", "1"}, {"R2", "2"}, {"DQ Bus", "3"}};
constexpr Choice kSource[] = {{"Microphone", "1"}, {"Line", "0"}};
constexpr Choice kLastMicOnMode[] = {{"Off", "0"}, {"Manual", "1"}, {"Auto", "2"}};
constexpr Choice kAutomixerChannel[] = {{"None", "0"}, {"1", "1"}, {"2", "2"}};
constexpr Choice kGatingForced[] = {{"Normal", "0"}, {"Mic Forced On", "1"}, {"Mic Forced Off", "2"}};
constexpr Choice kGatingAuto[] = {{"Auto", "1"}, {"Manual", "0"}};

// Taking the array by reference lets N be deduced, so a table can gain a row without a count to
// keep in step.
template <std::size_t N>
void AppendChoices(CatalogueList& parent, const std::string& caption, const std::string& word,
                   const Choice (&choices)[N]) {
    CatalogueList& branch = parent.AppendBranch(caption);
    for (const Choice& c : choices)
        branch.AppendLeaf(c.Display, word + c.Value);
}

// Puts its leaves directly under the caption, without the "+", "-" and "=" branches; the rule on
// step and high is the same as in AppendStepping.
void AppendRange(CatalogueList& parent, const std::string& caption, const std::string& word, int low,
                 int high, int step, bool dB) {
    CatalogueList& branch = parent.AppendBranch(caption);
    for (int n = low; n <= high; n += step)
        branch.AppendLeaf(Shown(n, dB), word + std::to_string(n));
}

// The "=" range of an input's gain follows the kind of its channel, as the input page's gain sliders do.
struct GainRange {
    int Low;
    int High;
};

// The order of the tests matters for a signal of more than one type: Telephone is asked before
// Numbered, so it would win with -100 to 20.
GainRange InputGainRange(const CSignal& signal) {
    if (signal.IsType(K::Generator) || signal.IsType(K::Telephone)) return {-100, 20};
    if (signal.IsType(K::Numbered)) return {0, 30};
    return {0, 20};
}

} // namespace

// Branches appear in the order they are appended here. These commands name a channel by its title,
// as in "MUTEI" + ch, where the logic-output conditions address it by its position in a pattern.
void IDQ57xx::AppendCommandTree(CatalogueList& tree) {
    if (!OwnerAttributes()) return;
    const auto inputs = Signals(K::ChannelInputs)->Items();
    const auto generators = Signals(K::Generator)->Items();
    const auto micInputs = Signals(K::ChannelMicInputs)->Items();
    const auto outputs = Signals(K::ChannelOutputs)->Items();
    const auto references = Signals(K::Reference)->Items();
    const auto telephoneInputs = Signals(K::TelephoneInput)->Items();

    CatalogueList& inputList = tree.AppendBranch("Input");
    // A copy of the inputs with the generators added behind them, so that one loop serves both and
    // the generators come last under "Input".
    std::vector<CSignals::SignalRef> entries = inputs;
    entries.insert(entries.end(), generators.begin(), generators.end());
    for (const auto& signal : entries) {
        const std::string& ch = signal->Title();
        // The generator test comes first and shuts out the other two, so a generator never gets
        // the mic or telephone branches whatever other types it has.
        const bool generator = signal->IsType(K::Generator);
        const bool mic = !generator && signal->IsType(K::Numbered);
        const bool telephone = !generator && signal->IsType(K::Telephone);
        CatalogueList& node =
            generator ? inputList.AppendBranch(
                            NumberedCaption(signal->Name(), CatalogueLabel("SignalGeneratorLabel")))
                      : inputList.AppendBranch(NumberedCaption(ch, CatalogueLabel("Input" + ch + "Label")));
        // For a generator the last argument is true, so the word is built but not used in a leaf.
        AppendStepping(node, "Fader", "FADERI" + ch, -100, 0, 20, true, generator);
        const GainRange gain = InputGainRange(*signal);
        // The generator's words carry no channel, while an input's end in its title. A Numbered
        // input "1" gets 31 levels, "GAINI10" for 0 up to "GAINI130" for 30: title and level stand
        // side by side with no separator.
        AppendStepping(node, "Gain", generator ? std::string("SGGAIN") : "GAINI" + ch, gain.Low, gain.High, 1,
                       true);
        AppendChoices(node, "Mute", generator ? std::string("SGMUTE") : "MUTEI" + ch, kOnOffToggle);
        if (generator) AppendChoices(node, "Type", "SGTYPE", kGeneratorType);
        if (mic) {
            AppendChoices(node, "AEC", "AEC" + ch, kOnOffToggle);
            AppendChoices(node, "AEC Mode", "AECMODE" + ch, kAecMode);
            AppendChoices(node, "AEC Reference", "REFASGN" + ch, kAecReference);
        }
        // Mic and telephone inputs share these words, told apart only by the title appended.
        if (mic || telephone) {
            AppendChoices(node, "AGC", "AGC" + ch, kOnOffToggle);
            AppendRange(node, "AGC Max Gain", "AGCMAX" + ch, 0, 12, 1, true);
            // The minus sign from std::to_string is the only thing between title and value:
            // channel "1" at -15 gives "AGCMIN1-15".
            AppendRange(node, "AGC Min Gain", "AGCMIN" + ch, -15, 0, 1, true);
            AppendRange(node, "AGC Rate", "AGCRATE" + ch, 0, 12, 1, true);
            AppendChoices(node, "Noise Cancellation", "NC" + ch, kOnOffToggle);
            AppendRange(node, "Noise Cancellation Level", "NCL" + ch, 0, 15, 1, true);
        }
        if (mic) {
            AppendChoices(node, "Source", "MIC" + ch, kSource);
            AppendChoices(node, "Phantom Power", "PHANTOM" + ch, kOnOffToggle);
        }
    }

    CatalogueList& outputList = tree.AppendBranch("Output");
    for (const auto& signal : outputs) {
        const std::string& ch = signal->Title();
        CatalogueList& node =
            outputList.AppendBranch(NumberedCaption(ch, CatalogueLabel("Output" + ch + "Label")));
        // Only the "=" levels go by 2, giving 21 of them; "+" and "-" still step by 1.
        AppendStepping(node, "Gain", "GAINO" + ch, -20, 20, 2, true);
        AppendChoices(node, "Mute", "MUTEO" + ch, kOnOffToggle);
        // Tied to the model having mic inputs, as the whole "Automixer" branch is.
        if (!micInputs.empty()) AppendChoices(node, "NOM", "AMNOMAT" + ch, kOnOffToggle);
    }
    for (const auto& signal : references) {
        const std::string& ch = signal->Title();
        // The label key takes the title's last character, but the command below keeps the whole
        // title: "R2" gives "Reference2Label" and "REFGAINR2-40".
        const std::string d = ch.empty() ? std::string() : ch.substr(ch.size() - 1);
        CatalogueList& node =
            outputList.AppendBranch(NumberedCaption(ch, CatalogueLabel("Reference" + d + "Label"), true));
        AppendStepping(node, "Gain", "REFGAIN" + ch, -100, 20, 20, true);
    }

    if (!micInputs.empty()) {
        CatalogueList& mixer = tree.AppendBranch("Automixer");
        // 0 to 5000 by 100 makes 51 leaves. The last argument is false, so the captions are bare
        // numbers.
        AppendRange(mixer, "Hold Time", "AMHOLD", 0, 5000, 100, false);
        AppendRange(mixer, "Decay Time", "AMDECAY", 0, 5000, 100, false);
        // One group per reference, numbered by position and not by the reference's title: two
        // references give "AMNOM1" and "AMNOM2". The channel choices of kAutomixerChannel are
        // fixed at none, 1 and 2 and do not follow this count.
        for (std::size_t g = 1; g <= references.size(); ++g) {
            const std::string group = std::to_string(static_cast<int>(g));
            CatalogueList& node = mixer.AppendBranch(group);
            AppendRange(node, "Max NOM", "AMNOM" + group, 1, 64, 1, false);
            AppendChoices(node, "Last Mic On Mode", "AMLMM" + group, kLastMicOnMode);
        }
        for (const auto& signal : micInputs) {
            const std::string& ch = signal->Title();
            CatalogueList& node =
                mixer.AppendBranch(NumberedCaption(ch, CatalogueLabel("Input" + ch + "Label")));
            AppendChoices(node, "Channel", "AMASGN" + ch, kAutomixerChannel);
            // Two branches of this node are captioned "Gating". This one sends "AMGATEC" with 0 to
            // 2 to force the gate; the later one sends "AMAUTO" to choose between automatic and
            // manual.
            AppendChoices(node, "Gating", "AMGATEC" + ch, kGatingForced);
            AppendStepping(node, "Gate Ratio", "AMGATER" + ch, 0, 100, 1, false);
            AppendChoices(node, "Gating", "AMAUTO" + ch, kGatingAuto);
            AppendStepping(node, "Man. Threshold", "AMGATET" + ch, -100, 100, 2, false);
            AppendRange(node, "Gate Priority", "AMPRIOR" + ch, 1, 4, 1, false);
        }
    }

    // Same condition as the telephone branch of the logic-output tree, which has the two hook
    // states but neither the toggle nor the dial entry.
    if (!OwnerIsDQ5746e() && !telephoneInputs.empty()) {
        CatalogueList& phone = tree.AppendBranch("Telephone");
        phone.AppendLeaf("Dial...", "Dial Telephone...");
        phone.AppendLeaf("On Hook", "PHONE0");
        phone.AppendLeaf("Off Hook", "PHONE1");
        phone.AppendLeaf("Toggle Hook", "PHONE2");
    }

    // Goes directly under the root and depends on no signal, so it is there for every model once
    // the owner's attributes exist.
    tree.AppendLeaf("Broadcast...", "Broadcast...");
}
