// Every page and dialog of the six-model line, for each model, with the device offline and online against the
// simulator, checked by the one layout rule (support/WindowLayoutCheck.h) in our fonts: texts whole, controls
// in place, the matrix name boxes on their grid's rows, no scroll bar without something to scroll. Each window
// leaves its picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "CommandMenuChooser.h"
#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVPictureButton.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "pages/DQ57xxFilterPage.h"
#include "pages/FDQ57xxDXF.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/FPassword.h"
#include "pages/FSavePresetsDialog.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "pages/commands/FEnterMacroValue.h"
#include "pages/commands/FNagDialog.h"
#include "pages/logic/FDQ57xxLogicInput.h"
#include "pages/logic/FDQ57xxLogicOutput.h"
#include "pages/routing/FDQ57xxBus.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "pages/routing/FMatrixDialog.h"
#include "pages/signalpath/FDQ57xxDiagnostics.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxSystem.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/FlexGrid.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/PictureBox.h"
#include "support/EveryLabel.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

struct LayoutModel {
    std::string ClassName;
    devsim::Model Sim;
    std::string Name;
    int Id;
    char Letter;
};

void PrintTo(const LayoutModel& m, std::ostream* out) { *out << m.Name; }

const std::vector<LayoutModel>& LayoutModels() {
    static const std::vector<LayoutModel> models = {
        {"CDQ5790", devsim::Model::DQ5790, "DQ5790", 3, 'F'}, {"CDQ5746e", devsim::Model::DQ5746e, "DQ5746e", 3, 'H'},
        {"CDQ5746", devsim::Model::DQ5746, "DQ5746", 3, 'B'}, {"CDQ5713", devsim::Model::DQ5713, "DQ5713", 3, 'S'},
        {"CDQ5712", devsim::Model::DQ5712, "DQ5712", 3, 'Q'}, {"CDQ5705", devsim::Model::DQ5705, "DQ5705", 3, 'T'},
    };
    return models;
}

std::string LayoutShotName(std::string text) {
    for (char& c : text)
        if (c == '/' || c == ' ' || c == ':') c = '_';
    return text;
}

class EveryWindowLayoutTest : public PageFixture, public ::testing::WithParamInterface<LayoutModel> {
protected:
    // The device offline: in the chain, never online.
    DocumentRef AddOfflineDevice(const LayoutModel& m, int id) {
        const std::string address = m.Letter + std::string(id < 10 ? "0" : "") + std::to_string(id);
        DocumentRef doc = factory->CreateDocument(m.ClassName.substr(1) + " " + address, m.ClassName, chain);
        dynamic_cast<IDevice&>(*doc).SetAddress(address);
        QApplication::processEvents();
        return doc;
    }

    // What lies over its siblings by design on each page.
    static LayoutAllowances PageAllowances(QWidget* form) {
        LayoutAllowances a;
        if (auto* micLine = dynamic_cast<FDQ57xxMicLine*>(form)) {
            // The AGC link boxes lie over their pair of columns.
            a.Over = {micLine->pbLinkAGCAB, micLine->pbLinkAGCCD};
        } else if (auto* logicOut = dynamic_cast<FDQ57xxLogicOutput*>(form)) {
            a.Over = {logicOut->Shape1};  // the connector's outline round its pins
        } else if (auto* logicIn = dynamic_cast<FDQ57xxLogicInput*>(form)) {
            a.Over = {logicIn->Shape1};
        } else if (dynamic_cast<FDQ57xxDiagnostics*>(form)) {
            // A fader's box runs up to 75 twips into its meter's.
            a.Overlap = [](const QWidget* x, const QWidget* y) {
                const bool faderAndMeter = (qobject_cast<const KIRVVolume*>(x) && qobject_cast<const KIRVVUMeter*>(y)) ||
                                           (qobject_cast<const KIRVVUMeter*>(x) && qobject_cast<const KIRVVolume*>(y));
                return faderAndMeter ? 75 / 15 : 0;
            };
        } else if (auto* system = dynamic_cast<FDQ57xxSystem*>(form)) {
            // The Matrix Mixer block lies over the rows' ends, where their signal lines run into it; the
            // no-gate path runs round its gate block.
            a.Over = {system->MatrixMixer};
            for (QWidget* path : system->InputNoGateLine) a.Over.push_back(path);
            // The no-gate path reaches past its row's end, and an output row's activity lamp past its own,
            // as the drawing places them.
            for (QWidget* path : system->InputNoGateLine) a.Beyond.push_back(path);
            for (QWidget* lamp : system->OutputActivity) a.Beyond.push_back(lamp);
        } else if (auto* matrix = dynamic_cast<FDQ57xxMatrixMixer*>(form)) {
            // The name boxes reach one pixel into the grid and into each other, as the grid's lines do.
            for (QWidget* box : matrix->InputName) a.Over.push_back(box);
            for (QWidget* box : matrix->OutputName) a.Over.push_back(box);
        }
        return a;
    }

