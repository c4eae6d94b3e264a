// Times what every DQ5790 device creation costs (autoscan, file load and the wizard each create one): the
// document with its engine, its 85 signals, the settings table of 3,674 attributes and the reset that reads
// the model's defaults file from defaults/ beside the program; then 1,000,000 look-ups of values by key on
// it, scattered over the whole table, with the keys in a case other than the table's, as the pages and the
// codec look them up.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Folders.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace {

constexpr int kCreations = 50;
constexpr int kLookUps = 1000000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_document_bench\n"
    "Times creating a DQ5790 document and looking up its values.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_document_bench", argc, argv, kBenchUsage)) return *answered;
    const mwtest::ModelFixture& fixture = mwtest::FixtureOf(mwtest::Model::DQ5790);
    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate(fixture.FriendlyName, fixture.ClassName);
    factory->RegisterDocumentClass(fixture.ClassName, [&fixture]() -> DocumentRef {
        return std::make_shared<mwtest::TestModelDocument>(fixture, mwtest::TestModelDocument::ModelSettingsTable);
    });

    const auto defaults = platform::ProgramFolder() / "defaults" / DQ57xxDefaultsFileName(fixture.Id);
    std::shared_ptr<mwtest::TestModelDocument> doc;
    double create = 0;
    for (int i = 0; i < kCreations; ++i) {
        if (doc) factory->DestroyDocument(doc);
        const auto start = Clock::now();
        doc = std::dynamic_pointer_cast<mwtest::TestModelDocument>(
            factory->CreateDocument("DQ5790 #" + std::to_string(i), fixture.ClassName));
        create += Seconds(start);
        if (!doc) {
            std::fprintf(stderr, "could not make the document\n");
            return 1;
        }
    }

    // The share of the defaults file: the file read and its 3,384 records stored.
    auto start = Clock::now();
    for (int i = 0; i < kCreations; ++i)
        doc->LoadDefaults(DQ57xxDefaultsFileName(fixture.Id));
    const double load = Seconds(start);

    std::vector<std::string> keys;
    for (const auto& attribute : doc->Store()->Attributes())
        keys.push_back(vb::UCase(attribute->Name()));
    // A stride prime to the count walks the whole table in an order unrelated to it.
    const std::size_t stride = 1009;
    std::size_t at = 0;
    long long sum = 0;
    start = Clock::now();
    for (int i = 0; i < kLookUps; ++i) {
        sum += doc->GetValue(keys[at]).IsEmpty() ? 0 : 1;
        at = (at + stride) % keys.size();
    }
    const double lookUps = Seconds(start);

    std::printf("DQ5790 document, %zu attributes, defaults file %s\n", keys.size(), defaults.c_str());
    std::printf("creation with table and defaults file: %.2f ms (mean of %d)\n", create * 1000 / kCreations,
                kCreations);
    std::printf("of which LoadDefaults: %.2f ms\n", load * 1000 / kCreations);
    std::printf("%d look-ups by key: %.0f ms (%.0f ns each, %lld found)\n", kLookUps, lookUps * 1000,
                lookUps * 1e9 / kLookUps, sum);
    factory->DestroyDocument(doc);
    factory->Clean();
    return 0;
}
