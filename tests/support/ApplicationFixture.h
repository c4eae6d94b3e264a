#pragma once
// A running application document for tests: a fresh factory installed as the program's factory, the
// application's template with a stand-in main window and progress view, the application document made and
// created (so that GetApplication and its ControlContainer work), and the whole tree destroyed afterwards.
// For test executables that link the app library.
//
//     class MyTest : public mwtest::ApplicationFixture {};
//     TEST_F(MyTest, ...) { auto timer = app->ControlContainer()->AddTimer("H" + key); ... }

#include <gtest/gtest.h>

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/Global.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IMainWindow.h"
#include "framework/IPersist.h"
#include "framework/IView.h"

namespace mwtest {

// Stands in for the main window: records what reaches it, answers the file dialogs from its fields and
// counts the saves of its placement.
class StubMainFrame : public QObject, public IView, public IMainWindow, public IPersist {
public:
    struct Received {
        DocumentRef Source;
        std::string Name;
        vb::Variant Value;
    };
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        updates.push_back({source, name, value});
    }
    void Show(const std::string&) override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override {
        IView::Destroy();
        deleteLater();
    }
    std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override {
        dialogs.push_back("open:" + title + "|" + fileName + "|" + filter);
        return openAnswer;
    }
    std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override {
        dialogs.push_back("save:" + title + "|" + fileName + "|" + filter);
        return saveAnswer;
    }
    // The names that reached Update, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& u : updates) out.push_back(u.Name);
        return out;
    }

    void IPersist_Save() override { ++placementSaves; }
    std::shared_ptr<IDocument> GetSelectedProject() const override { return selectedProject; }
    std::shared_ptr<IDocument> GetPopupDeviceChain() const override { return popupChain; }

    std::vector<Received> updates;
    std::vector<std::string> dialogs;
    int placementSaves = 0;
    std::string openAnswer;
    std::string saveAnswer;
    bool visible = false;
    DocumentRef selectedProject;
    DocumentRef popupChain;
};

// A view that only counts how often it was shown; the progress view of autoscan.
class StubView : public QObject, public IView {
public:
    void Show(const std::string&) override { ++shown; }
    void Destroy() override {
        IView::Destroy();
        deleteLater();
    }
    int shown = 0;
};

class ApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFactory();
        if (CreateOnSetUp()) StartApplication();
    }

    void TearDown() override {
        if (app) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        factory.reset();
    }

    // Derived fixtures register their own document and view classes here.
    virtual void RegisterClasses() {}
    // Those that want to prepare something before the application is made return false and call
    // StartApplication themselves.
    virtual bool CreateOnSetUp() { return true; }

    void StartApplication() {
        app = std::dynamic_pointer_cast<CApplication>(factory->CreateDocument("Application", "CApplication"));
        ASSERT_TRUE(app);
        app->Create();
        ASSERT_TRUE(app->Created());
    }

    // A normal end and a new start in the same configuration folder.
    void Restart() {
        if (app) app->DestroyApplication();
        factory->Clean();
        app.reset();
        MakeFactory();
        StartApplication();
    }

    void MakeFactory() {
        factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Application", "CApplication")->SetIncludeChildren(false);
        factory->RegisterDocumentClass("CApplication", [this] { return NewApplication(); });
        factory->AddViewTemplate("FMainFrame2", "Application", "CApplication", false)->SetDefaultView(true);
        factory->AddViewTemplate("FSynchronizeStatus", "Application", "CApplication", false);
        factory->RegisterViewClass("FMainFrame2", [this] { return NewMainFrame(); });
        factory->RegisterViewClass("FSynchronizeStatus", [this] { return NewProgressView(); });
        RegisterClasses();
    }

    // Fixtures whose application document does more than the program's (records its Receive) make it here.
    virtual DocumentRef NewApplication() { return std::make_shared<CApplication>(); }
    // Fixtures that need the real windows make them here instead of the stand-ins.
    virtual IView* NewMainFrame() {
        mainFrame = new StubMainFrame();
        return mainFrame;
    }
    virtual IView* NewProgressView() {
        progressView = new StubView();
        return progressView;
    }

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
    StubMainFrame* mainFrame = nullptr;  // owned by Qt; valid while the application runs
    StubView* progressView = nullptr;    // the last progress view made
};

} // namespace mwtest
