// Times the Macros tab of a DQ5790 (the real model document and settings table) holding 100 macros of 20
// commands: the median of opening the tab, of the refill after one committed edit, of switching "Show Actual
// Commands", and of storing 100 changed macros into the offline document.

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
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/RegisterModelClasses.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

namespace {

// The default number of runs. Being odd, it gives the median a true middle value.
constexpr int kMacrosBenchRuns = 15;

// The clock's starting point is arbitrary, so only the difference of two readings means anything.
double MacrosBenchWallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Events left by prepare are processed before the clock starts, so they are not charged to the
// measured step. Those the measured step posts are processed before the clock stops, so its queued
// work counts.
double MacrosBenchMedian(const std::function<void()>& prepare, const std::function<void()>& measured,
                         int runs = kMacrosBenchRuns) {
    std::vector<double> times;
    for (int n = 0; n < runs; ++n) {
        prepare();
        QApplication::processEvents();
        const double start = MacrosBenchWallMs();
        measured();
        QApplication::processEvents();
        times.push_back(MacrosBenchWallMs() - start);
    }
    std::sort(times.begin(), times.end());
    // 15 sorted times give index 7, and 5 give index 2; an even count would take the upper of the
    // two middle values. With no runs there would be no element to read, so runs must be at least
    // 1.
    return times[times.size() / 2];
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_macros_bench\n"
    "Times the Macros tab of a DQ5790 holding 100 macros.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_macros_bench", argc, argv, kBenchUsage)) return *answered;
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set first. A value already in the environment wins, which lets the bench run on a real
    // display.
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
    auto& store = *doc->AttributeStore();
    // Commands are joined by a carriage return with none at the end: 20 commands, 19 separators.
    // The channel wraps after 8, so k = 7 gives "GAINI8,7" and k = 8 gives "GAINI1,8". The
    // contents are stored before the page is opened, so its first fill already finds them.
    for (int m = 0; m < 100; ++m) {
        std::string contents;
        for (int k = 0; k < 20; ++k)
            contents += (k ? "\r" : "") + std::string("GAINI") + std::to_string(1 + k % 8) + "," + std::to_string(k);
        store.SetDeviceValue("Macro" + std::to_string(m) + "Contents", vb::Variant(contents));
    }
    auto* page = dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    if (!page) {
        std::fprintf(stderr, "could not open the page\n");
        return 1;
    }
    page->Move(0, 0, 16500, 15000);
    QApplication::processEvents();
    // Asks the page for its current view at each call, and gives null while a different tab is
    // shown.
    auto macros = [page] { return dynamic_cast<FDQ57xxMacros*>(page->View()); };

    // Going to Outputs first, untimed, makes each run a real switch. The last measured step leaves
    // Macros showing, which the next line relies on; no later step changes tabs, so p stays the
    // shown view.
    const double open = MacrosBenchMedian([page] { page->Show("Outputs"); }, [page] { page->Show("Macros"); });
    FDQ57xxMacros* p = macros();
    if (!p) {
        std::fprintf(stderr, "no Macros tab\n");
        return 1;
    }
    // Counts up over the runs so that each commit carries a new label, from "Name 1" to "Name 15";
    // at 7 characters the longest stays within the MaxLength of 16 set below.
    int edit = 0;
    const double refill = MacrosBenchMedian(
        [p] {
            // Takes the focus off the edit box before the clock starts, so each timed edit begins
            // from the grid.
            p->MacroGrid->setFocus();
        },
        [p, &edit] {
            FDQ57xxMacros::CellEditInfo cell;
            cell.Col = 1;
            // Looked up anew in each run, because a macro's first row depends on the rows shown
            // above it.
            cell.Row = static_cast<std::int16_t>(p->FirstRowOf(50));
            cell.Macro = 50;
            cell.Grid = p->MacroGrid;
            cell.MaxLength = 16;
            p->BeginCellEdit(32, cell, p->Record(50).Label);
            p->txtEdit->SetText("Name " + std::to_string(++edit));
            // The box losing the focus commits, whether or not the offscreen window is active.
            p->txtEdit->LostFocus.Raise();
        });
    // Each run flips the box from its present value, so the 15 timings alternate between the two
    // directions, 8 one way and 7 back. The box ends opposite to where it began, and the store
    // timing below runs in that state.
    const double raw = MacrosBenchMedian([] {}, [p] {
        p->chkRawCommands->SetValue(p->chkRawCommands->Value() == platform::vbChecked ? platform::vbUnchecked
                                                                                     : platform::vbChecked);
    });
    // Each run changes every macro, so that every store writes new contents.
    int round = 0;
    const double save = MacrosBenchMedian(
        [p, &round] {
            // The changes are made in the untimed step, so only SaveMacros is measured. Round 1
            // inserts "MUTEI1,1", round 2 "MUTEI1,0", and so on in turn.
            ++round;
            for (int m = 0; m < 100; ++m)
                p->InsertCommand(static_cast<std::int16_t>(m), 0, "MUTEI1," + std::to_string(round % 2));
        },
        [p] { p->SaveMacros(); }, 5);
    // This heading's count does not apply to the last line, whose 5 is written out both in its
    // text and in the call above; change the two together. The goals are only printed: a missed
    // one does not alter the exit code.
    std::printf("DQ5790 Macros tab, 100 macros of 20 commands (medians of %d)\n", kMacrosBenchRuns);
    std::printf("  open the tab:                %.1f ms (goal 300)\n", open);
    std::printf("  refill after one edit:       %.1f ms (goal 100)\n", refill);
    std::printf("  switch Show Actual Commands: %.1f ms (goal 100)\n", raw);
    std::printf("  store 100 changed, offline:  %.1f ms (goal 200; median of 5)\n", save);
    // Neither page nor p may be used from here on. The events that closing posts are processed
    // while the factory and the document still exist.
    page->Destroy();
    QApplication::processEvents();
    factory->Clean();
    return 0;
}
