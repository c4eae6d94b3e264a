/*
 * Opens the property page of a chosen model's device, works its grids and lamp buttons with real
 * mouse events, and records what the matrix dialog shows while it is open. OpenDevice comes first:
 * it fills the shared doc and returns the page frame, from which ShowTab takes the tab a test
 * works on. The cell helpers turn a row and column of that tab's grid into a viewport position. An
 * action that opens the dialog has to run inside WithDialog, because the modal hook must be in
 * place before the dialog appears. Sent then hands over what the bridge collected since it was
 * last emptied.
 */
#pragma once
// The routing pages (matrix mixer and expansion bus) as the user meets them: the three models with document
// classes online against the simulator, the three others on the test model document with their own settings
// table; a click on a grid cell as a real mouse click; the crosspoint dialog caught by the modal hook.

#include <functional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "framework/BindingCollection.h"
#include "framework/CViewTemplate.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "devicefamily/DQ57xxModel.h"
#include "pages/routing/FMatrixDialog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/ScriptedPrompter.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {

// One row of the model table. OpenDevice reads Sim only when Simulated is true, so the DQ5790 in
// the last three rows has no effect there.
struct RoutingModel {
    DQ57xxModel Model;
    std::string ClassName;
    devsim::Model Sim;
    bool Simulated;  // a document class of its own, online against the simulator
};

// The list is built on the first call and lives until the program ends, so references to its rows
// stay valid. As the function is inline, the translation units that include it share one list.
inline const std::vector<RoutingModel>& RoutingModels() {
    static const std::vector<RoutingModel> models = {
        {DQ57xxModel::DQ5790, "CDQ5790", devsim::Model::DQ5790, true},
        {DQ57xxModel::DQ5746e, "CDQ5746e", devsim::Model::DQ5746e, true},
        {DQ57xxModel::DQ5746, "CDQ5746", devsim::Model::DQ5746, true},
        {DQ57xxModel::DQ5713, "CDQ5713", devsim::Model::DQ5790, false},
        {DQ57xxModel::DQ5712, "CDQ5712", devsim::Model::DQ5790, false},
        {DQ57xxModel::DQ5705, "CDQ5705", devsim::Model::DQ5790, false},
    };
    return models;
}

class RoutingPageFixture : public PageFixture {
protected:
    // The device's property page at the address ("F03"); the page shows its first tab.
    FDQ57xxPropertyPage* OpenDevice(const RoutingModel& m, const std::string& address) {
        // A simulated model goes through the project tree: the node label is the model's name and
        // the address without its letter, so "F03" gives a label ending in ":03".
        if (m.Simulated) {
            doc = AddDevice(m.ClassName, m.Sim, address);
            FDQ57xxPropertyPage* page =
                ClickNode(std::string(DQ57xxModelName(m.Model)) + ":" + address.substr(1));
            // The traffic of the opening is run through and then thrown away, so the first Sent()
            // of a test starts with the test's own actions.
            Run();
            bridge->TakeSent();
            return page;
        }
        const std::string className = m.ClassName;
        // The document template and its three view templates are registered together, so this one
        // check covers all four and a second device of the same class registers nothing twice.
        if (!factory->DocumentTemplates().Contains(className)) {
            factory->AddDocumentTemplate(DQ57xxModelName(m.Model), className);
            auto view = factory->AddViewTemplate("FDQ57xxPropertyPage", DQ57xxModelName(m.Model), className, false);
            view->SetDefaultView(true);
            factory->AddViewTemplate("FMatrixDialog", DQ57xxModelName(m.Model), className, false);
            factory->AddViewTemplate("FDQ57xxDXF", DQ57xxModelName(m.Model), className, false);
        }
        // The templates must be registered by now, because Create is given the template looked up
        // by class name.
        auto test = std::make_shared<TestModelDocument>(FixtureOf(m.Model), TestModelDocument::ModelSettingsTable);
        test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
        // A cast to a reference throws when the document is no IDevice, so a wrong document stops
        // the test here.
        dynamic_cast<IDevice&>(*test).SetAddress(address);
        doc = test;
        // Gives null when the view shown is no FDQ57xxPropertyPage. Unlike the simulated branch,
        // this one neither runs the clock nor empties the bridge.
        return dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    }

    // The caption chooses the tab and Page names the class expected on it. The result is null for
    // a null page or when the two do not belong together, so callers check it before use.
    template <class Page>
    Page* ShowTab(FDQ57xxPropertyPage* page, const std::string& caption) {
        if (!page) return nullptr;
        page->Show(caption);
        QApplication::processEvents();
        return dynamic_cast<Page*>(page->View());
    }

