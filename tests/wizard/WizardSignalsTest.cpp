// Adding the room's inputs and outputs through the wizard model: the capacity limits with their messages,
// the names and links of stereo halves and complements, and the change flag.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {
namespace {

namespace signalcodes {
// Grows wizard designs signal by signal and checks the capacity answers, the messages, the
// counters and the links between signals. WizardDesign owns a fresh CProjectWizard with its
// catalogues loaded; Inputs and Outputs fill the user lists, and the tests then question the model
// or read those lists. RoomForInput and RoomForOutput judge a candidate that is not yet in a list,
// while DesignFitsLimits judges the lists as they stand. Type codes belong to a direction: 2 is a
// mono program among the inputs but an internal amplifier among the outputs, so a constant must go
// to the matching method.
constexpr std::int32_t kCeiling = 2001, kMonoProgram = 2, kStereoProgram = 0x40000002, kStereoCodec = 0x40000004,
                       kORB = 8, kMonoALS = 3, kInternalAmp = 2, kExternalMono = 10;
}

// A wizard with the real catalogues and a design grown through the model's own add operations.
class WizardDesign {
public:
    CProjectWizard W;
    WizardDesign() {
        // The catalogues come first, because the add operations and the copies used as candidates
        // are asked for by catalogue type code.
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
    }
    // n counts additions, not channels: a stereo code puts two specs in the list per pass. Nothing
    // here asks whether there is room, so a test can fill a design up to a limit or past it.
    // Numbering starts again at 1 on each call, so two calls give repeated names such as "In 1".
    void Inputs(std::int32_t sig, int n) {
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<CInputSpec> added, right;
            // Bit 0x40000000 marks a stereo type: 0x40000002 has it and adds a pair, plain 2 does
            // not and adds one signal.
            if (sig & 0x40000000)
                W.AddStereoInput(sig, "In", " " + std::to_string(i + 1), added, right);
            else
                W.AddMonoInput(sig, "In", " " + std::to_string(i + 1), added);
        }
    }
    // The counterpart of Inputs for the output list, with the same stereo bit and the same lack of
    // a capacity check.
    void Outputs(std::int32_t sig, int n) {
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<COutputSpec> added, right;
            if (sig & 0x40000000)
                W.AddStereoOutput(sig, "Out", " " + std::to_string(i + 1), added, right);
            else
                W.AddMonoOutput(sig, "Out", " " + std::to_string(i + 1), added);
        }
    }
};

