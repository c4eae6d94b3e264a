// Times the IR-remote document binding 16 DQ5790 documents of its chain (the real model documents): 16 slots
// of 2 address and name links and 152 macro links each, 2,464 links in all, made when the document is
// created; the unbinding when it is destroyed; and its editor's RefreshGrid over the 16 devices, each key's
// macro holding 20 commands rendered readable (320 rows). Medians of a few runs, with the Qt clock.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/CDQ57xxQuiblet.h"
#include "models/RegisterModelClasses.h"
#include "models/views/FDQ57xxQuiblet.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr int kIRBenchRuns = 7;
constexpr int kIRBenchRefreshRuns = 11;
constexpr int kIRBenchCommands = 20;

double IRBenchWallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The chain the documents stand in: only its place in the tree matters here.
class IRBenchChain : public IDocument, public IAttributeStore {
public:
    std::string ClassName() const override { return "CDeviceChain"; }
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override {
        IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
        IAttributeStore::Create(this);
        Add("Online", vb::Variant(false), 0, "");
    }
};

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

const char* const kBenchUsage =
    "usage: ir_remote_binding_bench\n"
    "Times the IR remote binding the macros of 16 DQ5790 and rebuilding its grid.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("ir_remote_binding_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    platform::SetClockBackend(std::make_shared<platform::QtClock>());

    auto factory = std::make_shared<CDocViewFactory>();
    RegisterTemplateRows(*factory);
    RegisterModelDocumentClasses(*factory);
    factory->RegisterDocumentClass<CDQ57xxQuiblet>("CDQ57xxQuiblet");
    factory->RegisterDocumentClass<IRBenchChain>("CDeviceChain");
    factory->RegisterViewClass<FDQ57xxQuiblet>("FDQ57xxQuiblet");
    DocumentRef chain = factory->CreateDocument("Comm #1", "CDeviceChain");
    // Macro 180 (the key the editor opens on) of every device: commands of the catalogue, so each row shows
    // the family's readable text.
    std::string contents;
    for (int c = 0; c < kIRBenchCommands; ++c)
        contents += (c ? "\r" : "") + std::string(c % 2 ? "GAINI" : "MUTEI") + std::to_string(c % 8 + 1) +
                    (c % 2 ? "-6" : "1");
    for (int i = 0; i < 16; ++i) {
        DocumentRef device = factory->CreateDocument("DQ5790:" + std::to_string(i), "CDQ5790", chain);
        if (!device) {
            std::fprintf(stderr, "could not make device %d\n", i);
            return 1;
        }
        device->AttributeStore()->SetControlValue("Macro180Contents", vb::Variant(contents));
    }

    std::vector<double> binding, unbinding;
    for (int run = 0; run < kIRBenchRuns; ++run) {
        const double start = IRBenchWallMs();
        auto remote = std::dynamic_pointer_cast<CDQ57xxQuiblet>(factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain));
        binding.push_back(IRBenchWallMs() - start);
        if (!remote || !vb::CBool(remote->GetValue("Device15Enabled"))) {
            std::fprintf(stderr, "the 16th device was not bound\n");
            return 1;
        }
        const double stop = IRBenchWallMs();
        factory->DestroyDocument(remote);
        unbinding.push_back(IRBenchWallMs() - stop);
    }
    std::printf("IR remote: binding 16 DQ5790 documents (2,464 links) at creation: median %.1f ms\n", Median(binding));
    std::printf("IR remote: destroying it (every link ended): median %.1f ms\n", Median(unbinding));

    auto remote = factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain);
    auto* editor = dynamic_cast<FDQ57xxQuiblet*>(factory->ShowView("FDQ57xxQuiblet", remote));
    if (!editor || editor->MacroGrid->Rows() != 16 * kIRBenchCommands ||
        editor->MacroGrid->TextMatrix(1, 3) != "Input 2 (\"Input 2\") Gain = -6 dB") {
        std::fprintf(stderr, "the editor did not open on 16 devices of %d commands\n", kIRBenchCommands);
        return 1;
    }
    editor->show();
    QApplication::processEvents();
    std::vector<double> refresh, paint;
    for (int run = 0; run < kIRBenchRefreshRuns; ++run) {
        const double start = IRBenchWallMs();
        editor->RefreshGrid();
        const double rebuilt = IRBenchWallMs();
        refresh.push_back(rebuilt - start);
        // The paint the rebuild asks for, of the rows in view.
        editor->MacroGrid->viewport()->repaint();
        paint.push_back(IRBenchWallMs() - rebuilt);
    }
    std::printf("IR remote editor: RefreshGrid, 16 devices of %d commands (%d rows): median %.1f ms, "
                "then its paint %.1f ms\n",
                kIRBenchCommands, 16 * kIRBenchCommands, Median(refresh), Median(paint));
    factory->DestroyDocument(remote);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    factory->DestroyDocument(chain);
    return 0;
}
