// Times the command catalogue of a DQ5790 document as the editors build it at every opening of their popup
// menu: the logic-input insert menu (settings, "Matrix...", presets, macros) and the matrix menu, each built
// afresh and converted for the popup menu, and prints the time per build.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "devicefamily/CatalogueList.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace {

// Both printed times are totals divided by this count, so it must stay above zero.
constexpr int kRounds = 50;

using Clock = std::chrono::steady_clock;

// The two timed spans share the middle clock reading: the first covers making and filling the
// list, the second only its conversion. The result is a mean, not a median, so one slow round
// shows: 50 ms lost in a single round adds 1 ms to the figure.
template <typename Build> void Time(const char* what, Build build) {
    std::size_t leaves = 0;
    std::size_t items = 0;
    double buildSeconds = 0;
    double menuSeconds = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        CatalogueList top;
        build(top);
        const auto built = Clock::now();
        const cPopupMenuList menu = ToPopupMenuList(top);
        const auto converted = Clock::now();
        buildSeconds += std::chrono::duration<double>(built - start).count();
        menuSeconds += std::chrono::duration<double>(converted - built).count();
        // Counted after the last clock reading, so the counting is in neither span. Each round
        // overwrites the last one's counts, and the final round's are printed.
        leaves = top.LeafCount();
        items = menu.size();
    }
    // The sums are in seconds: 0.1 s over the 50 rounds prints as 2.00 ms.
    std::printf("%s: %zu leaves (%zu top-level items); build %.2f ms, popup list %.2f ms per opening\n", what,
                leaves, items, buildSeconds * 1e3 / kRounds, menuSeconds * 1e3 / kRounds);
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_catalogue_bench\n"
    "Times building the command catalogue of a DQ5790 for its popup menus.\n";

int main(int argc, char** argv) {
    // A value here means the command line has been dealt with; it becomes the exit code before any
    // document is made.
    if (const auto answered = platform::AnswerUsage("dq57xx_catalogue_bench", argc, argv, kBenchUsage)) return *answered;
    const mwtest::ModelFixture& fixture = mwtest::FixtureOf(mwtest::Model::DQ5790);
    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate(fixture.FriendlyName, fixture.ClassName);
    factory->RegisterDocumentClass(fixture.ClassName, [&fixture]() -> DocumentRef {
        return std::make_shared<mwtest::TestModelDocument>(fixture);
    });
    // The cast yields null both when the factory returns nothing and when it returns another type,
    // so one check covers both.
    auto doc = std::dynamic_pointer_cast<mwtest::TestModelDocument>(
        factory->CreateDocument("DQ5790", fixture.ClassName));
    if (!doc) {
        std::fprintf(stderr, "could not make the document\n");
        return 1;
    }
    doc->SetAddress("F03");

    // The insert reference is last used before top receives its further entries, so it does not
    // have to survive top's growth. Keep that order when adding entries.
    Time("DQ5790 insert menu", [&](CatalogueList& top) {
        CatalogueList& insert = top.AppendBranch("Insert");
        doc->AppendCommandTree(insert);
        insert.AppendLeaf("Matrix...", "Matrix...");
        doc->AppendPresetTree(insert);
        doc->AppendMacroTree(insert);
        top.Append("-");
        top.AppendLeaf("Clear Command", "Clear Command");
        top.AppendLeaf("Clear All Commands", "Clear All Commands");
    });
    Time("DQ5790 matrix menu", [&](CatalogueList& top) { doc->AppendMatrixTree(top); });
    // doc still holds its reference here, so the document object lives until main returns.
    factory->Clean();
    return 0;
}
