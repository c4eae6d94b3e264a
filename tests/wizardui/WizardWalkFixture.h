#pragma once
// Plansmith walked through as its user walks through it: the program started through Main on an empty
// configuration, the wizard opened from the main window (the Project menu, Ctrl+I or the start-up dialog),
// every page driven by keys and clicks from the introduction to Finish, and afterwards the main window with
// the project made. No step reaches into the model; the model is only read, to check.
//
// The steps of each page are members of the fixture, so that a walk along the other sequence (the zone
// pages) strings them together in its own order. Each step starts by checking that its page is shown: a
// walk that went astray stops at the first step that finds itself elsewhere.

#include "SignalPagesFixture.h"
#include "TreePaths.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/FSetCountryDialog.h"
#include "app/FStartupWizard.h"
#include "app/Global.h"
#include "app/startup/Main.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IFrameworkDevice.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Settings.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectPropertyPage.h"
#include "support/PortMapping.h"

namespace mwtest {

class WizardWalk : public SignalPagesTest {
public:
    void SetUp() override {
        SignalPagesTest::SetUp();
        // No port number reaches a device of this machine: the start-up scan finds nothing.
        MapComPortsNowhere();
    }
    void TearDown() override {
        SignalPagesTest::TearDown();
        StopProgram();
    }

    // --- The program ---
    // Starts the program as the system does, with the arguments. The country question is answered OK, the
    // start-up dialog answered by `startup` (Cancel when empty); every Plansmith shown runs the walk given to
    // OnWizard and is closed afterwards if the walk left it open.
    void StartProgram(const std::vector<std::string>& arguments = {},
                      std::function<void(FStartupWizard&)> startup = {}) {
        mStartup = std::move(startup);
        mHook = std::make_unique<platform::ScopedModalHook>([this](platform::Form& form) { OnModal(form); });
        StartupOptions options;
        options.Arguments = arguments;
        factory = std::make_shared<CDocViewFactory>();
        app = Main(factory, options);
        ASSERT_TRUE(app);
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        QApplication::setActiveWindow(frame);
        Settle();
    }
    void StopProgram() {
        if (app && app->Created()) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        factory.reset();
        frame = nullptr;
        mHook.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void OnWizard(std::function<void()> walk) { mWalk = std::move(walk); }

    // Project > Plansmith... by two clicks: the menu's title on the bar, then the entry.
    void ClickProjectMenuEntry(const std::string& entry) {
        platform::Menu* title = frame->MenuItem("mnuProject");
        ASSERT_TRUE(title);
        QMenuBar& bar = *frame->MenuBar;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(&title->Action()).center());
        Settle();
        QMenu* menu = title->Action().menu();
        ASSERT_TRUE(menu && menu->isVisible()) << "the Project menu opens under its title";
        for (QAction* action : menu->actions()) {
            // The text may carry its shortcut after a tab.
            if (action->text().section('\t', 0, 0).remove('&').toStdString() != entry) continue;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            Settle();
            return;
        }
        ADD_FAILURE() << "no entry \"" << entry << "\" in the Project menu";
    }

    // --- Steps of the pages ---
    // True when the page of that tab is shown; a walk's step stops otherwise.
    bool On(std::int16_t tab) {
        const std::int16_t shown = Dialog().CurrentTab();
        EXPECT_EQ(shown, tab) << "the walk expected page " << tab << " and is on " << shown;
        return shown == tab;
    }
    // Next, and the page it leads to.
    bool NextTo(std::int16_t tab) {
        Next();
        return On(tab);
    }

    // Presses Tab until the widget has the focus, at most twice round the dialog; false when it never does.
    bool TabTo(QWidget& widget) {
        for (int i = 0; i < 80; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == &widget) return true;
            QTest::keyClick(focus ? focus : static_cast<QWidget*>(&Dialog()), Qt::Key_Tab);
        }
        ADD_FAILURE() << "Tab never reaches " << widget.objectName().toStdString();
        return false;
    }

    // A click on an option button; the fixture's click hits the indicator.
    void ChooseOption(platform::OptionButton& option) {
        Click(option);
        EXPECT_TRUE(option.Value()) << option.Name();
    }

