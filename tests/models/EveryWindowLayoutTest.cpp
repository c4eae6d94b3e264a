// Every window of the older models and the expansion-bus accessories checked by the one layout rule
// (support/WindowLayoutCheck.h): the DQ310 and DQ3612 property pages with every tab, offline and online
// against their simulators; the bus automixer's window and its dialog in both modes, and the IR-remote
// editor, with names as long as the devices take; the macro-defaults question. Each window leaves its
// picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "AccessoryFixture.h"
#include "OlderPageFixture.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVLED.h"
#include "framework/CViewTemplate.h"
#include "models/views/FBusAutoMixerDialog.h"
#include "models/views/FDQ57xxBusAutoMixer.h"
#include "models/views/FDQ57xxQuiblet.h"
#include "models/views/FRestoreMacroDefaults.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Line.h"
#include "platform/ui/Pointer.h"
#include "support/WindowLayoutCheck.h"
#include "tests/support/OpenForms.h"

namespace mwtest {
namespace {

void AddLayoutProblems(std::vector<std::string>& problems, std::vector<std::string> more) {
    for (std::string& p : more) problems.push_back(std::move(p));
}

// Sixteen characters, the longest name a device keeps.
const std::string kLongName = "Lectern Mic Left";

class EveryWindowLayoutOlderPages : public OlderPageFixture {};

TEST_F(EveryWindowLayoutOlderPages, EveryTabOfTheOlderModelsOfflineAndOnline) {
    std::vector<std::string> problems;
    for (const OlderPageModel& m : OlderPageModels()) {
        for (const bool online : {false, true}) {
            std::string node = m.NodeText;
            if (online) {
                AddOlder(m);
            } else {
                const std::string address = m.Address.substr(0, 1) + "1" + m.Address.substr(2);
                DocumentRef doc = factory->CreateDocument(m.ClassName.substr(1) + " " + address, m.ClassName, chain);
                dynamic_cast<IDevice&>(*doc).SetAddress(address);
                node = m.NodeText.substr(0, m.NodeText.size() - 2) + address.substr(1);
            }
            FOlderModelPropertyPage* page = ClickOlderNode(node);
            ASSERT_TRUE(page) << node;
            for (const std::string& caption : Captions(*page)) {
                ClickTab(*page, caption);
                Run();
                auto* form = dynamic_cast<QWidget*>(page->View());
                ASSERT_TRUE(form) << caption;
                AddLayoutProblems(problems, CheckWindowLayout(*form, m.ViewClass + (online ? "-online-" : "-offline-") + caption));
            }
            page->Destroy();
            QApplication::processEvents();
        }
    }
    ExpectNoLayoutProblems(problems);
}

class EveryWindowLayoutAccessories : public AccessoryFixture {
protected:
    void RegisterClasses() override {
        AccessoryFixture::RegisterClasses();
        factory->AddViewTemplate("FDQ57xxBusAutoMixer", "BusAutoMixer", "CDQ57xxBusAutoMixer", false)->SetDefaultView(true);
        factory->AddViewTemplate("FBusAutoMixerDialog", "BusAutoMixer", "CDQ57xxBusAutoMixer", false);
        factory->RegisterViewClass<FDQ57xxBusAutoMixer>("FDQ57xxBusAutoMixer");
        factory->RegisterViewClass<FBusAutoMixerDialog>("FBusAutoMixerDialog");
        factory->AddViewTemplate("FDQ57xxQuiblet", "BusIRRemote", "CDQ57xxQuiblet", false)->SetDefaultView(true);
        factory->RegisterViewClass<FDQ57xxQuiblet>("FDQ57xxQuiblet");
    }
    void TearDown() override {
        Prompter().SetAnswerUnexpectedWithDefault(true);
        UnloadOpenForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccessoryFixture::TearDown();
    }
    // Three devices with long names and long input names, online.
    void BuildLongNames() {
        for (const char* address : {"F00", "F02", "F05"}) docs.push_back(Make("CDQ5790", address));
        for (std::size_t d = 0; d < docs.size(); ++d) {
            Store(docs[d]).SetControlValue("DeviceLabel", vb::Variant("Conference Rm " + std::to_string(d + 1) + "A"));
            Store(docs[d]).SetControlValue("AutoMixer1Bus", vb::Integer(static_cast<int>(d) + 1));
            for (int i = 1; i <= 8; ++i) {
                Store(docs[d]).SetControlValue("Input" + std::to_string(i) + "AutoMixerAssign", vb::Integer(1));
                Store(docs[d]).SetControlValue("Input" + std::to_string(i) + "Label", vb::Variant(kLongName));
            }
            for (int macro = 180; macro < 184; ++macro)
                Store(docs[d]).SetControlValue("Macro" + std::to_string(macro) + "Label", vb::Variant("Presentation Mode"));
        }
        GoOnline();
    }
    std::vector<DocumentRef> docs;
};

TEST_F(EveryWindowLayoutAccessories, TheBusAutoMixerAndItsDialogWithLongNames) {
    std::vector<std::string> problems;
    BuildLongNames();
    auto mixer = BusAutoMixer();
    ASSERT_TRUE(mixer);
    auto* view = dynamic_cast<FDQ57xxBusAutoMixer*>(factory->ShowView("FDQ57xxBusAutoMixer", mixer));
    ASSERT_TRUE(view);
    QApplication::processEvents();
    AddLayoutProblems(problems, CheckWindowLayout(*view, "FDQ57xxBusAutoMixer"));
    platform::FlexGrid& grid = *view->Matrix->MSFlexGrid();
    // An input cell and a device's column: the dialog in its two kinds.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{2, 2}, {0, 5}}) {
        LayoutAllowances rules;
        // The gate light ends 2 pixels below the camera light's top, as the dialog's design places them; the
        // lights draw nothing there.
        rules.Overlap = [](const QWidget* a, const QWidget* b) {
            return dynamic_cast<const KIRVLED*>(a) && dynamic_cast<const KIRVLED*>(b) ? 2 : 0;
        };
        ModalFormsChecked dialogs(problems, "FBusAutoMixerDialog-" + std::to_string(row) + "-" + std::to_string(col), {},
                                  rules);
        const QPoint at = grid.CellPixels(row, col).center() - grid.viewport()->geometry().topLeft();
        platform::MovePointer(*grid.viewport(), at.x(), at.y());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    platform::Unload(*view);
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutAccessories, TheIRRemoteEditorWithLongNames) {
    std::vector<std::string> problems;
    BuildLongNames();
    auto remote = std::dynamic_pointer_cast<CDQ57xxQuiblet>(factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain));
    ASSERT_TRUE(remote);
    auto* editor = dynamic_cast<FDQ57xxQuiblet*>(factory->ShowView("FDQ57xxQuiblet", remote));
    ASSERT_TRUE(editor);
    QApplication::processEvents();
    LayoutAllowances rules;
    // The selection line lies over the picture's hot spots.
    for (const platform::Line* line : editor->SelectionLine) rules.Over.push_back(line);
    for (int key : {0, 5}) {
        QTest::mouseClick(editor->FXShape1[static_cast<std::size_t>(key)], Qt::LeftButton);
        QApplication::processEvents();
        AddLayoutProblems(problems, CheckWindowLayout(*editor, "FDQ57xxQuiblet-Key" + std::to_string(key), rules));
    }
    platform::Unload(*editor);

    FRestoreMacroDefaults question;
    question.SetSelectedMacro(187);
    question.AddDeviceToCombo("Conference Rm 1A", 0);
    question.AddDeviceToCombo("DQ5746:02", 1);
    question.SetSelectedDevice("Conference Rm 1A");
    {
        ModalFormsChecked shown(problems, "");
        question.Show(platform::vbModal);
    }
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
