// Times the crosspoint grid of the DQ5790's matrix page: binding it to a DQ5790 document (every enabled
// cell painted from the document) and the one paint of the whole grid the bind asks for, then 1,000
// single-attribute changes reported by the device, each followed into its cell. Prints how often the inner
// grid asked to be repainted for one bind (once, as all painting is done with its redraw off) and per change.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DQ5790Host.h"
#include "GridHosts.h"
#include "controls/KIRVGrid.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr int kBinds = 20;
constexpr int kUpdates = 1000;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

const char* const kBenchUsage =
    "usage: grid_bench\n"
    "Times binding and updating the crosspoint grid of a DQ5790.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("grid_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::SetClockBackend(std::make_shared<platform::QtClock>());

    mwtest::DQ57xxChain line;
    const std::shared_ptr<CDQ5790> doc = mwtest::MakeDQ5790(line);

    KIRVGrid grid;
    const auto layoutStart = Clock::now();
    const mwtest::MatrixLayout layout = mwtest::LayOutMatrix(grid, DQ57xxModel::DQ5790);
    const double layoutMs = Milliseconds(layoutStart);
    grid.show();
    QCoreApplication::processEvents();

    std::vector<double> binds, paints;
    long bindRepaints = 0;
    for (int i = 0; i < kBinds; ++i) {
        const long before = grid.MSFlexGrid()->RepaintRequests();
        const auto start = Clock::now();
        grid.SetDataSource(doc->Store());
        binds.push_back(Milliseconds(start));
        bindRepaints = grid.MSFlexGrid()->RepaintRequests() - before;
        const auto paintStart = Clock::now();
        grid.MSFlexGrid()->viewport()->repaint();
        paints.push_back(Milliseconds(paintStart));
    }
    std::sort(binds.begin(), binds.end());
    std::sort(paints.begin(), paints.end());

    std::vector<std::string> names;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c)
            if (grid.CellTypeByMatrix(r, c) == GridCell::Crosspoint)
                names.push_back(grid.CellNameByMatrix(r, c));
    const long before = grid.MSFlexGrid()->RepaintRequests();
    const auto start = Clock::now();
    for (int i = 0; i < kUpdates; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i * 7) % names.size()];
        if (i % 2 == 0)
            doc->SetDeviceValue("Matrix" + name + "Gain", vb::Integer(-(i % 40) - 1));
        else
            doc->SetDeviceValue("Matrix" + name + "Mute", (i / 2) % 2 == 0);
    }
    const double updatesMs = Milliseconds(start);
    const long updateRepaints = grid.MSFlexGrid()->RepaintRequests() - before;

    std::printf("DQ5790 matrix grid: %d x %d cells (%zu crosspoints)\n", layout.rows, layout.cols,
                names.size());
    std::printf("  lay out (host's cells and RepaintGrid): %.2f ms\n", layoutMs);
    std::printf("  bind (RefreshAllCells), best of %d: %.2f ms, median %.2f ms\n", kBinds, binds.front(),
                binds[binds.size() / 2]);
    std::printf("  inner grid repaint requests for one bind: %ld; that paint (offscreen) median %.2f ms\n",
                bindRepaints, paints[paints.size() / 2]);
    std::printf("  %d single-attribute updates: %.2f ms (%.1f us each), %ld repaint requests\n", kUpdates,
                updatesMs, 1000.0 * updatesMs / kUpdates, updateRepaints);
    return 0;
}