    // The name boxes of the matrix page, each on its grid row or column.
    static std::vector<std::string> MatrixBoxes(const std::string& name, FDQ57xxMatrixMixer& page) {
        const platform::FlexGrid& grid = *page.Matrix->MSFlexGrid();
        std::vector<BoxOnRow> rows, cols;
        for (std::size_t i = 0; i < page.InputName.size(); ++i) rows.push_back({page.InputName[i], static_cast<int>(i) + 3});
        for (std::size_t j = 0; j < page.OutputName.size(); ++j) cols.push_back({page.OutputName[j], static_cast<int>(j) + 3});
        std::vector<std::string> problems = BoxesOnGridRows(name, grid, rows);
        for (std::string& p : BoxesOnGridCols(name, grid, cols)) problems.push_back(std::move(p));
        return problems;
    }

    // Every tab of the device's page, in both user modes where they differ, and the main window around it.
    void CheckEveryTab(const std::string& node, const std::string& prefix, std::vector<std::string>& problems) {
        FDQ57xxPropertyPage* page = ClickNode(node);
        ASSERT_TRUE(page) << node;
        auto add = [&problems](std::vector<std::string> more) {
            for (std::string& p : more) problems.push_back(std::move(p));
        };
        for (int mode : {2, 0}) {
            app->SetUserMode(mode);
            for (const std::string& tab : TabCaptions(*page)) {
                page->Show(tab);
                Run();
                QApplication::processEvents();
                auto* form = dynamic_cast<QWidget*>(page->View());
                ASSERT_TRUE(form) << tab;
                const std::string name = LayoutShotName(prefix + "-" + tab + (mode == 0 ? "-basic" : ""));
                if (mode == 0 && form->width() == 0) {
                    // Not in the basic mode: the page's prompt shows in its place.
                    add(CheckWindowLayout(*page->pbScrollWindow, name));
                    continue;
                }
                if (mode == 0 && !dynamic_cast<FDQ57xxMatrixMixer*>(form)) continue;  // the same page
                add(CheckWindowLayout(*form, name, PageAllowances(form)));
                if (auto* matrix = dynamic_cast<FDQ57xxMatrixMixer*>(form)) add(MatrixBoxes(name, *matrix));
                if (auto* filters = dynamic_cast<DQ57xxFilterPage*>(form)) {
                    QTest::mouseClick(filters->Bands[2].ShowGraph->cmdButton(), Qt::LeftButton);
                    QApplication::processEvents();
                    add(CheckWindowLayout(*form, name + "-graph", PageAllowances(form)));
                }
            }
        }
        app->SetUserMode(2);
        CheckMainWindow(*page, prefix, problems);
    }

