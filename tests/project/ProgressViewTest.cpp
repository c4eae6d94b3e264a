// The autoscan and transfer progress window offscreen, opened and closed by the application as the Parts'
// participants report: the reset values, the bars, status and caption following the application's
// attributes, Cancel (and the window's close, which asks the same), F1, the window the user cannot close, the disabled main window, and the console buttons.

#include <gmock/gmock.h>

#include <QDir>
#include <filesystem>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "framework/CViewTemplate.h"
#include "framework/MHTMLHelp.h"
#include "framework/ViewForm.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Twips.h"
#include "project/views/FSynchronizeStatus.h"

namespace mwtest {
namespace {

// A main window that is a real window, so that its disabling shows.
class WindowMainFrame : public ViewForm {};

class ProgressView : public ProjectDialogFixture {
protected:
    IView* NewMainFrame() override { return window = new WindowMainFrame(); }
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    FSynchronizeStatus* Open() {
        app->SetControlValue("AutoscanActive", true);
        return View();
    }
    FSynchronizeStatus* View() const {
        return dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
    }
    // The consoles as the program will register them: a view of each transport class.
    void RegisterConsoles() {
        factory->AddViewTemplate("FDataConsole", "Serial Console", "CRS232Transport", false)->SetDefaultView(true);
        factory->AddViewTemplate("FTelnetConsole", "TCP/IP Console", "CTelnetTransport", false)->SetDefaultView(true);
    }
    static std::vector<bool> Enabled(FSynchronizeStatus& view) {
        std::vector<bool> out;
        for (int i = 0; i <= FSynchronizeStatus::kTcpIpButton; ++i) out.push_back(view.ShowConsole(i).Enabled());
        return out;
    }

    WindowMainFrame* window = nullptr;
};

TEST_F(ProgressView, OpensAtTheResetValuesOverADisabledMainWindowAndCloses) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    for (auto* bar : {view->pbDeviceChains, view->pbDevices, view->pbDevice}) {
        EXPECT_EQ(bar->Max(), 1);
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(bar->value(), bar->minimum()) << "drawn empty";
    }
    EXPECT_EQ(view->Caption(), "Synchronizing...");
    EXPECT_EQ(view->lbStatus->Caption(), "");
    EXPECT_FALSE(window->isEnabled()) << "the main window takes no input";
    EXPECT_TRUE(view->isEnabled()) << "but the dialog it owns does";
    EXPECT_FALSE(view->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    view->close();
    EXPECT_TRUE(view->Loaded()) << "the user cannot close it";

    // A transfer under way, for the picture.
    app->SetControlValue("AutoscanCaption", "Download Hall");
    app->SetControlValue("AutoscanDeviceChainsCount", vb::Integer(2));
    app->SetControlValue("AutoscanDeviceChainsPosition", vb::Integer(1));
    app->SetControlValue("AutoscanDevicesCount", vb::Integer(4));
    app->SetControlValue("AutoscanDevicesPosition", vb::Integer(3));
    project->SendNotify(project, "AutoscanStatus", "Synchronizing F00 on Comm #1...");
    EXPECT_EQ(view->Caption(), "Download Hall");
    EXPECT_EQ(view->pbDevices->Max(), 4);
    EXPECT_EQ(view->pbDevices->Value(), 3);
    EXPECT_EQ(view->lbStatus->Caption(), "Synchronizing F00 on Comm #1...");
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(view->grab().save(folder + "/FSynchronizeStatus.png"));
    platform::Label* statusLabel = nullptr;
    for (auto* l : view->findChildren<platform::Label*>())
        if (l->Caption() == "Status:") statusLabel = l;
    ASSERT_NE(statusLabel, nullptr);
    EXPECT_GE(view->lbStatus->Left(),
              statusLabel->Left() +
                  platform::PixelsToTwips(statusLabel->fontMetrics().horizontalAdvance(QStringLiteral("Status: "))))
        << "a blank between \"Status:\" and the status";
    EXPECT_DOUBLE_EQ(view->lbStatus->Left() + view->lbStatus->Width(), 780 + 5325);

    app->SetControlValue("AutoscanActive", false);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ProgressView, CancelAsksForTheStopAndSaysSoUntilTheNextStatus) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> cancels;
    factory->DocumentNotify.Connect([&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
        if (name == "AutoscanCancel") cancels.push_back(vb::CStr(value) + (source == app ? " from app" : ""));
    });
    for (int press = 1; press <= 2; ++press) {
        view->cmdCancel->Click();
        EXPECT_TRUE(app->AutoscanCancel());
        EXPECT_EQ(view->lbStatus->Caption(), "Cancelling...");
    }
    EXPECT_EQ(cancels, (std::vector<std::string>{"True from app", "True from app"})) << "asked again";
    EXPECT_NE(View(), nullptr) << "it stays until the operation ends";
    project->SendNotify(project, "AutoscanStatus", "Autoscan canceled");
    EXPECT_EQ(view->lbStatus->Caption(), "Autoscan canceled");
}

// The window manager's close (there is no close button, but a desktop may offer one) asks for the stop as
// Cancel does; the window stays until the operation ends.
TEST_F(ProgressView, ClosingTheWindowAsksForTheStopAsCancelDoes) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->close());
    EXPECT_TRUE(view->Loaded());
    EXPECT_TRUE(app->AutoscanCancel());
    EXPECT_EQ(view->lbStatus->Caption(), "Cancelling...");
    app->SetControlValue("AutoscanActive", false);
    EXPECT_EQ(View(), nullptr);
}

