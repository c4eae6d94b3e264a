// Templates against the capacity limits: the real wizard model, with its own catalogues, opens template files
// of n signals of one kind. Every signal counts against the limit of its class: n at the limit opens, one
// more refuses the file with the line of the first signal past the limit; a signal of a class that no device
// channel of its direction takes, or of none, refuses it at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolders.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "WizardFileFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// count signals of one stored type, all with the given "sigclass" ("" writes none).
struct SignalRun {
    bool output;
    int storedId;
    std::string sigclass;
    int count;
};

// A template of the runs, one element a line: the root on line 1, "inputs" on line 2, the inputs from line 3,
// then "outputs" and the outputs, each run after the one before in its section.
struct LimitTemplate {
    std::string text;
    std::vector<int> inputLines, outputLines;  // the line of every signal, in file order
};

LimitTemplate MakeLimitTemplate(const std::vector<SignalRun>& runs, const std::string& last = "") {
    LimitTemplate t;
    int line = 1;
    std::string inputs, outputs;
    const auto elements = [&](bool output, std::string& into, std::vector<int>& lines) {
        for (const SignalRun& run : runs) {
            if (run.output != output) continue;
            for (int i = 0; i < run.count; ++i) {
                const std::string n = std::to_string(lines.size() + 1);
                into += std::string(output ? "<output" : "<input") + " name=\"S " + n + "\" sig=\"" +
                        std::to_string(run.storedId) + "\"" +
                        (run.sigclass.empty() ? "" : " sigclass=\"" + run.sigclass + "\"") + " key=\"K" +
                        (output ? "O" : "I") + n + "\" gain=\"0\"/>\n";
                lines.push_back(++line);
            }
        }
    };
    ++line;  // <inputs>
    elements(false, inputs, t.inputLines);
    line += 2;  // </inputs> <outputs>
    elements(true, outputs, t.outputLines);
    t.text = "<wizard version=\"3.0.2\">\n<inputs>\n" + inputs + last + "</inputs>\n<outputs>\n" + outputs +
             "</outputs>\n</wizard>\n";
    return t;
}

// The wizard model as the dialog makes it, with one input of its own that a refused file must leave alone.
struct LimitWizard {
    CProjectWizard W;
    LimitWizard() {
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
        std::shared_ptr<CInputSpec> kept;
        W.AddMonoInput(2000, "Kept", "", kept);
    }
    bool Open(const LimitTemplate& t, std::string& message) {
        const fs::path path = Folders().Root() / "limits.pmt";
        WriteWizardFile(path, t.text);
        return W.ReadFromFile(path.string(), message);
    }
    std::string Refusal(bool output, int line, const std::string& reason) const {
        return "Error reading template file: " + (Folders().Root() / "limits.pmt").string() + "\rLine " +
               std::to_string(line) + ", element \"" + (output ? "output" : "input") + "\": " + reason;
    }
    bool KeptAlone() const { return W.UserInputList.Count() == 1 && W.UserInputList.Item(1)->Name == "Kept"; }
};

// Stored ids of built-in types (the number a template stores for a type code).
constexpr int kTableMic = 3, kWirelessLine = 4, kCodecIn = 9, kProgram = 11, kTelIn = 13, kORBIn = 5;
constexpr int kCodecOut = 5, kRecording = 9, kExternalAmp = 7, kORBOut = 1, kTelOut = 13, kInternalAmp = 12;