    // Every tab in the advanced mode with every name of the device at its longest, in both forms, and with
    // every knob, fader and box at its largest and its smallest value.
    void CheckEveryTabAtTheLongest(const std::string& node, const DocumentRef& doc, const std::string& prefix,
                                   std::vector<std::string>& problems) {
        FDQ57xxPropertyPage* page = ClickNode(node);
        ASSERT_TRUE(page) << node;
        app->SetUserMode(2);
        for (const LongNameForm& form : LongNameForms()) {
            SetEveryLabel(Store(doc), LongestName(16, form.Form));
            const bool last = &form == &LongNameForms().back();
            for (const std::string& tab : TabCaptions(*page)) {
                page->Show(tab);
                Run();
                QApplication::processEvents();
                auto* view = dynamic_cast<QWidget*>(page->View());
                ASSERT_TRUE(view) << tab;
                const std::string name = LayoutShotName(prefix + "-" + tab + "-" + form.Suffix);
                for (std::string& p : CheckWindowLayout(*view, name, PageAllowances(view))) problems.push_back(std::move(p));
                if (auto* matrix = dynamic_cast<FDQ57xxMatrixMixer*>(view))
                    for (std::string& p : MatrixBoxes(name, *matrix)) problems.push_back(std::move(p));
                if (!last) continue;
                for (std::string& p : CheckWindowLayoutAtExtremes(*view, LayoutShotName(prefix + "-" + tab), PageAllowances(view)))
                    problems.push_back(std::move(p));
            }
        }
        CheckMainWindow(*page, prefix + "-longest", problems);
    }

    // The main window round the device's page, which is checked on its own.
    void CheckMainWindow(FDQ57xxPropertyPage& page, const std::string& prefix, std::vector<std::string>& problems) {
        auto add = [&problems](std::vector<std::string> more) {
            for (std::string& p : more) problems.push_back(std::move(p));
        };
        page.Show("System");
        QApplication::processEvents();
        LayoutAllowances frameRules;
        frameRules.Skip = {page.pbViewContainer};  // the pages, checked on their own
        // The error line of the status bar lies over the panels, outside of which it shows.
        frameRules.Over = {frame->tbError};
        add(CheckWindowLayout(*frame, LayoutShotName(prefix + "-mainwindow"), frameRules));
        add(ScrolledPageReach(prefix + "-mainwindow", *page.pbScrollWindow, *page.pbViewContainer, *page.sbHorz, *page.sbVert));
        page.Destroy();
        QApplication::processEvents();
    }
};

TEST_P(EveryWindowLayoutTest, EveryPageOfTheModelOfflineAndOnline) {
    const LayoutModel& m = GetParam();
    std::vector<std::string> problems;
    AddOfflineDevice(m, 4);
    CheckEveryTab(m.Name + ":04", m.Name + "-offline", problems);
    DocumentRef online = AddDevice(m.ClassName, m.Sim, m.Letter + std::string("03"));
    CheckEveryTab(m.Name + ":03", m.Name + "-online", problems);
    CheckEveryTabAtTheLongest(m.Name + ":03", online, m.Name, problems);
    ExpectNoLayoutProblems(problems);
}

INSTANTIATE_TEST_SUITE_P(EveryWindowLayout, EveryWindowLayoutTest, ::testing::ValuesIn(LayoutModels()),
                         [](const ::testing::TestParamInfo<LayoutModel>& model) { return model.param.Name; });

class EveryWindowLayoutDialogs : public PageFixture {};

