// Times the Presets page of a DQ5790 (the real model document with its settings table), offline, so that
// the document carries each operation out itself and the page rebuilds from the notifications: the median
// of 20 restores of a preset that holds the whole settings text, of 20 saves, and of 20 bank switches.
// Goals: 100, 100 and 50 ms.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "controls/KIRVRadioButtons.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/RegisterModelClasses.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/ui/Frame.h"

namespace {

constexpr int kRounds = 20;

double PresetsBenchMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PresetsBenchMedian(const std::function<void(int)>& step) {
    std::vector<double> times;
    for (int n = 0; n < kRounds; ++n) {
        const double start = PresetsBenchMs();
        step(n);
        QApplication::processEvents();
        times.push_back(PresetsBenchMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The Dialer exists only on a model with a telephone input: its open and bind on a DQ5746, switching from
// the Options page each time, as the pages bench does for the DQ5790's pages.
double DialerOpenAndBindMedian(CDocViewFactory& factory) {
    DocumentRef doc = factory.CreateDocument("DQ5746:00", "CDQ5746");
    auto* page = doc ? dynamic_cast<FDQ57xxPropertyPage*>(factory.ShowView("FDQ57xxPropertyPage", doc, "")) : nullptr;
    if (!page) return -1;
    page->Move(0, 0, 16500, 15000);
    const double median = PresetsBenchMedian([page](int) {
        page->Show("Options");
        QApplication::processEvents();
        page->Show("Dialer");
    });
    page->Destroy();
    QApplication::processEvents();
    return median;
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_presets_bench\n"
    "Times restoring, saving and switching the presets of a DQ5790.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_presets_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    platform::SetClockBackend(std::make_shared<platform::QtClock>());

    auto factory = std::make_shared<CDocViewFactory>();
    RegisterTemplateRows(*factory);
    RegisterModelDocumentClasses(*factory);
    RegisterDeviceViewClasses(*factory);
    DocumentRef doc = factory->CreateDocument("DQ5790:00", "CDQ5790");
    if (!doc) {
        std::fprintf(stderr, "could not make the document\n");
        return 1;
    }
    auto* page = dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    if (!page) {
        std::fprintf(stderr, "could not open the page\n");
        return 1;
    }
    page->Move(0, 0, 16500, 15000);
    page->Show("Presets");
    QApplication::processEvents();
    auto* presets = dynamic_cast<FDQ57xxPresets*>(page->View());
    if (!presets) {
        std::fprintf(stderr, "no Presets page\n");
        return 1;
    }
    auto& engine = dynamic_cast<IDQ57xx&>(*doc);
    auto& store = *doc->AttributeStore();
    engine.StorePreset(20);
    QApplication::processEvents();
    const std::string contents = vb::CStr(store.GetValue("Preset20Contents"));
    std::size_t lines = contents.empty() ? 0 : 1;
    for (char c : contents) lines += c == '\r' ? 1 : 0;
    std::printf("DQ5790 Presets page, offline; preset 20 holds %zu lines (%zu bytes)\n", lines, contents.size());

    const double restore = PresetsBenchMedian([&](int n) {
        // Every other round the document differs from the preset, so that the restore changes something.
        store.SetControlValue("GlobalMute", vb::Variant(n % 2 == 0));
        engine.SelectPreset(20);
    });
    const double save = PresetsBenchMedian([&](int n) { engine.StorePreset(static_cast<std::int16_t>(16 + n % 32)); });
    // As a click on a bank's lamp lights it.
    const double bank = PresetsBenchMedian([&](int n) { presets->cmdBankChoice->cmdButton((n + 1) % 3)->SetActive(true); });
    // The switches really rebuilt the slots: the last one chose bank 2.
    if (presets->framePreset[0]->Caption() != "User Preset 32") {
        std::fprintf(stderr, "the bank switch did not rebuild the slots\n");
        return 1;
    }
    std::printf("  restore of the whole settings text: median %.1f ms (goal 100)\n", restore);
    std::printf("  save:                               median %.1f ms (goal 100)\n", save);
    std::printf("  bank switch:                        median %.1f ms (goal 50)\n", bank);
    page->Destroy();
    QApplication::processEvents();
    std::printf("  DQ5746 Dialer, switched to from Options, open and bind with the switch: median %.1f ms (goal 150)\n",
                DialerOpenAndBindMedian(*factory));
    factory->Clean();
    return 0;
}
