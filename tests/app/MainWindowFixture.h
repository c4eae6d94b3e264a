#pragma once
// The program's own start for tests: a fresh factory with the program's templates, and besides them the
// templates of projects, chains, a device model with a paged property page and an accessory, whose
// documents are plain test documents with an "Online" and a saved "Value" attribute. The application is
// created with its real main window; opened help pages are recorded instead of shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/CTreeView.h"
#include "app/DocumentKinds.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CAttribute.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IView.h"
#include "framework/MHTMLHelp.h"
#include "models/RegisterModelClasses.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"
#include "project/RegisterProjectClasses.h"
#include "wizard/views/ProjectWizardCommands.h"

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
        factory.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpOpener(previousOpener);
        CloseHelpWindows();
    }

    virtual bool CreateOnSetUp() { return true; }

    void MakeFactory() {
        factory = std::make_shared<CDocViewFactory>();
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
            // The device's real property page template gives way to the counting view.
            if (factory->FindViewTemplate(std::string(r.Class) + "_" + r.View)) factory->RemoveViewTemplate(r.View, r.Class);
            auto view = factory->AddViewTemplate(r.View, t->DisplayName(), r.Class, false);
            view->SetDefaultView(true);
            view->SetExclusive(true);
            view->SetGroup("SDI");
            factory->RegisterDocumentClass<TreeTestDocument>(r.Class);
            factory->ReplaceViewClass(r.View, [this]() -> IView* {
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
        app = ApplicationDocument();
        ASSERT_TRUE(app);
        app->Create();
        ASSERT_TRUE(app->Created());
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        QApplication::processEvents();
    }
    // The start on the program's whole catalogue of templates and classes in place of the fixture's.
    void StartOnTheProgramsTemplates() {
        factory = std::make_shared<CDocViewFactory>();
        RegisterTemplates(*factory);
        Start();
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

// The window grabbed with the menus that are open painted over it where they stand on the screen.
inline QPixmap WithMenus(QWidget& window, const std::vector<QMenu*>& menus) {
    QPixmap picture = window.grab();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    QPixmap canvas(picture.width() + 400, picture.height());
    canvas.fill(Qt::darkGray);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, picture);
    for (QMenu* menu : menus)
        painter.drawPixmap(menu->geometry().topLeft() - origin, menu->grab());
    return canvas;
}

// Saves a picture of the widget under the build folder's screenshots.
inline bool SaveScreenshot(const std::string& name, const QPixmap& picture) {
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    return !picture.isNull() && picture.save(folder + "/" + QString::fromStdString(name) + ".png");
}

inline bool SaveScreenshot(QWidget& widget, const std::string& name) {
    QApplication::processEvents();
    return SaveScreenshot(name, widget.grab());
}

// Which view a command showed: its class, its document's key and the page it was shown on.
struct ShownView {
    std::string ViewClass, DocumentKey, Page;
    bool operator==(const ShownView& o) const {
        return ViewClass == o.ViewClass && DocumentKey == o.DocumentKey && Page == o.Page;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ShownView& v) {
    return out << v.ViewClass << "(" << v.DocumentKey << ", \"" << v.Page << "\")";
}

// Stands in for a view a later issue brings: it only writes down every show into the fixture's list.
class RecordingView : public QObject, public IView {
public:
    RecordingView(std::string viewClass, std::vector<ShownView>& log, std::vector<std::string>& updates)
        : mClass(std::move(viewClass)), mLog(log), mUpdates(updates) {}
    void Show(const std::string& index) override {
        DocumentRef d = Document();
        mLog.push_back({mClass, d ? d->Key() : std::string(), index});
    }
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        mUpdates.push_back(mClass + ":" + name);
    }
    void Destroy() override {
        IView::Destroy();
        deleteLater();
    }

private:
    std::string mClass;
    std::vector<ShownView>& mLog;
    std::vector<std::string>& mUpdates;
};

// The program's own start on its real templates and classes (RegisterTemplates: the real workspace, projects,
// chains and model documents, the main window with its commands), with recording views under the view
// classes later work brings: the property pages, the reports, the drawings and the preferences. The device
// property pages get three pages ("System" the default), each with a copy group of its own.
class ProgramWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener = SetHelpOpener([this](const std::filesystem::path& page) {
            helpPages.push_back(page.string());
            return true;
        });
        factory = std::make_shared<CDocViewFactory>();
        // The program's registration, but the views named below are the recording ones (the devices' real
        // property page among them).
        RegisterTemplateRows(*factory);
        RegisterApplicationClasses(*factory);
        RegisterProjectDocumentClasses(*factory);
        RegisterProjectViewClasses(*factory);
        RegisterModelDocumentClasses(*factory);
        RegisterMainWindowCommands(*factory);
        RegisterProjectWizardCommands(*factory);
        struct Row {
            const char* DocumentClass;
            const char* ViewClass;
            bool Default;
        };
        const Row rows[] = {
            {"CApplication", "FPreferences", false},       {"CProject", "FProjectPropertyPage", true},
            {"CProject", "FProjectReport", false},         {"CDeviceChain", "FDeviceChainPropertyPage", true},
            {"CDeviceChain", "FDeviceChainReport", false}, {"CDQ5790", "FDQ57xxPropertyPage", true},
            {"CDQ5790", "FDQ57xxReport", false},           {"CDQ5790", "FDQ57xxDXF", false},
            {"CDQ5746", "FDQ57xxPropertyPage", true},      {"CDQ5746", "FDQ57xxReport", false},
            {"CDQ5746e", "FDQ57xxPropertyPage", true},     {"CDQ5746e", "FDQ57xxReport", false},
            {"CDQ5713", "FDQ57xxPropertyPage", true},      {"CDQ5712", "FDQ57xxPropertyPage", true},
            {"CDQ5705", "FDQ57xxPropertyPage", true},
        };
        std::vector<std::string> registered;
        for (const Row& r : rows) {
            auto docTemplate = factory->DocumentTemplates().Item(r.DocumentClass);
            if (factory->FindViewTemplate(std::string(r.DocumentClass) + "_" + r.ViewClass))
                factory->RemoveViewTemplate(r.ViewClass, r.DocumentClass);
            auto view =
                factory->AddViewTemplate(r.ViewClass, docTemplate->DisplayName(), r.DocumentClass, false);
            view->SetDefaultView(r.Default);
            view->SetExclusive(r.Default);
            view->SetGroup(r.Default ? "SDI" : "None");
            if (std::string(r.ViewClass) == "FDQ57xxPropertyPage") {
                for (const auto& [caption, flags] :
                     std::vector<std::pair<std::string, std::int32_t>>{{"System", kSystemPageFlags},
                                                                       {"Options", kOptionsPageFlags},
                                                                       {"Presets", 0x40000}}) {
                    auto page = view->AddIndex("FDQ57xx" + caption, caption);
                    page->SetMenuName("mnuDevicePropertyPagePopup");
                    page->SetFlags(flags);
                    page->SetDefaultIndex(caption == "System");
                }
            }
            if (std::find(registered.begin(), registered.end(), r.ViewClass) != registered.end()) continue;
            registered.push_back(r.ViewClass);
            const std::string viewClass = r.ViewClass;
            factory->ReplaceViewClass(viewClass, [this, viewClass]() -> IView* {
                return new RecordingView(viewClass, shown, updates);
            });
        }
        if (CreateOnSetUp()) Start();
    }

    void TearDown() override {
        if (app && app->Created()) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        frame = nullptr;
        factory.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpOpener(previousOpener);
        CloseHelpWindows();
    }

    virtual bool CreateOnSetUp() { return true; }

    void Start() {
        factory->CreateDocument("Application", "CApplication");
        app = ApplicationDocument();
        ASSERT_TRUE(app);
        app->Create();
        ASSERT_TRUE(app->Created());
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        QApplication::processEvents();
    }

    CTreeView& Tree() { return frame->TreeViewObject(); }

    // Saves the project into the file, which becomes its own (and names it).
    bool SaveProjectTo(const DocumentRef& project, const std::string& path) {
        project->SetFileName(path);
        project->SetFileNameSelected(true);
        std::string name;
        return factory->SaveDocumentToFile(project, name);
    }

    // The ids of the copy groups the fixture's pages carry (bits of the settings table's groups).
    static constexpr std::int32_t kSystemPageFlags = 0x100;
    static constexpr std::int32_t kOptionsPageFlags = 0x200;

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
    FMainFrame2* frame = nullptr;
    std::vector<ShownView> shown;
    // "view class:notification" of every update the recording views received.
    std::vector<std::string> updates;
    std::vector<std::string> helpPages;
    HelpOpener previousOpener;
};

} // namespace mwtest