// Every part of a page can be scrolled into view whatever the main window's size: with the page taller than
// its area and about as wide, a vertical bar that left it a bar's width too little room came with no
// horizontal one (the System page's last column of output lamps at 1.5 times on a screen of 1280 x 1024).
TEST_F(EveryWindowLayoutDialogs, EveryPartOfEachPageCanBeScrolledIntoViewAtEveryWindowSize) {
    std::vector<std::string> problems;
    AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    FDQ57xxPropertyPage* page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    app->SetUserMode(2);
    const int bar = page->sbVert->width();
    for (const std::string& tab : TabCaptions(*page)) {
        page->Show(tab);
        QApplication::processEvents();
        auto* form = dynamic_cast<QWidget*>(page->View());
        if (!form || form->width() == 0) continue;
        // The area a pixel narrower than the page, and wider by less than a bar; lower than the page, and
        // higher by less than a bar.
        for (const int wider : {-1, 1, bar / 2}) {
            for (const int higher : {-bar - 40, bar / 2}) {
                const QSize area = page->pbScrollContainer->size();
                const QSize wanted(form->width() + wider, form->height() + higher);
                frame->resize(frame->width() + wanted.width() - area.width(), frame->height() + wanted.height() - area.height());
                QApplication::processEvents();
                for (std::string& p : ScrolledPageReach(LayoutShotName(tab) + " in " + std::to_string(page->pbScrollContainer->width()) +
                                                            " x " + std::to_string(page->pbScrollContainer->height()),
                                                        *page->pbScrollWindow, *page->pbViewContainer, *page->sbHorz, *page->sbVert))
                    problems.push_back(std::move(p));
            }
        }
    }
    page->Destroy();
    QApplication::processEvents();
    ExpectNoLayoutProblems(problems);
}