    // The pixel of the cell's centre in the inner grid's viewport.
    static QPoint CellPoint(KIRVGrid& grid, int row, int col) {
        // Positions and sizes are in the grid's units, 15 to a pixel: a column at 3000 that is 600
        // wide has its centre at 3300, which is pixel 220. Fractions are cut off.
        platform::FlexGrid& g = *grid.MSFlexGrid();
        const double x = g.ColPos(col) + g.ColWidth(col) / 2;
        const double y = g.RowPos(row) + g.RowHeight(row) / 2;
        return QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15));
    }
    // Searches row by row and stops at the first match. A negative type accepts a cell of whatever
    // type. When nothing matches, row and col keep their old values, so the result must be checked
    // first.
    static bool FindCell(KIRVGrid& grid, const std::string& name, std::int32_t type, int& row, int& col) {
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                if (grid.CellNameByMatrix(r, c) == name && (type < 0 || grid.CellTypeByMatrix(r, c) == type)) {
                    row = r;
                    col = c;
                    return true;
                }
        return false;
    }
    // The event goes to the viewport because CellPoint counts from the viewport's corner. Nothing
    // scrolls here, so the cell has to be in view already.
    static void ClickCell(KIRVGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid.MSFlexGrid()->viewport(), button, Qt::NoModifier, CellPoint(grid, row, col));
        QApplication::processEvents();
    }
    // Press, one move straight to the target, release; the cells between get no move event of
    // their own.
    static void DragCells(KIRVGrid& grid, int row1, int col1, int row2, int col2) {
        QWidget* viewport = grid.MSFlexGrid()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, CellPoint(grid, row1, col1));
        const QPoint to = CellPoint(grid, row2, col2);
        // The move is built by hand so that it carries the left button as held down, which makes
        // it a drag. The button that caused the event is NoButton, as Qt has it for moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
    }

    // A click on a lamp button's own lamp, where the user's click lands.
    static void ClickLamp(KIRVButton* button) {
        // Without a lamp child the click goes to the button itself.
        auto* lamp = button->findChild<platform::iSwitchLedX*>();
        QTest::mouseClick(lamp ? static_cast<QWidget*>(lamp) : button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // What one dialog showed, read while it was open.
    struct DialogSeen {
        // Plain copies, so they can be compared after the dialog is gone. The vectors run in
        // parallel, one entry per recorded column. An index counts recorded columns, not controls:
        // with column 1 hidden, Labels[1] comes from control 2.
        std::string Title, Heading;
        int Columns = 0;
        double Width = 0, Height = 0, Left = 0, Top = 0, Pitch = 0, FaderWidth = 0;
        std::vector<std::string> Labels, FaderKeys;
        std::vector<double> Mins, Maxs, FaderLefts;
        std::vector<bool> Mutes, Gates, Enabled;
        int Bindings = 0;
    };
    static DialogSeen Read(FMatrixDialog& d) {
        DialogSeen s;
        s.Title = d.Caption();
        s.Heading = d.Label->Caption();
        s.Width = d.Width();
        s.Height = d.Height();
        s.Left = d.Left();
        s.Top = d.Top();
        s.Pitch = d.ColumnPitch();
        s.FaderWidth = d.MatrixGainSlider[0]->Width();
        for (int k = 0; k < d.ColumnCount(); ++k) {
            const auto i = static_cast<std::size_t>(k);
            // A hidden fader drops its column, except the first, which is recorded in either case.
            if (!d.MatrixGainSlider[i]->Visible() && k > 0) continue;
            ++s.Columns;
            s.Labels.push_back(d.InputLabels[i]->Caption());
            s.FaderKeys.push_back(d.MatrixGainSlider[i]->Tag());
            s.Mins.push_back(d.MatrixGainSlider[i]->Min());
            s.Maxs.push_back(d.MatrixGainSlider[i]->Max());
            s.FaderLefts.push_back(d.MatrixGainSlider[i]->Left());
            s.Mutes.push_back(d.MatrixMute[i]->Visible());
            s.Gates.push_back(d.MatrixGate[i]->Visible());
            s.Enabled.push_back(d.MatrixGainSlider[i]->Enabled());
        }
        if (auto b = d.BindingCollection()) s.Bindings = b->Count();
        return s;
    }

    // Runs the action while the dialog is open; the hook closes it with OK afterwards when it is still open.
    std::vector<DialogSeen> WithDialog(const std::function<void()>& open,
                                       const std::function<void(FMatrixDialog&)>& inside = {},
                                       const std::string& screenshot = {}) {
        std::vector<DialogSeen> seen;
        // The hook runs while open() is still inside the modal dialog. Forms of other classes are
        // left alone: neither recorded nor closed.
        const platform::ScopedModalHook hook([&](platform::Form& form) {
            auto* d = dynamic_cast<FMatrixDialog*>(&form);
            if (!d) return;
            QApplication::processEvents();
            // Read before inside runs, so the record shows the dialog as it opened and not what
            // the test then did to it.
            seen.push_back(Read(*d));
            if (!screenshot.empty()) SaveScreenshot(*d, "FMatrixDialog-" + screenshot + ".png");
            if (inside) inside(*d);
            // The inside action may have closed the dialog itself; OK is clicked only while the
            // form is still loaded.
            if (d->Loaded()) QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        open();
        QApplication::processEvents();
        // One entry per dialog opened, in order; empty when the action opened none.
        return seen;
    }

    // Empties the bridge's list, so two calls in a row do not return the same lines.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }

    DocumentRef doc;
};

} // namespace mwtest