TEST(TemplateLimits, EveryClassCountsAgainstItsLimit) {
    struct Case {
        const char* what;
        std::vector<SignalRun> before;  // signals ahead of the run that meets the limit
        SignalRun run;                  // its count is the most that fits
        std::string message;      // for one signal more
    };
    const auto noInput = [](char c) {
        return "Signal class " + std::string(1, c) + " is no class of an input (1 to 6 or 9).";
    };
    const auto noOutput = [](char c) {
        return "Signal class " + std::string(1, c) + " is no class of an output (3 to 9).";
    };
    const std::string micsPast = "Maximum number of microphones supported is 64.";
    const std::string lineAndMicPast = "Maximum number of line and microphone inputs is 96.";
    const std::string lineOutputsPast = "Maximum number of line outputs is 96.";
    const Case cases[] = {
        {"wired microphones (class 1)", {}, {false, kTableMic, "1", 64}, micsPast},
        {"wireless microphones (class 2)", {}, {false, kWirelessLine, "2", 64}, micsPast},
        {"codec inputs (class 3)", {}, {false, kCodecIn, "3", 96}, lineAndMicPast},
        {"program inputs (class 4)", {}, {false, kProgram, "4", 96}, lineAndMicPast},
        {"telephone inputs (class 5)", {}, {false, kTelIn, "5", 8}, "Maximum number of telephone inputs is 8."},
        {"IP handset inputs (class 6)", {}, {false, kProgram, "6", 8}, "Maximum number of IP handset inputs is 8."},
        {"external amplifiers as inputs (class 7)", {}, {false, kProgram, "7", 0}, noInput('7')},
        {"internal amplifiers as inputs (class 8)", {}, {false, kProgram, "8", 0}, noInput('8')},
        {"ORB 3300 inputs (class 9)", {}, {false, kORBIn, "9", 32}, "Maximum number of ORB 3300 inputs is 32."},
        {"inputs without a class", {}, {false, kTableMic, "", 0},
         "An input needs its signal class (\"sigclass\", 1 to 6 or 9)."},
        {"line inputs after 64 microphones", {{false, kTableMic, "1", 64}}, {false, kProgram, "4", 32},
         lineAndMicPast},
        {"microphones after 32 line inputs", {{false, kProgram, "4", 32}}, {false, kTableMic, "1", 64},
         "Maximum number of microphone and line inputs is 96."},
        {"codec outputs (class 3)", {}, {true, kCodecOut, "3", 96}, lineOutputsPast},
        {"recording outputs (class 4)", {}, {true, kRecording, "4", 96}, lineOutputsPast},
        {"external amplifiers (class 7)", {}, {true, kExternalAmp, "7", 96}, lineOutputsPast},
        {"ORB 3300 outputs (class 9), line outputs of their own", {{false, kORBIn, "9", 32}},
         {true, kORBOut, "9", 96}, lineOutputsPast},
        {"ORB 3300 outputs after external amplifiers", {{true, kExternalAmp, "7", 64}}, {true, kORBOut, "9", 32},
         lineOutputsPast},
        {"telephone outputs (class 5)", {}, {true, kTelOut, "5", 8}, "Maximum number of telephone outputs is 8."},
        {"internal amplifiers (class 8)", {}, {true, kInternalAmp, "8", 8},
         "Maximum number of Halvin amplifier outputs is 8."},
        {"IP handset outputs (class 6)", {}, {true, kRecording, "6", 8}, "Maximum number of IP handset outputs is 8"},
        {"wired microphones as outputs (class 1)", {}, {true, kRecording, "1", 0}, noOutput('1')},
        {"wireless microphones as outputs (class 2)", {}, {true, kRecording, "2", 0}, noOutput('2')},
        {"outputs without a class", {}, {true, kRecording, "", 0},
         "An output needs its signal class (\"sigclass\", 3 to 9)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SignalRun> runs = c.before;
        runs.push_back(c.run);
        int inputs = 0, outputs = 0;
        for (const SignalRun& run : runs) (run.output ? outputs : inputs) += run.count;
        {
            SCOPED_TRACE("at the limit");
            LimitWizard w;
            std::string message = "none";
            EXPECT_TRUE(w.Open(MakeLimitTemplate(runs), message)) << message;
            EXPECT_EQ(message, "none");
            EXPECT_EQ(w.W.UserInputList.Count(), inputs);
            EXPECT_EQ(w.W.UserOutputList.Count(), outputs);
        }
        {
            SCOPED_TRACE("one beyond");
            ++runs.back().count;
            const LimitTemplate t = MakeLimitTemplate(runs);
            LimitWizard w;
            std::string message;
            EXPECT_FALSE(w.Open(t, message));
            const std::vector<int>& lines = c.run.output ? t.outputLines : t.inputLines;
            EXPECT_EQ(message, w.Refusal(c.run.output, lines.back(), c.message));
            EXPECT_TRUE(w.KeptAlone());
            EXPECT_EQ(w.W.UserOutputList.Count(), 0);
        }
    }
}

// A file far past every limit is refused by the count at the first signal past one: the reader stops there,
// so a fault further down (a gain that is no number in the last input) is never reached.
TEST(TemplateLimits, AFileFarPastTheLimitsStopsAtTheFirstSignalPastOne) {
    struct Case {
        const char* what;
        SignalRun run;
        int firstPast;  // 1-based, among the inputs
        std::string message;
    };
    const Case cases[] = {
        {"microphones", {false, kTableMic, "1", 50000}, 65, "Maximum number of microphones supported is 64."},
        {"inputs without a class", {false, kTableMic, "", 50000}, 1,
         "An input needs its signal class (\"sigclass\", 1 to 6 or 9)."},
        {"external amplifiers as inputs", {false, kProgram, "7", 50000}, 1,
         "Signal class 7 is no class of an input (1 to 6 or 9)."},
        {"internal amplifiers as inputs", {false, kProgram, "8", 50000}, 1,
         "Signal class 8 is no class of an input (1 to 6 or 9)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LimitTemplate t =
            MakeLimitTemplate({c.run}, "<input name=\"Last\" sig=\"3\" sigclass=\"1\" key=\"KL\" gain=\"loud\"/>\n");
        LimitWizard w;
        std::string message;
        EXPECT_FALSE(w.Open(t, message));
        EXPECT_EQ(message, w.Refusal(false, t.inputLines[static_cast<std::size_t>(c.firstPast - 1)], c.message));
        EXPECT_TRUE(w.KeptAlone());
    }
}

}  // namespace
}  // namespace mwtest
