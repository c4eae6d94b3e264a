// What the transfer progress window shows on the screen while the program works without yielding: an
// autoscan, a download, an upload and a compare of a DQ5790 over the serial transport on a pty, on a virtual
// clock whose blocking waits handle no window-system event, as on the real clock. Whenever the program
// blocks, the window on the screen must show its current state (never a blank or an old picture), and each
// of its bars must have moved on the screen during the transfer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <set>

#include "PtyProjectFixture.h"
#include "platform/system/QtClock.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "project/views/FSynchronizeStatus.h"
#include "support/PortMapping.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/SettingsProfile.h"

namespace mwtest {
namespace {

// A blocking wait lets Qt handle nothing: the window system's events wait, and only what the program paints
// itself, or what the blocking wait paints as the program's clock does, reaches the screen. Observe runs
// whenever the program blocks and whenever Qt has handled its events.
class BlockingSleepClock : public platform::VirtualClock {
public:
    BlockingSleepClock() {
        AddPump([this] {
            if (mBlocking > 0) return;
            QCoreApplication::processEvents();
            if (Observe) Observe(false);
        });
    }
    void Sleep(platform::Milliseconds ms) override {
        platform::PaintPendingWindows();
        if (Observe && mBlocking == 0) Observe(true);
        ++mBlocking;
        struct Done {
            int& Count;
            ~Done() { --Count; }
        } done{mBlocking};
        Advance(ms);
    }

    std::function<void(bool blocking)> Observe;

private:
    int mBlocking = 0;
};

// The middle row of a control's inside, as the screen holds it and as the control paints itself now.
struct Row {
    QImage OnScreen;
    QImage Now;
};

class ProgressPainting : public PtyProjectFixture {
protected:
    void SetUp() override {
        platform::SetClockBackend(clock);
        PtyProjectFixture::SetUp();
        for (int n : {1, 3, 4}) MapComPort(n, (Folders().Root() / ("no-port-" + std::to_string(n))).string());
        Prompter().SetAnswerUnexpectedWithDefault(true);
    }
    void TearDown() override {
        clock->Observe = nullptr;
        PtyProjectFixture::TearDown();
    }
    void AddSimDevices() override { devsim::LoadSettingsProfile(sim.Add(devsim::Model::DQ5790, 3, "2.5.0"), false); }
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    FSynchronizeStatus* View() const {
        return dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
    }

    // The row of pixels through a bar's middle, or through the middle of a text's first line.
    static Row MiddleRow(const QImage& screen, QWidget& window, QWidget& control) {
        const QPoint at = control.mapTo(&window, QPoint(0, 0));
        const int y = qobject_cast<QLabel*>(&control) ? control.fontMetrics().height() / 2 : control.height() / 2;
        const QRect inside(at.x() + 3, at.y() + y, control.width() - 6, 1);
        const QRect own(3, y, control.width() - 6, 1);
        return {screen.copy(inside), control.grab().toImage().copy(own).convertToFormat(screen.format())};
    }

    // The window on the screen against what it would paint now, whether the program blocks or yields.
    void Sample(bool blocking) {
        FSynchronizeStatus* view = View();
        if (!view || !view->isVisible()) return;
        // When it blocks: at the first block after each change of what the window shows, and now and then in
        // between; while it yields, at every twentieth of a bar's way and every tenth of a second.
        const auto share = [](const platform::ProgressBar* bar) {
            return static_cast<int>(20 * bar->Value() / bar->Max());
        };
        const std::string state = view->lbStatus->Caption() + "|" + view->Caption() + "|" +
                                  std::to_string(view->pbDeviceChains->Value()) + "/" +
                                  std::to_string(view->pbDeviceChains->Max()) + "|" +
                                  std::to_string(view->pbDevices->Value()) + "/" +
                                  std::to_string(view->pbDevices->Max()) + "|" +
                                  std::to_string(view->pbDevice->Value()) + "/" + std::to_string(view->pbDevice->Max());
        const std::string rough = view->lbStatus->Caption() + "|" + std::to_string(share(view->pbDeviceChains)) +
                                  std::to_string(share(view->pbDevices)) + std::to_string(share(view->pbDevice));
        const std::string& key = blocking ? state : rough;
        if (key == sampledState && clock->Now() - sampledAt < (blocking ? 500 : 100)) return;
        sampledState = key;
        sampledAt = clock->Now();
        const QImage screen = view->screen()->grabWindow(view->winId()).toImage();
        if (blocking) ++blockedSamples;
        if (screen.size() != view->size()) {
            if (blocking) stale.insert("the whole window while \"" + view->lbStatus->Caption() + "\"");
            return;
        }
        const std::pair<const char*, QWidget*> controls[] = {{"Device Chains", view->pbDeviceChains},
                                                            {"Devices", view->pbDevices},
                                                            {"Device", view->pbDevice},
                                                            {"Status", view->lbStatus}};
        for (const auto& [name, control] : controls) {
            const Row row = MiddleRow(screen, *view, *control);
            // Between two of Qt's passes the event loop may not have painted the last change yet; a blocked
            // program must show it already.
            if (blocking && row.OnScreen != row.Now)
                stale.insert(std::string(name) + " while \"" + view->lbStatus->Caption() + "\"");
            seen[name].insert(QByteArray(reinterpret_cast<const char*>(row.OnScreen.constBits()),
                                         static_cast<int>(row.OnScreen.sizeInBytes())));
        }
        if (!shot.isNull() || view->pbDevice->Value() == 0 || view->pbDevice->Value() * 2 < view->pbDevice->Max())
            return;
        shot = screen;
    }

    void Watch() {
        blockedSamples = 0;
        sampledState.clear();
        stale.clear();
        seen.clear();
        shot = QImage();
        clock->Observe = [this](bool blocking) { Sample(blocking); };
    }

    // The project has one chain on one port: its chains bar is full from the first step on.
    void ExpectEveryBarMovedOnScreen(const std::string& transfer) {
        SCOPED_TRACE(transfer);
        EXPECT_GT(blockedSamples, 10) << "the transfer blocked now and then";
        EXPECT_EQ(stale, std::set<std::string>{}) << "on the screen, older than what it shows";
        EXPECT_GE(seen["Devices"].size(), 2u);
        EXPECT_GE(seen["Device"].size(), 3u) << "empty, under way and full";
        EXPECT_GE(seen["Status"].size(), 2u);
        if (shot.isNull()) return;
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + "/FSynchronizeStatus-" + QString::fromStdString(transfer) + ".png"));
    }

    std::shared_ptr<BlockingSleepClock> clock = std::make_shared<BlockingSleepClock>();
    int blockedSamples = 0;
    std::string sampledState;
    platform::Milliseconds sampledAt = 0;
    std::set<std::string> stale;
    std::map<std::string, std::set<QByteArray>> seen;
    QImage shot;
};

TEST_F(ProgressPainting, EveryBarMovesOnTheScreenWhileTheTransfersBlock) {
    Watch();
    ASSERT_TRUE(app->Autoscan(nullptr));
    ExpectEveryBarMovedOnScreen("autoscan");
    ASSERT_TRUE(project->DeviceChain(1));

    for (const char* direction : {"Download", "Upload", "Compare"}) {
        project->SetOnline(false);
        Watch();
        EXPECT_EQ(project->Synchronize(nullptr, direction), direction);
        ExpectEveryBarMovedOnScreen(direction);
    }
}

} // namespace
} // namespace mwtest
