#pragma once
// The project wizard's dialog for a test: the real dialog on its real model, configured from the combination
// table the build writes beside the program, shown modeless and active so that keys and clicks reach it
// as they reach the user's. The scripted prompter answers every box (the test environment verifies it),
// timers run on the test's virtual clock, and help pages are recorded instead of opened.
//
// Trees are read back as indented text, one node a line in the order shown, two blanks per level; a node
// with children starts with "- " when expanded and "+ " when collapsed:
//
//     - Microphones (2)
//         Mic 1
//         Mic 2
//
// Nodes are found by their text; the mouse functions press, move and release at the middle of a node's
// text (or at a point of the tree in twips) with real Qt Test events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TreePaths.h"
#include "controls/KIRVGrid.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/views/FProjectWizard.h"

namespace mwtest {

class WizardDialogTest : public ::testing::Test {
public:
    void SetUp() override {
        // QTest keeps the buttons an earlier test left pressed; the drags here decide by the buttons held.
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        mPreviousHelp = SetHelpOpener([this](const std::filesystem::path& page) {
            HelpPages.push_back(page.string());
            return true;
        });
    }

    void TearDown() override {
        Close();
        SetHelpOpener(mPreviousHelp);
    }

    // Makes the dialog, reads its configuration (which must succeed) and shows it with its first paint done.
    // A template path is given to the dialog as the main window gives one.
    FProjectWizard& Open(const std::string& templatePath = {}) {
        Close();
        mDialog = new FProjectWizard();
        EXPECT_TRUE(mDialog->LoadConfiguration()) << "the combination table beside the program";
        if (!templatePath.empty()) mDialog->SetFileName(templatePath);
        mDialog->Show();
        QApplication::setActiveWindow(mDialog);
        Settle();
        return *mDialog;
    }

    // A dialog that someone else made and showed (the main window, for a walk) becomes the one the helpers
    // drive; its maker keeps it, and Close deletes it only if it is still there.
    void Adopt(FProjectWizard& dialog) { mDialog = &dialog; }

    FProjectWizard& Dialog() { return *mDialog; }
    bool IsOpen() const { return mDialog && mDialog->Loaded(); }
    CProjectWizard& Model() { return mDialog->Wizard(); }
    // Every zone of the model in the list's order, a line each: "name [amplifier]: microphones".
    std::string ZoneMembers() {
        std::string text;
        for (const auto& zone : Model().UserZoneList.Items()) {
            text += zone->Name + " [";
            if (zone->Amplifiers().Count() > 0) text += zone->Amplifiers().Item(1)->Name;
            text += "]:";
            for (const auto& mic : zone->Microphones().Items())
                text += " " + mic->Name;
            text += "\n";
        }
        return text;
    }