    // The inputs or outputs of a page by clicks and typing: category, type, name (none: the type's
    // proposal), quantity, Add.
    struct SignalRow {
        std::string Category, Type;
        std::optional<std::string> Name;
        int Quantity = 1;
    };
    void AddOnPage(Page page, const std::vector<SignalRow>& rows) {
        if (!On(page == Page::Inputs ? FProjectWizard::TabInputs : FProjectWizard::TabOutputs)) return;
        for (const SignalRow& row : rows)
            AddByPage(page, row.Category, row.Type, row.Name, row.Quantity);
    }

    // Select Devices by hand: the model in the list, the quantity typed, Add Device.
    void AddDevicesOnPage(const std::string& model, int quantity) {
        FProjectWizard& d = Dialog();
        ClickListEntry(*d.lbDeviceSelect, model);
        if (quantity != 1) TypeInto(*d.txNumDevices, std::to_string(quantity));
        Click(d.bnAddDevice);
    }
    // A click on the device's node and its ID typed into the ID box.
    void SetDeviceIdOnPage(const std::string& node, int id) {
        FProjectWizard& d = Dialog();
        ClickNode(*d.tvDevices, node);
        TypeInto(*d.txDeviceID, std::to_string(id));
    }

    // A click on a node of a tree found by its way down ("DQ5790 (device ID: 0) > Mic Inputs > 1").
    static void ClickPath(platform::TreeView& tree, const std::string& path) {
        const QPoint at = PathPoint(tree, path);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
        Settle();
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    // Connect > with the signal clicked in its tree and the channel, folder or device clicked in the device
    // tree.
    void ConnectByButton(platform::TreeView& signalTree, const std::string& signal,
                         const std::string& target) {
        FProjectWizard& d = Dialog();
        ClickNode(signalTree, signal);
        ClickPath(*d.tvMapDevices, target);
        EXPECT_TRUE(d.bnAddMap->Enabled()) << signal << " onto " << target;
        Click(d.bnAddMap);
    }
    // Presses on a node of one tree, moves far enough for a drag and releases on a node of another (or the
    // same) tree, each found by its way down.
    static void DragPath(platform::TreeView& from, const std::string& source, platform::TreeView& to,
                         const std::string& target) {
        const QPoint at = PathPoint(from, source);
        QTest::mousePress(from.viewport(), Qt::LeftButton, {}, at);
        Settle();
        QTest::mouseMove(from.viewport(), at + QPoint(0, 4));
        Settle();
        QTest::mouseMove(to.viewport(), PathPoint(to, target));
        Settle();
        QTest::mouseRelease(to.viewport(), Qt::LeftButton, {}, PathPoint(to, target));
        Settle();
    }

    // Finish, with the template question answered: No, or Yes and the template saved to the path.
    void FinishOnPage(const std::string& templatePath = {}) {
        FProjectWizard& d = Dialog();
        if (!On(FProjectWizard::TabFinish)) return;
        EXPECT_TRUE(d.bnFinish->isVisible() && d.bnFinish->Enabled());
        if (templatePath.empty()) {
            Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", platform::vbNo);
        } else {
            Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", platform::vbYes);
            Prompter().ExpectSave(templatePath);
        }
        Click(d.bnFinish);
        EXPECT_FALSE(d.Loaded()) << "Finish closes the wizard";
    }

    // --- The main window afterwards ---
    std::shared_ptr<CWorkspace> Workspace() const {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }
    // The last project of the workspace, or null.
    std::shared_ptr<CProject> NewProject() const {
        auto workspace = Workspace();
        return workspace && workspace->ProjectCount() > 0 ? workspace->Project(workspace->ProjectCount())
                                                          : nullptr;
    }
    // The project page the view area shows, or null.
    FProjectPropertyPage* ShownProjectPage() const {
        for (auto* page : frame->findChildren<FProjectPropertyPage*>())
            if (page->isVisible()) return page;
        return nullptr;
    }
    // The main window's document tree as indented text.
    std::string DocumentTree() const { return TreeText(*frame->TreeView); }
    // The texts of the document tree's nodes under the device chains, sorted.
    std::vector<std::string> TreeDevices() const {
        std::vector<std::string> texts;
        const platform::TreeView& tree = *frame->TreeView;
        for (int i = 1; i <= tree.Nodes().Count(); ++i) {
            const platform::NodeRef node = tree.Nodes()(i);
            if (node->Parent() && node->Parent()->Parent() && !node->Parent()->Parent()->Parent())
                texts.push_back(node->Text());
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // The main window as it stands, with the tool tip shown over it painted where it stands, under the
    // build folder's screenshots.
    bool SaveScreenshot(const std::string& name) {
        Settle();
        QPixmap picture = frame->grab();
        QPainter painter(&picture);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                painter.drawPixmap(window->pos() - frame->mapToGlobal(QPoint(0, 0)), window->grab());
        painter.end();
        return SavePicture(picture, name);
    }
    // The device of the new project with that address, or null.
    std::shared_ptr<IDocument> Device(const std::string& address) const {
        const auto project = NewProject();
        for (int c = 1; project && c <= project->DeviceChainCount(); ++c)
            for (const auto& device : project->DeviceChain(c)->Children())
                if (auto framework = std::dynamic_pointer_cast<IFrameworkDevice>(device))
                    if (framework->Address() == address) return device;
        ADD_FAILURE() << "no device " << address << " in the new project";
        return nullptr;
    }
    // A setting of a generated device as text (the matrix keys begin with "Matrix").
    static std::string Setting(const std::shared_ptr<IDocument>& device, const std::string& key) {
        auto store = std::dynamic_pointer_cast<IAttributeStore>(device);
        return store ? vb::CStr(store->GetValue(key)) : "(no settings)";
    }
    // The addresses of the project's devices, chain by chain, in the order of the chains.
    static std::vector<std::string> DeviceAddresses(const CProject& project);

    // The project made is in the workspace, the view area shows its page, the document tree holds its
    // devices, and the pointer stands on "Send to Device" with its tip shown.
    void ExpectProjectShown(const std::vector<std::string>& addresses) {
        const auto project = NewProject();
        ASSERT_TRUE(project) << "a project was made";
        FProjectPropertyPage* page = ShownProjectPage();
        ASSERT_TRUE(page) << "the view area shows a project page";
        EXPECT_EQ(page->Document(), std::dynamic_pointer_cast<IDocument>(project));
        EXPECT_EQ(DeviceAddresses(*project), addresses);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), page->bnUpload->ToolTipText());
        EXPECT_EQ(QToolTip::text().toStdString(), "Click here to send the project settings to the device.");
    }

    std::shared_ptr<CApplication> app;
    std::shared_ptr<CDocViewFactory> factory;
    FMainFrame2* frame = nullptr;

private:
    void OnModal(platform::Form& form) {
        QApplication::processEvents();
        if (auto* country = dynamic_cast<FSetCountryDialog*>(&form)) {
            // Chosen once, as a user does: a later start asks no more (and a question shown after a template
            // walk would take the focus, and the tip, from the window).
            country->OKButton->click();
        } else if (auto* startup = dynamic_cast<FStartupWizard*>(&form)) {
            if (mStartup)
                mStartup(*startup);
            else
                startup->bnCancel->click();
        } else if (auto* wizard = dynamic_cast<FProjectWizard*>(&form)) {
            Adopt(*wizard);
            QApplication::setActiveWindow(wizard);
            Settle();
            if (mWalk) mWalk();
        }
        if (form.Loaded()) platform::Unload(form);
    }

    std::function<void(FStartupWizard&)> mStartup;
    std::function<void()> mWalk;
    std::unique_ptr<platform::ScopedModalHook> mHook;
};

inline std::vector<std::string> WizardWalk::DeviceAddresses(const CProject& project) {
    std::vector<std::string> addresses;
    for (int c = 1; c <= project.DeviceChainCount(); ++c) {
        auto chain = project.DeviceChain(c);
        for (const auto& device : chain->Children())
            if (auto framework = std::dynamic_pointer_cast<IFrameworkDevice>(device))
                addresses.push_back(framework->Address());
    }
    return addresses;
}

} // namespace mwtest
