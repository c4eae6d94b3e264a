#pragma once
// The device pages as a user meets them: the program's templates and its main window, a workspace with a
// project and a chain, model documents in the chain online against the in-process simulator on the virtual
// clock (SimBridge), and the property page opened by a click on the device's node in the tree.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/MHTMLHelp.h"
#include "models/RegisterModelClasses.h"
#include "pages/DQ57xxTabs.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/device/TestChain.h"
#include "support/device/TestProject.h"
#include "support/dq57xx/SimBridge.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

// A chain that carries what a model reads of its chain ("Online" and the device-found flags) and hands its
// lines to the simulator through the bridge.
class PageChain : public TestChain {
public:
    std::string ClassName() const override { return "CDeviceChain"; }
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override {
        TestChain::Create(instanceName, docTemplate, parent, factory, implementer, key);
        Add("Online", vb::Variant(false), 0, "");
        for (const std::string& flag : CDeviceChain::DeviceFoundFlagKeys()) Add(flag, vb::Variant(false), 0, "");
    }
};

class PageProject : public TestProject {
public:
    std::string ClassName() const override { return "CProject"; }
};

inline platform::VirtualClock& PageClock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

class PageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener = SetHelpOpener([this](const std::filesystem::path& page) {
            helpPages.push_back(page.filename().string());
            return true;
        });
        factory = std::make_shared<CDocViewFactory>();
        RegisterTemplateRows(*factory);
        RegisterApplicationClasses(*factory);
        RegisterModelDocumentClasses(*factory);
        RegisterDeviceViewClasses(*factory);
        factory->RegisterDocumentClass<CWorkspace>("CWorkspace");
        factory->RegisterDocumentClass<PageProject>("CProject");
        factory->RegisterDocumentClass<PageChain>("CDeviceChain");
        RegisterMainWindowCommands(*factory);
        factory->CreateDocument("Application", "CApplication");
        app = ApplicationDocument();
        ASSERT_TRUE(app);
        app->Create();
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        frame->Move(0, 0, 15000, 11000);
        frame->Show();
        app->CreateWorkspace();
        project = factory->CreateDocument("Room", "CProject", app->Workspace());
        chain = std::dynamic_pointer_cast<PageChain>(factory->CreateDocument("Comm #1", "CDeviceChain", project));
        ASSERT_TRUE(chain);
        link = std::make_unique<devsim::SimLink>(sim);
        bridge = std::make_unique<SimBridge>(*chain, *link);
        QApplication::processEvents();
    }

    void TearDown() override {
        if (app && app->Created()) app->DestroyApplication();
        bridge.reset();
        link.reset();
        if (factory) factory->Clean();
        chain.reset();
        project.reset();
        app.reset();
        factory.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpOpener(previousOpener);
    }

    // Lets the simulator answer and the documents handle what came back.
    static void Run(platform::Milliseconds ms = 50) {
        PageClock().Advance(ms);
        QApplication::processEvents();
        PageClock().RunPending();
    }

    // A device of the class at the address ("F03"), in the chain and online with it (without a transfer).
    DocumentRef AddDevice(const std::string& className, devsim::Model model, const std::string& address) {
        simDevice = &sim.Add(model, std::stoi(address.substr(1)));
        DocumentRef doc = factory->CreateDocument(className.substr(1) + " " + address, className, chain);
        if (!doc) return doc;
        auto& device = dynamic_cast<IDevice&>(*doc);
        device.SetAddress(address);
        bridge->Attach(doc);
        chain->SetControlValue("Online", vb::Variant(true));
        doc->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
        device.SetOnline(true);
        Run();
        bridge->TakeSent();
        QApplication::processEvents();
        return doc;
    }

    platform::TreeView& Tree() { return *frame->TreeView; }

    // Clicks the tree node with that text; the property page it opened, if any.
    FDQ57xxPropertyPage* ClickNode(const std::string& text) {
        auto* item = Tree().findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        if (!item) return nullptr;
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(item).center());
        QApplication::processEvents();
        return OpenPage();
    }

    // Right-clicks the node with that text and chooses the popup's entry of that name.
    FDQ57xxPropertyPage* ChooseFromPopup(const std::string& text, const std::string& entry) {
        auto* item = Tree().findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        if (!item) return nullptr;
        const platform::ScopedPopupHook hook([this, entry](platform::Menu&) { return frame->MenuItem(entry); });
        Tree().scrollToItem(item);
        const QPoint at = Tree().visualItemRect(item).center();
        QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        return OpenPage();
    }

    // The property pages the factory makes from now on take today's tab table with these creators in place
    // (by page class; an empty function takes the page out); returns that table.
    std::vector<DQ57xxTab> UsePropertyPageTabs(
        const std::vector<std::pair<std::string, std::function<ISubView*()>>>& creators) {
        std::vector<DQ57xxTab> tabs = DQ57xxTabs();
        for (DQ57xxTab& row : tabs)
            for (const auto& [className, create] : creators)
                if (row.ClassName == className) row.Create = create;
        factory->ReplaceViewClass("FDQ57xxPropertyPage", [tabs]() -> IView* { return new FDQ57xxPropertyPage(tabs); });
        return tabs;
    }

    FDQ57xxPropertyPage* OpenPage() const {
        for (IView* view : factory->Views())
            if (auto* page = dynamic_cast<FDQ57xxPropertyPage*>(view)) return page;
        return nullptr;
    }

    static std::vector<std::string> TabCaptions(FDQ57xxPropertyPage& page) {
        std::vector<std::string> captions;
        for (int i = 1; i <= page.Tabs->Tabs().Count(); ++i) captions.push_back(page.Tabs->Tabs()(i).Caption());
        return captions;
    }

    static void SaveScreenshot(QWidget& widget, const std::string& name) {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        const QPixmap picture = widget.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name)));
    }

    static IAttributeStore& Store(const DocumentRef& doc) { return *doc->AttributeStore(); }
    static std::string Text(const DocumentRef& doc, const std::string& key) {
        return vb::CStr(doc->AttributeStore()->GetValue(key));
    }

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
    FMainFrame2* frame = nullptr;
    DocumentRef project;
    std::shared_ptr<PageChain> chain;
    devsim::SimChain sim;
    devsim::Dq57xxDevice* simDevice = nullptr;
    std::unique_ptr<devsim::SimLink> link;
    std::unique_ptr<SimBridge> bridge;
    std::vector<std::string> helpPages;
    HelpOpener previousOpener;
};

} // namespace mwtest
