#pragma once
// The program's own start for tests: a fresh factory with the program's templates, and besides them the
// templates of projects, chains, a device model with a paged property page and an accessory, whose
// documents are plain test documents with an "Online" and a saved "Value" attribute. The application is
// created with its real main window; opened help pages are recorded instead of shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/CTreeView.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/MHTMLHelp.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CAttribute.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"

namespace mwtest {

class TreeTestDocument : public IDocument, public IAttributeStore {
public:
    void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& t, const DocumentRef& parent,
                const std::shared_ptr<CDocViewFactory>& f, const DocumentRef& implementer = {},
                const std::string& key = {}) override {
        IDocument::Create(name, t, parent, f, implementer, key);
        IAttributeStore::Create(this);
        CreateAttributes();
    }
    void CreateAttributes() override {
        Add("Online", false, 0, "");
        Add("Value", std::string(), CAttribute::kSaved, "");
    }
    void Destroy() override {
        IAttributeStore::Destroy();
        IDocument::Destroy();
    }
};

// A view that only counts its shows; the property pages the tree opens.
class CountingView : public QObject, public IView {
public:
    void Show(const std::string& index) override { shown.push_back(index); }
    void Destroy() override {
        IView::Destroy();
        deleteLater();
    }
    std::vector<std::string> shown;
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener = SetHelpOpener([this](const std::filesystem::path& page) {
            helpPages.push_back(page.string());
            return true;
        });
        MakeFactory();
        if (CreateOnSetUp()) Start();
    }

    void TearDown() override {
        if (app && app->Created()) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        frame = nullptr;
        SetGlobalDocViewFactory(nullptr);
        factory.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpOpener(previousOpener);
        CloseHelpWindows();
    }

    virtual bool CreateOnSetUp() { return true; }

    void MakeFactory() {
        factory = std::make_shared<CDocViewFactory>();
        SetGlobalDocViewFactory(factory);
        RegisterTemplateRows(*factory);
        RegisterApplicationClasses(*factory);
        factory->RegisterDocumentClass<TreeTestDocument>("CWorkspace");
        struct Row {
            const char* Class;
            const char* Icon;
            const char* Menu;
            const char* View;
        };
        for (const Row& r : {Row{"CProject", "Project", "mnuProjectPopup", "FProjectPropertyPage"},
                             Row{"CDeviceChain", "DeviceChain", "mnuDeviceChainPopup", "FDeviceChainPropertyPage"},
                             Row{"CDQ5790", "Device", "mnuDevicePopup", "FDQ57xxPropertyPage"},
                             Row{"CDQ57xxQuiblet", "VirtualDevice", "", "FDQ57xxQuiblet"}}) {
            // The program registers some of these classes' templates itself; the test's views go under them.
            auto& templates = factory->DocumentTemplates();
            auto t = templates.Contains(r.Class) ? templates.Item(r.Class)
                                                 : factory->AddDocumentTemplate(std::string(r.Class).substr(1), r.Class);
            t->SetIconName(r.Icon);
            t->SetMenuName(r.Menu);
            t->SetShowInTree(true);
            auto view = factory->FindViewTemplate(std::string(r.Class) + "_" + r.View);
            if (!view) view = factory->AddViewTemplate(r.View, t->DisplayName(), r.Class, false);
            view->SetDefaultView(true);
            view->SetExclusive(true);
            view->SetGroup("SDI");
            factory->RegisterDocumentClass<TreeTestDocument>(r.Class);
            factory->RegisterViewClass(r.View, [this]() -> IView* {
                lastView = new CountingView();
                return lastView;
            });
        }
        auto pages = factory->FindViewTemplate("CDQ5790_FDQ57xxPropertyPage");
        for (const auto& [caption, icon] : std::vector<std::pair<std::string, std::string>>{
                 {"System", "System"}, {"Options", ""}, {"Mic/Line Inputs", "Mic"}}) {
            auto page = pages->AddIndex("F" + caption, caption);
            page->SetMenuName("mnuDevicePropertyPagePopup");
            page->SetIconName(icon);
            page->SetDefaultIndex(caption == "System");
        }
    }

    void Start() {
        factory->CreateDocument("Application", "CApplication");
        app = GetApplication();
        ASSERT_TRUE(app);
        app->Create();
        ASSERT_TRUE(app->Created());
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        QApplication::processEvents();
    }

    // A normal close and a new start in the same configuration folder.
    void Restart() {
        Close();
        factory->Clean();
        app.reset();
        MakeFactory();
        Start();
    }

    // Closes the main window as the user would; true when it closed.
    bool Close() {
        const bool closed = frame->close();
        QApplication::processEvents();
        if (closed) frame = nullptr;
        return closed;
    }

    DocumentRef Make(const std::string& name, const std::string& className, const DocumentRef& parent) {
        return factory->CreateDocument(name, className, parent);
    }

    // Workspace, project "Room", chain "Chain" and two devices added as "Zeta" and "Alpha".
    void BuildTree() {
        app->CreateWorkspace();
        workspace = app->Workspace();
        project = Make("Room", "CProject", workspace);
        chain = Make("Chain", "CDeviceChain", project);
        zeta = Make("Zeta", "CDQ5790", chain);
        alpha = Make("Alpha", "CDQ5790", chain);
    }

    CTreeView& Tree() { return frame->TreeViewObject(); }

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
    FMainFrame2* frame = nullptr;
    CountingView* lastView = nullptr;
    DocumentRef workspace, project, chain, zeta, alpha;
    std::vector<std::string> helpPages;
    HelpOpener previousOpener;
};

} // namespace mwtest
