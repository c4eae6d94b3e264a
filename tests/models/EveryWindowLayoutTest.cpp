// Every window of the older models and the expansion-bus accessories checked by the one layout rule
// (support/WindowLayoutCheck.h): the DQ310 and DQ3612 property pages with every tab, offline and online
// against their simulators; the bus automixer's window and its dialog in both modes, and the IR-remote
// editor, with names as long as the devices take; the macro-defaults question. Each window leaves its
// picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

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
#include "platform/ui/VScrollBar.h"
#include "support/EveryLabel.h"
#include "support/WindowLayoutCheck.h"
#include "tests/support/OpenForms.h"

namespace mwtest {
namespace {

void AddLayoutProblems(std::vector<std::string>& problems, std::vector<std::string> more) {
    for (std::string& p : more) problems.push_back(std::move(p));
}

// The selection line runs from the selected key round the others: it may touch its own key where it starts,
// but no other. (The lines are decoration, not controls, so the rule of siblings does not take them.)
std::vector<std::string> SelectionLineProblems(const FDQ57xxQuiblet& editor, const std::string& name) {
    std::vector<std::string> problems;
    const auto selected = static_cast<std::size_t>(editor.SelectedKey());
    for (std::size_t n = 0; n < editor.SelectionLine.size(); ++n) {
        const QWidget* line = editor.SelectionLine[n];
        if (line->isHidden()) continue;
        for (std::size_t key = 0; key < editor.FXShape1.size(); ++key) {
            const QWidget* spot = editor.FXShape1[key];
            if (key == selected || spot->isHidden()) continue;
            const QRect both = line->geometry().intersected(spot->geometry());
            if (both.width() > 1 && both.height() > 1)
                problems.push_back(name + ": selection line " + std::to_string(n) + " over the key of macro " +
                                   std::to_string(180 + key) + " by " + std::to_string(both.width()) + " x " +
                                   std::to_string(both.height()) + " px");
        }
    }
    return problems;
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
                const std::string name = m.ViewClass + (online ? "-online-" : "-offline-") + caption;
                AddLayoutProblems(problems, CheckWindowLayout(*form, name));
                // Every knob, fader and box at both ends of its range.
                if (online) AddLayoutProblems(problems, CheckWindowLayoutAtExtremes(*form, name));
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
    // The names as a user gives them, then every name of the devices at its longest in both forms: `pass`
    // with the suffix of each pass's pictures.
    void EveryNamePass(const std::function<void(const std::string& suffix)>& pass) {
        pass("");
        for (const LongNameForm& form : LongNameForms()) {
            for (const DocumentRef& doc : docs) SetEveryLabel(Store(doc), LongestName(16, form.Form));
            pass("-" + form.Suffix);
        }
    }
    std::vector<DocumentRef> docs;
};

TEST_F(EveryWindowLayoutAccessories, TheBusAutoMixerAndItsDialogWithLongNames) {
    std::vector<std::string> problems;
    BuildLongNames();
    auto mixer = BusAutoMixer();
    ASSERT_TRUE(mixer);
    // The dialog with its knobs at both ends too.
    EveryNamePass([&](const std::string& suffix) {
        auto* view = dynamic_cast<FDQ57xxBusAutoMixer*>(factory->ShowView("FDQ57xxBusAutoMixer", mixer));
        ASSERT_TRUE(view);
        QApplication::processEvents();
        AddLayoutProblems(problems, CheckWindowLayout(*view, "FDQ57xxBusAutoMixer" + suffix));
        platform::FlexGrid& grid = *view->Matrix->MSFlexGrid();
        // An input cell and a device's column: the dialog in its two kinds.
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{{2, 2}, {0, 5}}) {
            LayoutAllowances rules;
            // The gate light ends 2 pixels below the camera light's top, as the dialog's design places them;
            // the lights draw nothing there.
            rules.Overlap = [](const QWidget* a, const QWidget* b) {
                return dynamic_cast<const KIRVLED*>(a) && dynamic_cast<const KIRVLED*>(b) ? 2 : 0;
            };
            const std::string name = "FBusAutoMixerDialog-" + std::to_string(row) + "-" + std::to_string(col) + suffix;
            ModalFormsChecked dialogs(
                problems, name,
                [&](platform::Form& dialog) {
                    AddLayoutProblems(problems, CheckWindowLayoutAtExtremes(dialog, name + "-" + dialog.Name(), rules));
                },
                rules);
            const QPoint at = grid.CellPixels(row, col).center() - grid.viewport()->geometry().topLeft();
            platform::MovePointer(*grid.viewport(), at.x(), at.y());
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
        }
        platform::Unload(*view);
        QApplication::processEvents();
    });
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutAccessories, TheIRRemoteEditorWithLongNames) {
    std::vector<std::string> problems;
    BuildLongNames();
    auto remote = std::dynamic_pointer_cast<CDQ57xxQuiblet>(factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain));
    ASSERT_TRUE(remote);
    EveryNamePass([&](const std::string& suffix) {
        auto* editor = dynamic_cast<FDQ57xxQuiblet*>(factory->ShowView("FDQ57xxQuiblet", remote));
        ASSERT_TRUE(editor);
        QApplication::processEvents();
        for (int key : {0, 5, 21, 30}) {
            QTest::mouseClick(editor->FXShape1[static_cast<std::size_t>(key)], Qt::LeftButton);
            QApplication::processEvents();
            const std::string name = "FDQ57xxQuiblet-Key" + std::to_string(key) + suffix;
            // The remote's picture scrolls in its window: every part of it within reach of the bar.
            LayoutAllowances rules;
            rules.Scrolled.push_back(editor->pbRemoteWindow);
            AddLayoutProblems(problems, CheckWindowLayout(*editor, name, rules));
            AddLayoutProblems(problems, ScrolledPageReach(name, *editor->pbRemoteWindow, *editor->pbRemote,
                                                          *editor->sbRemote, *editor->sbRemote));
            AddLayoutProblems(problems, SelectionLineProblems(*editor, name));
        }
        platform::Unload(*editor);
        QApplication::processEvents();
    });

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
