// Times the command builder: every key of a DQ5790 document's store through SendAttribute, with the output
// diverted into the settings text as a settings export does it, and prints keys per second.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "support/dq57xx/FixtureStore.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace {

// The store is sent this many times; times and totals are divided back down when printed.
constexpr int kRounds = 20;

using Clock = std::chrono::steady_clock;

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_send_bench\n"
    "Times the command builder of a DQ5790 document.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_send_bench", argc, argv, kBenchUsage)) return *answered;
    const mwtest::ModelFixture& fixture = mwtest::FixtureOf(mwtest::Model::DQ5790);
    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate(fixture.FriendlyName, fixture.ClassName);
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
    // The key list is gathered once, ahead of the clock, so that only sending is timed and each
    // round sends the same keys in the same order.
    const std::vector<std::string> keys = mwtest::FixtureStoreKeys(doc->SignalList());

    // Has to be on before the first SendAttribute, so that the commands go into the settings text
    // that CommandString returns.
    doc->SetDivertOutboundToString(true);
    std::size_t lines = 0;
    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        // Both outputs start empty in each round. Without this the text and the list would grow
        // over 20 rounds, and the sums below would count earlier rounds again.
        doc->SetCommandString("");
        doc->sends.clear();
        for (const auto& key : keys)
            doc->SendAttribute(key, vb::Null, false);
        lines += doc->sends.size();
        bytes += doc->CommandString().size();
    }
    // The clock is read before the diversion is switched off, so only the rounds are timed,
    // including their clearing and size sums.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    doc->SetDivertOutboundToString(false);

    const double calls = static_cast<double>(keys.size()) * kRounds;
    // Lines and bytes are sums over all rounds, so the integer division gives the figure for one
    // round.
    std::printf("DQ5790 fixture store: %zu keys, %d rounds, %zu command lines, %zu bytes of settings text\n",
                keys.size(), kRounds, lines / kRounds, bytes / kRounds);
    // For example, 100,000 calls in 2 s print as 50,000 keys/s and 20.00 us per key.
    std::printf("SendAttribute, diverted: %.0f keys/s (%.2f us per key)\n", calls / seconds,
                seconds * 1e6 / calls);
    factory->Clean();
    return 0;
}