// Each row fills a design to just below or exactly at a limit, then asks about one more signal
// without adding it.
TEST(WizardSignals, CapacityLimits) {
    struct Case {
        const char* what;
        std::function<void(WizardDesign&)> setup;
        bool input;          // the candidate is an input, else an output
        std::int32_t sig;    // catalogue type of the candidate; 0: a record of class `sigclass`
        std::int32_t sigclass;
        // The expected return value. False does not imply a message: a class that is none of the
        // direction is refused and the text stays as it was.
        bool fits;
        const char* message;  // after False; the message starts as "untouched"
    };
    const auto mics = [](int mic, int line) {
        // Captured by copy, because the setup runs long after mic and line have gone out of scope.
        return [=](WizardDesign& d) {
            d.Inputs(signalcodes::kCeiling, mic);
            d.Inputs(signalcodes::kMonoProgram, line);
        };
    };
    // The rows work on sums. 64 microphones and 31 lines make 95, so a stereo line would reach 97
    // and is refused, while a mono line reaches 96 and fits. A candidate can also fail on the
    // other direction: a stereo codec input is refused after 95 line outputs, where a stereo
    // program is accepted, and a codec output is refused once 96 inputs exist. The order of the
    // words "line" and "microphone" in the message depends on the candidate, so the texts must not
    // be merged.
    const Case cases[] = {
        {"stereo line after 64 mics and 31 lines", mics(64, 31), true, signalcodes::kStereoProgram, 0, false,
         "Maximum number of line and microphone inputs is 96."},
        {"mono line after 64 mics and 31 lines", mics(64, 31), true, signalcodes::kMonoProgram, 0, true, "untouched"},
        {"the 65th microphone", mics(64, 0), true, signalcodes::kCeiling, 0, false,
         "Maximum number of microphones supported is 64."},
        {"the 97th input is a microphone", mics(60, 36), true, signalcodes::kCeiling, 0, false,
         "Maximum number of microphone and line inputs is 96."},
        {"60 mics and 30 lines take a mic", mics(60, 30), true, signalcodes::kCeiling, 0, true, "untouched"},
        {"stereo codec after 95 line outputs", [](WizardDesign& d) { d.Outputs(signalcodes::kMonoALS, 95); }, true,
         signalcodes::kStereoCodec, 0, false, "Maximum number of line outputs is 96."},
        {"stereo line after 95 line outputs", [](WizardDesign& d) { d.Outputs(signalcodes::kMonoALS, 95); }, true,
         signalcodes::kStereoProgram, 0, true, "untouched"},
        {"stereo line output after 95", [](WizardDesign& d) { d.Outputs(signalcodes::kExternalMono, 95); }, false,
         0x40000003, 0, false, "Maximum number of line outputs is 96."},
        {"32nd ORB 3300", [](WizardDesign& d) { d.Inputs(signalcodes::kORB, 31); }, true, signalcodes::kORB, 0, true,
         "untouched"},
        {"33rd ORB 3300", [](WizardDesign& d) { d.Inputs(signalcodes::kORB, 32); }, true, signalcodes::kORB, 0, false,
         "Maximum number of ORB 3300 inputs is 32."},
        {"ORB 3300 output after 32 inputs", [](WizardDesign& d) { d.Inputs(signalcodes::kORB, 32); }, false, signalcodes::kORB,
         0, false, "Maximum number of ORB 3300 inputs is 32."},
        {"the ninth internal amplifier", [](WizardDesign& d) { d.Outputs(signalcodes::kInternalAmp, 8); }, false,
         signalcodes::kInternalAmp, 0, false, "Maximum number of Halvin amplifier outputs is 8."},
        {"the eighth internal amplifier", [](WizardDesign& d) { d.Outputs(signalcodes::kInternalAmp, 7); }, false,
         signalcodes::kInternalAmp, 0, true, "untouched"},
        {"the ninth telephone line", [](WizardDesign& d) { d.Inputs(1, 8); }, true, 1, 0, false,
         "Maximum number of telephone inputs is 8."},
        {"the ninth telephone output", [](WizardDesign& d) { d.Outputs(1, 8); }, false, 1, 0, false,
         "Maximum number of telephone outputs is 8."},
        {"the ninth IP handset output",
         [](WizardDesign& d) {
             // These records are made by hand with nothing but a signal class and go straight into
             // the user list, without a catalogue type. Eight of them fill the limit, and the
             // candidate of class 6 is the ninth.
             for (int i = 0; i < 8; ++i) {
                 auto o = std::make_shared<COutputSpec>();
                 o->SignalClass = 6;
                 d.W.UserOutputList.Add(o, o->Key());
             }
         },
         false, 0, 6, false, "Maximum number of IP handset outputs is 8"},
        {"the ninth IP handset input",
         [](WizardDesign& d) {
             for (int i = 0; i < 8; ++i) {
                 auto o = std::make_shared<CInputSpec>();
                 o->SignalClass = 6;
                 d.W.UserInputList.Add(o, o->Key());
             }
         },
         true, 0, 6, false, "Maximum number of IP handset inputs is 8."},
        {"a codec output after 96 inputs", mics(60, 36), false, 4, 0, false,
         "Maximum number of line and microphone inputs is 96."},
        {"an input of class 8", [](WizardDesign&) {}, true, 0, 8, false, "untouched"},
        {"an input of class 7", [](WizardDesign&) {}, true, 0, 7, false, "untouched"},
        {"an output of class 1", [](WizardDesign&) {}, false, 0, 1, false, "untouched"},
        {"an output of class 12", [](WizardDesign&) {}, false, 0, 12, false, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new design for each row, so that no signal or counter carries over from the row
        // before.
        WizardDesign d;
        c.setup(d);
        // A sentinel: if it is still there after the call, the check wrote no message.
        std::string message = "untouched";
        bool fits = false;
        if (c.input) {
            // Type 0 means that no catalogue entry is used; the candidate is then an empty record
            // that gets its class on the next line.
            auto s = c.sig ? d.W.GetInputCopy(c.sig) : std::make_shared<CInputSpec>();
            if (!c.sig) s->SignalClass = c.sigclass;
            fits = d.W.RoomForInput(s, message);
        } else {
            auto s = c.sig ? d.W.GetOutputCopy(c.sig) : std::make_shared<COutputSpec>();
            if (!c.sig) s->SignalClass = c.sigclass;
            fits = d.W.RoomForOutput(s, message);
        }
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(message, c.message);
    }
}

// The public counters are results of a check, not running totals: each check counts the lists
// afresh and overwrites what the counters held.
TEST(WizardSignals, CountsFollowTheListsAtEachCheck) {
    WizardDesign d;
    d.Inputs(signalcodes::kCeiling, 2);
    d.Inputs(signalcodes::kStereoProgram, 1);
    d.Inputs(signalcodes::kORB, 1);
    d.Outputs(signalcodes::kORB, 1);
    d.Outputs(signalcodes::kInternalAmp, 1);
    d.Outputs(signalcodes::kExternalMono, 2);
    std::string message;
    // The candidate is a third microphone, but it is not counted: NumMicInputs is 2 afterwards.
    ASSERT_TRUE(d.W.RoomForInput(d.W.GetInputCopy(signalcodes::kCeiling), message));
    EXPECT_EQ(d.W.NumMicInputs, 2);
    EXPECT_EQ(d.W.NumLineInputs, 3);  // a stereo pair counts twice, the ORB 3300 once more
    EXPECT_EQ(d.W.NumORB3300Inputs, 1);
    // One ORB 3300 output and two external amplifiers make 3. The internal amplifier is counted
    // apart, in NumSpkrOutputs.
    EXPECT_EQ(d.W.NumLineOutputs, 3);
    EXPECT_EQ(d.W.NumORB3300Outputs, 1);
    EXPECT_EQ(d.W.NumSpkrOutputs, 1);
    // Removing signals is the pages' work; the next check counts what is there.
    d.W.UserInputList.Remove(1);
    // A deliberately wrong value. The next check must replace it with 3, which proves that it does
    // not build on the old count.
    d.W.NumLineOutputs = 40;
    ASSERT_TRUE(d.W.RoomForOutput(d.W.GetOutputCopy(signalcodes::kMonoALS), message));
    // Removing position 1 took the first of the two microphones. An output check is enough to
    // refresh the input counters too.
    EXPECT_EQ(d.W.NumMicInputs, 1);
    EXPECT_EQ(d.W.NumLineOutputs, 3);
}

// Links are held as keys and must agree from both ends: each half names the other in stereoKey,
// and each complement names its partner in complementKey.
TEST(WizardSignals, StereoHalvesAndComplements) {
    WizardDesign d;
    auto& w = d.W;
    std::shared_ptr<CInputSpec> left, right;
    w.AddStereoInput(signalcodes::kStereoProgram, "Program", " 2", left, right);
    ASSERT_EQ(w.UserInputList.Count(), 2);
    // List positions start at 1.
    EXPECT_EQ(w.UserInputList.Item(1), left);  // left first
    EXPECT_EQ(w.UserInputList.Item(2), right);
    EXPECT_EQ(w.UserInputList.KeyAt(1), left->Key());
    // The side letter comes after the suffix: "Program" and " 2" give "Program 2 L".
    EXPECT_EQ(left->Name, "Program 2 L");
    EXPECT_EQ(right->Name, "Program 2 R");
    EXPECT_EQ(left->Channel, 1);
    EXPECT_EQ(right->Channel, 2);
    EXPECT_EQ(left->stereoKey, right->Key());
    EXPECT_EQ(right->stereoKey, left->Key());
    EXPECT_TRUE(w.HaveModifiedInputsOrOutputs());

    // A stereo codec: the input pair, then the outputs as its complement, left with left.
    std::shared_ptr<CInputSpec> codecL, codecR;
    w.AddStereoInput(0x40000004, "Codec", "", codecL, codecR);
    std::shared_ptr<COutputSpec> outL, outR;
    w.AddStereoOutputAsComplement(0x40000004, "To Codec", codecL, codecR, "", outL, outR);
    // Stops the test here if a half is missing, since the lines below dereference both pointers.
    ASSERT_TRUE(outL && outR);
    EXPECT_EQ(outL->complementKey, codecL->Key());
    EXPECT_EQ(codecL->complementKey, outL->Key());
    EXPECT_EQ(outR->complementKey, codecR->Key());
    EXPECT_EQ(codecR->complementKey, outR->Key());
    EXPECT_EQ(outL->stereoKey, outR->Key());
    EXPECT_EQ(outL->Name, "To Codec L");

    // The opposite direction: the output exists first and the input is added as its complement.
    std::shared_ptr<COutputSpec> phoneOut;
    w.AddMonoOutput(1, "To Telco", "", phoneOut);
    std::shared_ptr<CInputSpec> phoneIn;
    w.AddMonoInputAsComplement(1, "From Telco", phoneOut, " 1", phoneIn);
    ASSERT_TRUE(phoneIn);
    EXPECT_EQ(phoneIn->Name, "From Telco 1");
    // A mono signal has channel 0; 1 and 2 are kept for the left and right halves.
    EXPECT_EQ(phoneIn->Channel, 0);
    EXPECT_EQ(phoneIn->complementKey, phoneOut->Key());
    EXPECT_EQ(phoneOut->complementKey, phoneIn->Key());
}

// A complement needs every partner it is to be linked with. If one is null, the call must leave
// the lists, the links, the change flag and the routing answer as they were.
TEST(WizardSignals, AComplementWithAMissingSideAddsNothing) {
    WizardDesign d;
    auto& w = d.W;
    std::shared_ptr<CInputSpec> inL, inR;
    w.AddStereoInput(0x40000004, "Codec", "", inL, inR);
    // Adding the codec pair raised the flag, so it is lowered here; otherwise the later check
    // could not tell whether the refused calls raised it.
    w.SetHaveModifiedInputsOrOutputs(false);
    // Any value but 0 would do, since a real addition resets it to 0.
    w.ZoneMappingOptions = 2;
    std::shared_ptr<COutputSpec> outL, outR, mono;
    // The left partner is missing here and the right one on the next line, so that neither side
    // alone is enough.
    w.AddStereoOutputAsComplement(0x40000004, "To Codec", nullptr, inR, "", outL, outR);
    w.AddStereoOutputAsComplement(0x40000004, "To Codec", inL, nullptr, "", outL, outR);
    w.AddMonoOutputAsComplement(4, "To Codec", nullptr, "", mono);
    std::shared_ptr<CInputSpec> in;
    w.AddMonoInputAsComplement(4, "From Codec", nullptr, "", in);
    EXPECT_EQ(outL, nullptr);
    EXPECT_EQ(outR, nullptr);
    EXPECT_EQ(mono, nullptr);
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(w.UserOutputList.Count(), 0);
    EXPECT_EQ(w.UserInputList.Count(), 2);
    EXPECT_FALSE(w.HaveModifiedInputsOrOutputs());
    EXPECT_EQ(w.ZoneMappingOptions, 2);
    // The left input was a valid partner in the second call, yet it must not be left half linked.
    EXPECT_TRUE(inL->complementKey.empty());
    // A real addition sets the flag, which voids the earlier routing answer.
    w.AddMonoOutput(10, "Amplifier", "", mono);
    EXPECT_TRUE(w.HaveModifiedInputsOrOutputs());
    EXPECT_EQ(w.ZoneMappingOptions, 0);
}

// A design that came whole (a template) is held to the limits its signals would have met one by one: the
// largest design the pages let a user build fits, one signal more of any counted kind does not, nor one of a
// class that is none of its direction (or of no class), and the
// message is the one for the first signal in list order that goes past a limit. The counts do not wrap past
// the 16-bit counters.
TEST(WizardSignals, AWholeDesignIsHeldToTheLimits) {
    // Every counted total sits exactly at its limit: 64 microphones and 32 ORB 3300 make 96
    // inputs, 32 ORB 3300 and 64 external amplifiers make 96 line outputs. Telephones and internal
    // amplifiers have limits of 8 of their own and do not enter those sums.
    const auto largest = [](WizardDesign& d) {
        d.Inputs(signalcodes::kCeiling, 64);
        d.Inputs(signalcodes::kORB, 32);
        d.Inputs(1, 8);
        d.Outputs(signalcodes::kORB, 32);
        d.Outputs(signalcodes::kExternalMono, 64);
        d.Outputs(1, 8);
        d.Outputs(signalcodes::kInternalAmp, 8);
    };
    // Returns a step that adds n bare records of one class, which allows classes that no catalogue
    // entry used here provides, such as 0.
    const auto records = [](int n, std::int32_t sigclass, bool input) {
        return [=](WizardDesign& d) {
            for (int i = 0; i < n; ++i) {
                if (input) {
                    auto s = std::make_shared<CInputSpec>();
                    s->SignalClass = sigclass;
                    d.W.UserInputList.Add(s, s->Key());
                } else {
                    auto s = std::make_shared<COutputSpec>();
                    s->SignalClass = sigclass;
                    d.W.UserOutputList.Add(s, s->Key());
                }
            }
        };
    };
    struct Case {
        const char* what;
        std::function<void(WizardDesign&)> more;  // added to the largest design
        const char* message;                      // "" when it still fits
    };
    // The extra microphone is both the 65th microphone and the 97th input; the expected text shows
    // that the total of 96 is tested before the limit of 64.
    const Case cases[] = {
        {"the largest design", [](WizardDesign&) {}, ""},
        {"eight IP handsets each way", [&](WizardDesign& d) { records(8, 6, true)(d); records(8, 6, false)(d); }, ""},
        {"an amplifier as an input", records(1, 7, true), "Signal class 7 is no class of an input (1 to 6 or 9)."},
        {"an input without a class", records(1, 0, true),
         "An input needs its signal class (\"sigclass\", 1 to 6 or 9)."},
        {"a microphone as an output", records(1, 1, false), "Signal class 1 is no class of an output (3 to 9)."},
        {"an output without a class", records(1, 0, false),
         "An output needs its signal class (\"sigclass\", 3 to 9)."},
        {"a 97th microphone or line input, a microphone", [](WizardDesign& d) { d.Inputs(signalcodes::kCeiling, 1); },
         "Maximum number of microphone and line inputs is 96."},
        {"a 97th line input", [](WizardDesign& d) { d.Inputs(signalcodes::kMonoProgram, 1); },
         "Maximum number of line and microphone inputs is 96."},
        {"a ninth telephone input", [](WizardDesign& d) { d.Inputs(1, 1); }, "Maximum number of telephone inputs is 8."},
        {"a ninth IP handset output", records(9, 6, false), "Maximum number of IP handset outputs is 8"},
        {"a 97th line output", [](WizardDesign& d) { d.Outputs(signalcodes::kExternalMono, 1); },
         "Maximum number of line outputs is 96."},
        {"a ninth telephone output", [](WizardDesign& d) { d.Outputs(1, 1); }, "Maximum number of telephone outputs is 8."},
        {"a ninth internal amplifier", [](WizardDesign& d) { d.Outputs(signalcodes::kInternalAmp, 1); },
         "Maximum number of Halvin amplifier outputs is 8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardDesign d;
        // The full design goes in first, so the extra signals stand last in their list and are the
        // ones that pass a limit.
        largest(d);
        c.more(d);
        std::string message = "untouched";
        EXPECT_EQ(d.W.DesignFitsLimits(message), std::string(c.message).empty());
        // An empty expected text means that the design fits, and then the message must not be
        // written at all.
        EXPECT_EQ(message, *c.message ? c.message : "untouched");
    }

    WizardDesign crowd;
    crowd.Inputs(signalcodes::kCeiling, 40);
    // 65536 - 40 + 30 is 65,526 records, which with the 40 microphones makes 65,566 inputs. Cut to
    // 16 bits that would be 30, well below 96. Class 5 counts as telephone inputs, so the ninth
    // record is the first signal past a limit.
    records(65536 - 40 + 30, 5, true)(crowd);
    std::string message;
    EXPECT_FALSE(crowd.W.DesignFitsLimits(message)) << "65,566 inputs do not wrap to 30";
    EXPECT_EQ(message, "Maximum number of telephone inputs is 8.");
    EXPECT_FALSE(crowd.W.RoomForInput(crowd.W.GetInputCopy(1), message));
    // 65,526 does not fit a signed 16-bit counter and would wrap to -10, which would look like
    // free room; the count is held at 32767 instead.
    EXPECT_EQ(crowd.W.NumTelInputs, 32767) << "the counter stops at its largest value";
    WizardDesign orb;
    // 33 inputs are far below the total of 96, so only the limit of 32 for this kind can refuse
    // the design.
    orb.Inputs(signalcodes::kORB, 33);
    EXPECT_FALSE(orb.W.DesignFitsLimits(message));
    EXPECT_EQ(message, "Maximum number of ORB 3300 inputs is 32.");
}

}  // namespace
}  // namespace mwtest