// The dialogs the pages open, as they open them: the crosspoint dialog for each kind of click, the presets'
// questions, the password boxes, the macro prompts and the drawings window.
TEST_F(EveryWindowLayoutDialogs, TheDialogsOfThePages) {
    std::vector<std::string> problems;
    // The windows are opened for their looks: every question is answered with its default button.
    Prompter().SetAnswerUnexpectedWithDefault(true);
    auto doc = AddDevice("CDQ5746", devsim::Model::DQ5746, "B03");
    FDQ57xxPropertyPage* page = ClickNode("DQ5746:03");
    ASSERT_TRUE(page);
    app->SetUserMode(2);

    page->Show("Matrix Mixer");
    QApplication::processEvents();
    auto* matrix = dynamic_cast<FDQ57xxMatrixMixer*>(page->View());
    ASSERT_TRUE(matrix);
    platform::FlexGrid& grid = *matrix->Matrix->MSFlexGrid();
    {
        ModalFormsChecked dialogs(problems, "FMatrixDialog");
        // A crosspoint, an input gain, a column header, a row header, the "IN" column.
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{{3, 3}, {3, 1}, {0, 3}, {3, 0}, {0, 1}}) {
            const QRect cell = grid.CellPixels(row, col);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->geometry().topLeft());
            QApplication::processEvents();
        }
        EXPECT_EQ(dialogs.Count(), 5);
    }
    // The same and the bus page's with every name at its longest and every fader at its ends: readouts and
    // column labels side by side must stay apart ("20-100", "WM0WM1WM2").
    {
        int shown = 0;
        const auto atExtremes = [&problems, &shown](const std::string& prefix) {
            return [&problems, &shown, prefix](platform::Form& form) {
                for (std::string& p : CheckWindowLayoutAtExtremes(form, prefix + "-" + std::to_string(++shown)))
                    problems.push_back(std::move(p));
            };
        };
        SetEveryLabel(Store(doc), LongestName(16, LongName::OneWord));
        QApplication::processEvents();
        {
            ModalFormsChecked dialogs(problems, "FMatrixDialog-longest", atExtremes("FMatrixDialog-longest"));
            for (const auto& [row, col] : std::vector<std::pair<int, int>>{{3, 3}, {0, 3}, {3, 0}, {0, 1}}) {
                const QRect cell = grid.CellPixels(row, col);
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->geometry().topLeft());
                QApplication::processEvents();
            }
            EXPECT_EQ(dialogs.Count(), 4);
        }
        FDQ57xxBus* bus = nullptr;
        for (const std::string& tab : TabCaptions(*page)) {
            page->Show(tab);
            QApplication::processEvents();
            if ((bus = dynamic_cast<FDQ57xxBus*>(page->View()))) break;
        }
        ASSERT_TRUE(bus);
        ModalFormsChecked dialogs(problems, "FMatrixDialog-bus", atExtremes("FMatrixDialog-bus"));
        platform::FlexGrid& busGrid = *bus->BusGrid[1]->MSFlexGrid();
        // A column of the bus (its mixes), a row (its channels), a crosspoint.
        for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}) {
            const QRect cell = busGrid.CellPixels(row, col);
            QTest::mouseClick(busGrid.viewport(), Qt::LeftButton, {}, cell.center() - busGrid.viewport()->geometry().topLeft());
            QApplication::processEvents();
        }
        EXPECT_EQ(dialogs.Count(), 3);
    }

    page->Show("Presets");
    QApplication::processEvents();
    for (const int type : {0, 1, 2, 3}) {
        auto* dialog = new FSavePresetsDialog();
        dialog->SetDialogType(type);
        dialog->SetPresetNumber(20);
        platform::Load(*dialog);
        ModalFormsChecked shown(problems, "FSavePresetsDialog-" + std::to_string(type));
        dialog->Show(platform::vbModal);
        if (dialog->Loaded()) platform::Unload(*dialog);
    }
    {
        auto* box = new FPassword();
        platform::Load(*box);
        box->SetCaption("Enter NV Password");
        box->SetText("Enter current password below.");
        ModalFormsChecked shown(problems, "");
        box->Show(platform::vbModal);
        if (box->Loaded()) platform::Unload(*box);
    }

    page->Show("Macros");
    QApplication::processEvents();
    auto* macros = dynamic_cast<FDQ57xxMacros*>(page->View());
    ASSERT_TRUE(macros);
    macros->MacroGrid->SetRow(macros->FirstRowOf(0));
    macros->MacroGrid->SetCol(3);
    {
        ModalFormsChecked shown(problems, "Dial");
        ScopedMenuPicks menus({{{"Insert Command", "Telephone", "Dial..."}}});
        macros->ShowCommandMenu();
        EXPECT_EQ(shown.Count(), 1);
    }
    {
        ModalFormsChecked shown(problems, "Broadcast");
        ScopedMenuPicks menus({{{"Insert Command", "Broadcast..."}}});
        macros->ShowCommandMenu();
        EXPECT_EQ(shown.Count(), 1);
    }
    {
        app->SetShowPresetQNag(true);
        ModalFormsChecked shown(problems, "PresetQ");
        ScopedMenuPicks menus({{{"Insert Command", "Presets..."}}, {{"PresetQ", "User", "17"}}});
        macros->ShowCommandMenu();
        EXPECT_EQ(shown.Count(), 1);
    }

    // A group of many pins lists them all in its "Pins Used" cell.
    Store(doc).SetDeviceValue("LogicGroup1Select", vb::Variant(std::string("111111111111000000000000")));
    page->Show("Outputs");
    page->Show("Logic Input");
    QApplication::processEvents();
    if (auto* logicIn = dynamic_cast<FDQ57xxLogicInput*>(page->View())) {
        LayoutAllowances rules;
        rules.Over = {logicIn->Shape1};
        for (std::string& p : CheckWindowLayout(*logicIn, "FDQ57xxLogicInput-long-group", rules)) problems.push_back(std::move(p));
    } else {
        ADD_FAILURE() << "no logic input page";
    }

    auto* drawings = dynamic_cast<FDQ57xxDXF*>(factory->ShowView("FDQ57xxDXF", doc, ""));
    ASSERT_TRUE(drawings);
    QApplication::processEvents();
    for (std::string& p : CheckWindowLayout(*drawings, "FDQ57xxDXF")) problems.push_back(std::move(p));
    drawings->Destroy();
    page->Destroy();
    QApplication::processEvents();
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