TEST_F(ProgressView, F1OpensTheHelpOfTheFinder) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    int key = platform::vbKeyF1;
    view->KeyDown(key, 0);
    EXPECT_THAT(help, ::testing::ElementsAre(HelpPage("finder").filename().string()));
    EXPECT_NE(View(), nullptr);
}

TEST_F(ProgressView, ConsoleButtonsOpenOnlyConsolesThatExist) {
    auto comm1 = Serial(1);
    auto comm7 = Serial(7);
    auto host = TcpIp("10.0.0.9", 10001);
    app->SetControlValue("CommNPort", vb::Integer(7));

    // Before the consoles are registered no button would open anything.
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ShowConsole(4).Caption(), "Comm #7");
    EXPECT_EQ(Enabled(*view), (std::vector<bool>{false, false, false, false, false, false}));
    app->SetControlValue("AutoscanActive", false);

    RegisterConsoles();
    struct Case {
        const char* What;
        int CommNPort;
        std::vector<bool> Enabled;
    };
    const Case cases[] = {
        {"Comm #7 has a transport", 7, {true, false, false, false, true, false}},
        {"Comm #9 has none", 9, {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        app->SetControlValue("CommNPort", vb::Integer(static_cast<std::int16_t>(c.CommNPort)));
        view = Open();
        ASSERT_NE(view, nullptr) << c.What;
        EXPECT_EQ(view->ShowConsole(4).Caption(), "Comm #" + std::to_string(c.CommNPort)) << c.What;
        EXPECT_EQ(Enabled(*view), c.Enabled) << c.What;
        app->SetControlValue("AutoscanActive", false);
    }

    view = Open();
    view->ShowConsole(0).Click();
    view->ShowConsole(4).Click();
    EXPECT_EQ(comm1->consolesShown, 1);
    EXPECT_EQ(comm7->consolesShown, 0) << "Comm #9 is not there";

    // TCP/IP follows the transport being scanned.
    project->SendNotify(project, "AutoscanTransport", vb::Variant(vb::ObjectRef(host)));
    EXPECT_TRUE(view->ShowConsole(5).Enabled());
    view->ShowConsole(5).Click();
    EXPECT_EQ(host->consolesShown, 1);
    project->SendNotify(project, "AutoscanTransport", vb::Variant(vb::ObjectRef(comm1)));
    EXPECT_FALSE(view->ShowConsole(5).Enabled());
    EXPECT_EQ(view->TcpIpTransport(), nullptr);
    view->ShowConsole(5).Click();
    EXPECT_EQ(host->consolesShown, 1);

    // A transport gone since the window opened: its button does nothing.
    factory->DestroyDocument(comm1);
    view->ShowConsole(0).Click();
    EXPECT_EQ(comm1->consolesShown, 1);
}

} // namespace
} // namespace mwtest
