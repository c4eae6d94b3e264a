// Times the reply parser: 100,000 level-data lines with all 50 slots selected, and 100,000 channel replies of
// mixed words, through HandleMessage on a DQ5790 document whose attributes have listeners bound (as the
// pages' controls bind them), and prints lines per second. The values change from line to line, so every
// store raises its events.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace {

// Lines per pass, far more than are built, so the prepared texts are used over and over: 100,000
// lines over 64 level texts is 1,562 full turns and 32 more.
constexpr int kLines = 100000;

using Clock = std::chrono::steady_clock;

// Narrows to 16 bits before encoding; the callers here pass only -40 to 19, so nothing is cut off.
std::string Coded(int value) {
    return IDQ57xx::IntegerToChar(static_cast<std::int16_t>(value));
}

// Joins count coded values with no separator. Each value is (seed + i) % 60 - 40, so it runs from
// -40 to 19 and then wraps. Raising the seed by one shifts the whole row, so every position
// differs from the line before: seed 0 starts -40, -39 and seed 1 starts -39, -38.
std::string List(int count, int seed) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Coded((seed + i) % 60 - 40);
    return text;
}

// One line of a mix of channel, matrix, filter, label and automixer replies.
std::string MixedLine(int i) {
    // The number runs from -30 to 9. With i = 13 it is -17, the channel is the character at index
    // 1, "2", and case 3 gives "MGAIN2,W,-17".
    const std::string n = std::to_string(i % 40 - 30);
    const std::string channel(1, "12345678ABCD"[i % 12]);
    // The last digit of i picks the kind of reply, so ten successive lines hold each kind once and
    // no kind dominates the mean.
    switch (i % 10) {
    case 0:
        return "GAINI" + channel + n;
    case 1:
        return "MUTEO" + channel + (i % 2 ? "1" : "0");
    case 2:
        return "GAINI*" + List(12, i);
    case 3:
        return "MGAIN" + channel + ",W," + n;
    case 4:
        return "LABELI" + channel + ",Desk " + std::to_string(i % 7);
    case 5:
        return "AEC" + std::to_string(i % 8 + 1) + (i % 3 ? "1" : "0");
    case 6:
        return "PEQIF" + channel + "," + std::to_string(i % 5 + 1) + "," + std::to_string(100 + i % 900);
    case 7:
        return "MMUTE*,1," + std::string(27, i % 2 ? '1' : '0');
    case 8:
        return "AMCHAIR*" + std::string(i % 2 ? "10" : "01");
    default:
        return "DELAYOE" + channel + (i % 2 ? "1" : "0");
    }
}

// Reads the clock before anything is printed, so output is not part of the measured time. The
// count is divided by a double, so the rate keeps its fraction.
double Rate(int lines, Clock::time_point start) {
    return lines / std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_reply_bench\n"
    "Times the reply parser of a DQ5790 document.\n";

int main(int argc, char** argv) {
    // A value here is the exit status of an answered usage request; main then ends before any
    // document is built.
    if (const auto answered = platform::AnswerUsage("dq57xx_reply_bench", argc, argv, kBenchUsage)) return *answered;
    const mwtest::ModelFixture& fixture = mwtest::FixtureOf(mwtest::Model::DQ5790);
    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate(fixture.FriendlyName, fixture.ClassName);
    // The maker refers to the fixture instead of copying it, so the fixture has to outlive every
    // call of it. It must be registered before CreateDocument asks for the class by name.
    factory->RegisterDocumentClass(fixture.ClassName, [&fixture]() -> DocumentRef {
        return std::make_shared<mwtest::TestModelDocument>(fixture);
    });
    auto doc = std::dynamic_pointer_cast<mwtest::TestModelDocument>(
        factory->CreateDocument("DQ5790", fixture.ClassName));
    if (!doc) {
        std::fprintf(stderr, "could not make the document\n");
        return 1;
    }
    doc->SetAddress("F03");
    // One character for each of the 50 values in a BLDATA line below. It is set before the
    // listeners are bound, so its own events are not counted.
    doc->SetDeviceValue("LevelSelect", std::string(50, '1'));

    // A listener on every attribute and on the data source, as bound controls and the pages have them.
    long long raised = 0;
    CDataSource& source = *doc->Store();
    // Holds the connections until main ends, so the listeners stay bound through both passes.
    std::vector<vb::Event<const vb::Variant&>::Scoped> bound;
    for (const auto& attribute : source.Attributes())
        bound.emplace_back(attribute->ValueChanged(), [&raised](const vb::Variant&) { ++raised; });
    // Adds to the same counter as the attribute listeners, so the printed events are the sum of
    // both kinds and not a count of changed attributes.
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped finished(
        source.UpdateFinished,
        [&raised](const std::string&, const vb::Variant&, const CDataSource::AttributeRef&) { ++raised; });

    // All texts are built before the clock starts, so that the passes time the parser and not the
    // string building.
    std::vector<std::string> levels;
    for (int i = 0; i < 64; ++i)
        levels.push_back("BLDATA" + List(50, i));
    std::vector<std::string> mixed;
    for (int i = 0; i < 1000; ++i)
        mixed.push_back(MixedLine(i));
    const std::string address = doc->Address();

    auto start = Clock::now();
    for (int i = 0; i < kLines; ++i)
        doc->HandleMessage(address, levels[i % levels.size()]);
    const double levelRate = Rate(kLines, start);
    // Both passes share one counter. This snapshot closes the first pass, and the second pass's
    // events are the final count less this value.
    const long long levelEvents = raised;

    start = Clock::now();
    for (int i = 0; i < kLines; ++i)
        doc->HandleMessage(address, mixed[i % mixed.size()]);
    const double mixedRate = Rate(kLines, start);

    std::printf("DQ5790, %zu attributes with a listener each\n", bound.size());
    // The time per line is the inverse of the rate: 50,000 lines/s prints as 20.0 us.
    std::printf("BLDATA, 50 slots:      %.0f lines/s (%.1f us per line, %lld events)\n", levelRate,
                1e6 / levelRate, levelEvents);
    std::printf("mixed channel replies: %.0f lines/s (%.1f us per line, %lld events)\n", mixedRate,
                1e6 / mixedRate, raised - levelEvents);
    factory->Clean();
    return 0;
}
