// Times the device pages of a DQ5790 (the real model document with its settings table): the median time to
// switch the property page to each page and bind it, over 50 switches per page; then, on each page, the
// processor time that one level report ("BLDATA" with every point selected) costs, the meters' painting
// included, for the 200 lines that 20 reports a second bring in 10 seconds; last, the System page's hover tick.
// After every switch the closed page's deferred delete runs, as the program's event loop runs it. Every other
// model's slowest tab follows the DQ5790's tabs; the peak resident memory of the whole run is the last figure.
// A tab's caption as the argument times that DQ5790 tab alone (a second argument: over so many switches).

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchMachine.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/ISubView.h"
#include "framework/IView.h"
#include "models/RegisterModelClasses.h"
#include "pages/DQ57xxFilterPage.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "pages/signalpath/FDQ57xxSystem.h"
#include "platform/instruments/iKnobX.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/ui/Form.h"
#include "platform/ui/PaintThreads.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TabStrip.h"

namespace {

constexpr int kSwitches = 50;
constexpr int kReports = 200;

double ProcessMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// What the event loop does between two user actions: the posted events, the deferred deletes of closed
// pages among them (processEvents alone leaves those to the loop's next turn).
void RunEventLoopTurn() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One changing event of a band's gain knob while band 3 shows its graphs: the response computed, the band's
// magnitude chart and band 3's combined and phase charts redrawn, and the repaint that follows painted.
void TimeFilterGainTurn(FDQ57xxPropertyPage& page) {
    page.Show("Input Filters");
    RunEventLoopTurn();
    auto* filters = dynamic_cast<DQ57xxFilterPage*>(page.View());
    if (!filters) return;
    filters->Bands[2].ShowGraph->SetValue(true);
    filters->RefreshFilterGraph(2);
    RunEventLoopTurn();
    KIRVKnob* gain = filters->Bands[2].FilterGainKnob;
    std::vector<double> times;
    for (int n = 0; n < kReports; ++n) {
        const double start = WallMs();
        // A position the knob did not have: its changing event, as a turn raises it.
        gain->Knob()->SetPosition(-20 + (n % 40) + (n % 40 >= 20 ? 1 : 0));
        RunEventLoopTurn();
        times.push_back(WallMs() - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-16s one gain knob change with graphs shown, painting included: median %.2f ms, slowest %.2f "
                "ms (of %d)\n",
                "Input Filters", times[times.size() / 2], times.back(), kReports);
}

// The System page's hover tick that moves the highlight from one input row to another (the rows' paths
// routed to every output), as the median wall time of 200 such ticks.
void TimeSystemHover(FDQ57xxPropertyPage& page, IAttributeStore& store) {
    page.Show("System");
    RunEventLoopTurn();
    auto* system = dynamic_cast<FDQ57xxSystem*>(page.View());
    if (!system) return;
    for (const char* in : {"1", "2"})
        for (const std::string& out : system->OutputTitles())
            if (!out.empty()) store.SetControlValue(std::string("Matrix") + in + out + "Mute", vb::Variant(false));
    std::vector<double> times;
    for (int n = 0; n < kReports; ++n) {
        const platform::PictureBox* row = system->InputFrame[static_cast<std::size_t>(n % 2)];
        platform::MovePointer(*system, 200, static_cast<int>((row->Top() + 200) / 15));
        const double start = WallMs();
        system->Timer_Tick();
        RunEventLoopTurn();
        times.push_back(WallMs() - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("  System hover tick moving the highlight: median %.3f ms (of %d)\n", times[times.size() / 2],
                kReports);
}

// The matrix and bus pages from the switch to their first whole paint (the grids and name boxes included):
// the median over the switches, against the goal of 150 ms.
void TimeRoutingPagesToFirstPaint(FDQ57xxPropertyPage& page) {
    for (const std::string caption : {"Matrix Mixer", "DQ Bus"}) {
        std::vector<double> times;
        for (int n = 0; n < kSwitches; ++n) {
            page.Show("Mic/Line Inputs");
            RunEventLoopTurn();
            const double start = WallMs();
            page.Show(caption);
            if (auto* shown = dynamic_cast<QWidget*>(page.View())) shown->repaint();
            times.push_back(WallMs() - start);
        }
        std::sort(times.begin(), times.end());
        std::printf("  %-16s to the first paint: median %.1f ms (of %d; goal 150 ms)\n", caption.c_str(),
                    times[times.size() / 2], kSwitches);
    }
}

std::vector<std::string> TabCaptions(QWidget& page) {
    std::vector<std::string> captions;
    if (auto* tabs = page.findChild<platform::TabStrip*>())
        for (int i = 1; i <= tabs->Tabs().Count(); ++i) captions.push_back(tabs->Tabs()(i).Caption());
    return captions;
}

// The median time from the click on a tab to the end of the event loop's turn that paints it, the page shown
// before being another one each time.
double MedianOpenAndBind(IView& page, const std::vector<std::string>& captions, const std::string& caption,
                         int switches) {
    std::vector<double> times;
    for (int n = 0; n < switches; ++n) {
        for (const std::string& other : captions)
            if (other != caption) {
                page.Show(other);
                break;
            }
        RunEventLoopTurn();
        const double start = WallMs();
        page.Show(caption);
        RunEventLoopTurn();
        times.push_back(WallMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Every other model with a property page: its slowest tab, over fewer switches than the DQ5790's. Each page
// replaces the one before, as property pages share one window.
void TimeOtherModels(CDocViewFactory& factory) {
    constexpr int kOtherSwitches = 11;
    const std::pair<const char*, const char*> models[] = {
        {"CDQ5746e", "FDQ57xxPropertyPage"}, {"CDQ5746", "FDQ57xxPropertyPage"},
        {"CDQ5713", "FDQ57xxPropertyPage"},  {"CDQ5712", "FDQ57xxPropertyPage"},
        {"CDQ5705", "FDQ57xxPropertyPage"},  {"CDQ3612", "FDQ3612PropertyPage2"},
        {"CDQ310", "FDQ310PropertyPage2"},
    };
    for (const auto& [className, viewClass] : models) {
        const std::string model = std::string(className).substr(1);
        DocumentRef doc = factory.CreateDocument(model + ":00", className);
        IView* view = doc ? factory.ShowView(viewClass, doc, "") : nullptr;
        auto* form = dynamic_cast<platform::Form*>(view);
        if (!form) {
            std::printf("  %s: could not open its page\n", model.c_str());
            continue;
        }
        form->Move(0, 0, 16500, 15000);
        RunEventLoopTurn();
        const std::vector<std::string> captions = TabCaptions(*form);
        std::string slowest;
        double slowestMs = 0;
        for (const std::string& caption : captions) {
            const double ms = MedianOpenAndBind(*view, captions, caption, kOtherSwitches);
            if (ms >= slowestMs) {
                slowestMs = ms;
                slowest = caption;
            }
        }
        bench::PrintFigure(("  " + model + " slowest of " + std::to_string(captions.size()) + " tabs (" + slowest +
                            "), median of " + std::to_string(kOtherSwitches))
                               .c_str(),
                           slowestMs, "ms", "at most 100 ms");
        view->Destroy();
        RunEventLoopTurn();
    }
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_pages_bench [PAGE] [SWITCHES]\n"
    "Times switching to each page of a DQ5790 and its level reports (PAGE: only that page).\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_pages_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    // One tab's caption times that tab alone, as a profiler wants it.
    const std::string only = argc > 1 ? argv[1] : "";
    const int switches = argc > 2 ? std::max(1, std::atoi(argv[2])) : kSwitches;
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    platform::LimitPaintThreads();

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
    RunEventLoopTurn();

    const std::vector<std::string> captions = TabCaptions(*page);
    std::printf("DQ5790 property page, %zu pages\n", captions.size());
    for (const std::string& caption : captions) {
        if (!only.empty() && caption != only) continue;
        bench::PrintFigure(("  " + caption + " open and bind, median of " + std::to_string(switches)).c_str(),
                           MedianOpenAndBind(*page, captions, caption, switches), "ms", "at most 100 ms");
    }
    if (!only.empty()) {
        page->Destroy();
        RunEventLoopTurn();
        return 0;
    }
    auto& store = *doc->AttributeStore();
    auto& engine = dynamic_cast<IDQ57xx&>(*doc);
    for (const std::string& caption : captions) {
        page->Show(caption);
        RunEventLoopTurn();
        // Every point selected, as the device then reports them all.
        store.SetDeviceValue("LevelSelect", vb::Variant(std::string(50, '1')));
        store.SetDeviceValue("Levels", vb::Variant(true));
        const double start = ProcessMs();
        for (int n = 0; n < kReports; ++n) {
            std::string line = "BLDATA";
            for (int point = 0; point < 50; ++point)
                line += static_cast<char>(132 - 40 + (n * 3 + point * 7) % 50);
            engine.HandleMessage("F00", line);
            // The meters that changed ask for their repaint; the event loop paints them.
            RunEventLoopTurn();
        }
        std::printf("  %-16s one level report, painting included: %.3f ms of processor time (of %d)\n",
                    caption.c_str(), (ProcessMs() - start) / kReports, kReports);
    }
    TimeFilterGainTurn(*page);
    TimeSystemHover(*page, store);
    TimeRoutingPagesToFirstPaint(*page);
    page->Destroy();
    RunEventLoopTurn();
    TimeOtherModels(*factory);
    factory->Clean();
    bench::PrintFigure("peak resident memory of the whole run", bench::PeakResidentMb(), "MB", "under 150 MB");
    return 0;
}