    // Lets the dialog paint and run what it posted.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Unloads the dialog (as code does: no question) and runs its deletion.
    void Close() {
        if (mDialog && mDialog->Loaded()) platform::Unload(*mDialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete mDialog.data();
    }

    static void Advance(int ms) { static_cast<platform::VirtualClock&>(platform::Clock()).Advance(ms); }

    // --- Designs, made in the model as the pages make them ---
    std::shared_ptr<CInputSpec> AddInput(std::int32_t sig, const std::string& name) {
        std::shared_ptr<CInputSpec> added;
        Model().AddMonoInput(sig, name, "", added);
        return added;
    }
    std::shared_ptr<COutputSpec> AddOutput(std::int32_t sig, const std::string& name) {
        std::shared_ptr<COutputSpec> added;
        Model().AddMonoOutput(sig, name, "", added);
        return added;
    }
    // A device of the model of that name, with the ID the model gives the next one.
    std::shared_ptr<CDeviceSpec> AddDevice(const std::string& model) {
        for (const auto& type : Model().AddDeviceList.Items()) {
            if (type->Name != model) continue;
            auto device = type->Copy();
            device->SetAddress(Model().UniqueID(model));
            Model().UserDeviceList.Add(device, device->Key());
            return device;
        }
        ADD_FAILURE() << "no device model " << model;
        return nullptr;
    }
    // An analog telephone: its input and the output that goes with it.
    void AddTelephone() {
        auto input = AddInput(1, "From Telco");
        std::shared_ptr<COutputSpec> output;
        Model().AddMonoOutputAsComplement(1, "To Telco", input, "", output);
    }
    // A table microphone, an external amplifier channel and an analog telephone: no question on Next.
    void AddSmallDesign() {
        AddInput(2000, "Mic");
        AddOutput(10, "Amplifier");
        AddTelephone();
    }

    // The devices the model's own search finds for the design, as the page takes them.
    void AddDevicesForDesign() {
        CProjectWizard::List<CDeviceSpec> chosen;
        std::int16_t mic = 0, line = 0, out = 0, phone = 0;
        std::int32_t error = 0;
        ASSERT_TRUE(Model().AutoSelectDevices(chosen, mic, line, out, phone, error)) << error;
        for (const auto& device : chosen.Items())
            Model().UserDeviceList.Add(device, device->Key());
    }

    // --- Keys and clicks ---
    // The middle of the widget; on an option or check box its indicator, which a click always hits.
    static void Click(QWidget& widget) {
        const bool indicator = qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget);
        const QPoint at = indicator ? QPoint(8, widget.height() / 2) : widget.rect().center();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
        Settle();
    }
    static void Click(QWidget* widget) { Click(*widget); }
    static void Key(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&target, key, modifiers);
        Settle();
    }
    static void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        Key(*target, key, modifiers);
    }
    void Next() { Click(*mDialog->bnNext); }
    // Clicks the entry of a list box with that text.
    static void ClickListEntry(platform::ListBox& list, const std::string& text) {
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem* item = list.item(i);
            if (item->text().toStdString() != text) continue;
            list.scrollToItem(item);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
            Settle();
            return;
        }
        ADD_FAILURE() << "no entry \"" << text << "\" in " << list.Name();
    }
    void Back() { Click(*mDialog->bnBack); }

    // --- Trees ---
    static platform::NodeRef FindNode(const platform::TreeView& tree, const std::string& text) {
        for (int i = 1; i <= tree.Nodes().Count(); ++i) {
            platform::NodeRef node = tree.Nodes()(i);
            if (node->Text() == text) return node;
        }
        ADD_FAILURE() << "no node \"" << text << "\" in " << tree.Name();
        return nullptr;
    }
    // The middle of a node's text, in the tree's viewport pixels (the node is scrolled into view).
    static QPoint NodePoint(platform::TreeView& tree, const std::string& text) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0).toStdString() == text) return ItemPoint(tree, *it);
        ADD_FAILURE() << "no node \"" << text << "\" shown in " << tree.Name();
        return {};
    }
    // A point of the tree's list area in twips from its top left corner.
    static QPoint TwipsPoint(double x, double y) {
        return QPoint(platform::TwipsToPixels(x), platform::TwipsToPixels(y));
    }
    static void PressOnNode(platform::TreeView& tree, const std::string& text,
                            Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(tree.viewport(), button, {}, NodePoint(tree, text));
        Settle();
    }
    // Moves with the buttons held since the press, offset pixels from the middle of the node's text.
    static void MoveOnNode(platform::TreeView& tree, const std::string& text, QPoint offset = {}) {
        QTest::mouseMove(tree.viewport(), NodePoint(tree, text) + offset);
        Settle();
    }
    static void MoveTo(platform::TreeView& tree, QPoint pixels) {
        QTest::mouseMove(tree.viewport(), pixels);
        Settle();
    }
    static void ReleaseOnNode(platform::TreeView& tree, const std::string& text,
                              Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(tree.viewport(), button, {}, NodePoint(tree, text));
        Settle();
    }
    static void ReleaseAt(platform::TreeView& tree, QPoint pixels, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(tree.viewport(), button, {}, pixels);
        Settle();
    }
    // Presses on one node, moves far enough to start a drag and releases on a node of the target.
    static void DragNode(platform::TreeView& from, const std::string& text, platform::TreeView& to,
                         const std::string& targetText) {
        PressOnNode(from, text);
        MoveOnNode(from, text, QPoint(0, 8));
        MoveOnNode(to, targetText);
        ReleaseOnNode(to, targetText);
    }

    // The texts of the top-level nodes in the order shown, joined by "|".
    static std::string TopLevelTexts(const platform::TreeView& tree) {
        std::vector<std::string> texts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            texts.push_back(tree.topLevelItem(i)->text(0).toStdString());
        return vb::Join(texts, "|");
    }

    static std::string TreeText(const platform::TreeView& tree) {
        std::string text;
        platform::NodeRef first;
        for (int i = 1; i <= tree.Nodes().Count() && !first; ++i) {
            platform::NodeRef node = tree.Nodes()(i);
            if (!node->Parent() && !node->Previous()) first = node;
        }
        AppendLevel(text, first, 0);
        return text;
    }

    // --- Pictures ---
    // --- The zone gain matrix ---
    // The middle of a shown cell of the matrix, in the inner grid's viewport: the shown rows and columns are
    // the first ones.
    QPoint CellPoint(int row, int col) {
        return TwipsPoint((col + 0.5) * Dialog().ZoneGainGrid->ColWidth(),
                          (row + 0.5) * Dialog().ZoneGainGrid->RowHeight());
    }
    QWidget* GridViewport() { return Dialog().ZoneGainGrid->MSFlexGrid()->viewport(); }
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(GridViewport(), button, {}, CellPoint(row, col));
        Settle();
    }

    bool Screenshot(const std::string& name) {
        Settle();
        return SavePicture(mDialog->grab(), name);
    }
    // A picture under the build folder's screenshots, as "<name>.png".
    static bool SavePicture(const QPixmap& picture, const std::string& name) {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        return picture.save(folder + "/" + QString::fromStdString(name) + ".png");
    }

    std::vector<std::string> HelpPages;

private:
    static void AppendLevel(std::string& text, platform::NodeRef node, int level) {
        for (; node; node = node->Next()) {
            text += std::string(static_cast<std::size_t>(level) * 2, ' ');
            if (node->Children() > 0) text += node->Expanded() ? "- " : "+ ";
            text += node->Text() + "\n";
            AppendLevel(text, node->Child(), level + 1);
        }
    }

    QPointer<FProjectWizard> mDialog;
    HelpOpener mPreviousHelp;
};

} // namespace mwtest
