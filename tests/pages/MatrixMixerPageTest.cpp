// The "Matrix Mixer" page on every model: the grid's layout, the name boxes and the legend, the user modes,
// both routes of the names, the safety mute, clearing the matrix and the shared hide-muted option.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "RoutingPageFixture.h"
#include "app/FMainFrame2.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "framework/BindingCollection.h"
#include "framework/IPersist.h"
#include "controls/KIRVGrid.h"
#include "pages/routing/FDQ57xxBus.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/system/Settings.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {
namespace {

class MatrixMixerPageTest : public RoutingPageFixture {
protected:
    FDQ57xxMatrixMixer* OpenMatrix(const RoutingModel& m, const std::string& address = "F03") {
        page = OpenDevice(m, address);
        return ShowTab<FDQ57xxMatrixMixer>(page, "Matrix Mixer");
    }
    static int Shown(const std::vector<platform::RichTextBox*>& boxes) {
        int n = 0;
        for (auto* b : boxes) n += b->Visible() ? 1 : 0;
        return n;
    }
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(MatrixMixerPageTest, GridNameBoxesAndLegendOfEachModel) {
    const double W = FDQ57xxMatrixMixer::kGridWidth;
    const struct {
        DQ57xxModel Model;
        int Rows, Cols, Inputs, Outputs;
        double Width;
        bool ShortGrid;
        int Legend;
        bool MixerColumns;
    } cases[] = {
        {DQ57xxModel::DQ5790, 30, 23, 27, 18, W, false, 5, true},
        {DQ57xxModel::DQ5746e, 27, 22, 24, 17, W, false, 5, true},
        {DQ57xxModel::DQ5746, 27, 22, 24, 17, W, false, 5, true},
        {DQ57xxModel::DQ5713, 22, 15, 19, 10, W * 2 / 3, false, 4, true},
        {DQ57xxModel::DQ5712, 21, 13, 18, 8, W * 2 / 3, false, 4, true},
        {DQ57xxModel::DQ5705, 19, 7, 16, 2, W / 3, true, 3, false},
    };
    app->SetUserMode(2);
    for (const auto& c : cases) {
        const RoutingModel& m = *std::find_if(RoutingModels().begin(), RoutingModels().end(),
                                              [&](const RoutingModel& r) { return r.Model == c.Model; });
        const std::string model = DQ57xxModelName(c.Model);
        SCOPED_TRACE(model);
        FDQ57xxMatrixMixer* p = OpenMatrix(m);
        ASSERT_TRUE(p);
        KIRVGrid& g = *p->Matrix;
        EXPECT_EQ(g.Rows(), c.Rows);
        EXPECT_EQ(g.Cols(), c.Cols);
        EXPECT_EQ(Shown(p->InputName), c.Inputs);
        EXPECT_EQ(Shown(p->OutputName), c.Outputs);
        // The grid hugs its cells: its width is its share of the designed width within a column's rounding.
        const double hidden = c.MixerColumns ? 0 : 2 * g.ColWidth();
        EXPECT_NEAR(g.Width() + hidden, c.Width, c.Cols * 15.0);
        // Row 2 ("NOM") is hidden without microphones; a short grid is three quarters high.
        const double rows = c.MixerColumns ? c.Rows : c.Rows - 1;
        EXPECT_NEAR(g.RowHeight() * c.Rows, c.ShortGrid ? 7020 * 0.75 : 7020, c.Rows * 15.0);
        EXPECT_NEAR(g.Height(), g.RowHeight() * rows, 1);
        int legend = 0;
        for (auto* l : p->lblLegend) legend += l->Visible() ? 1 : 0;
        EXPECT_EQ(legend, c.Legend);
        const double centre = g.Left() + g.Width() / 2;
        // Five: "Muted" centred; four: the gap between "Not Muted" and "Muted" on the centre; three: "Not Muted".
        const double expected = c.Legend == 5   ? p->lblLegend[2]->Left() + p->lblLegend[2]->Width() / 2
                                : c.Legend == 4 ? p->lblLegend[1]->Left() + p->lblLegend[1]->Width() + 112
                                                : p->lblLegend[1]->Left() + p->lblLegend[1]->Width() / 2;
        EXPECT_DOUBLE_EQ(expected, centre);
        for (auto* l : p->lblLegend) EXPECT_DOUBLE_EQ(l->Top(), g.Top() + g.Height() + 150);
        // Centred over the grid before the mixer columns go, as the grid was then.
        EXPECT_DOUBLE_EQ(p->OutputsTitle->Left(), g.Left() + (g.Width() + hidden - p->OutputsTitle->Width()) / 2);
        EXPECT_EQ(g.ColVisible(c.Cols - 1), c.MixerColumns);
        EXPECT_EQ(g.RowVisible(2), c.MixerColumns);
        // The signal generator's row: a gain cell and blanks; the own-submix crosspoints are disabled.
        int r = 0, col = 0;
        ASSERT_TRUE(FindCell(g, "SignalGenerator", 16, r, col));
        EXPECT_EQ(col, 1);
        EXPECT_EQ(g.CellTypeByMatrix(r, 2), 0);
        EXPECT_EQ(g.CellNameByMatrix(r, 0), "SG");
        if (c.Model != DQ57xxModel::DQ5790 && c.Model != DQ57xxModel::DQ5712) {
            ASSERT_TRUE(FindCell(g, "PM0P", 1, r, col));
            EXPECT_FALSE(g.CellEnabledByMatrix(r, col));
            EXPECT_FALSE(g.CellEnabledByName("PM1P"));
        } else {
            EXPECT_FALSE(FindCell(g, "PM0P", -1, r, col));
        }
        EXPECT_FALSE(g.CellEnabledByName("WM1W"));
        // Each box is level with its row (its column) and reaches one pixel into the grid.
        for (std::size_t i = 0; i < p->InputName.size(); ++i) {
            if (!p->InputName[i]->Visible()) continue;
            EXPECT_DOUBLE_EQ(p->InputName[i]->Top(), g.Top() + g.RowHeight() * (static_cast<double>(i) + (c.MixerColumns ? 3 : 2)));
            EXPECT_DOUBLE_EQ(p->InputName[i]->Left() + p->InputName[i]->Width(), g.Left() + 15);
        }
        EXPECT_DOUBLE_EQ(p->OutputName[0]->Left(), g.Left() + 3 * g.ColWidth());
        EXPECT_DOUBLE_EQ(p->OutputName[0]->Top() + p->OutputName[0]->Height(), g.Top() + 15);
        p->resize(p->size());
        SaveScreenshot(*p, "page-" + model + "-MatrixMixer.png");
        page->Destroy();
        QApplication::processEvents();
    }
}

TEST_F(MatrixMixerPageTest, UserModesHideTheAdvancedRowsWithTheirBoxes) {
    app->SetUserMode(2);
    FDQ57xxMatrixMixer* p = OpenMatrix(RoutingModels()[0]);
    ASSERT_TRUE(p);
    KIRVGrid& g = *p->Matrix;
    app->SetUserMode(0);
    QApplication::processEvents();
    EXPECT_FALSE(g.RowVisible(1));
    EXPECT_FALSE(g.RowVisible(2));
    // PM1 is input 14, WM1 16; their rows and boxes go, PM0's stays, and every box stays level with its row.
    EXPECT_TRUE(p->InputName[12]->Visible());
    EXPECT_FALSE(p->InputName[13]->Visible());
    EXPECT_FALSE(g.RowVisible(13 + 3));
    EXPECT_FALSE(p->InputName[15]->Visible());
    EXPECT_DOUBLE_EQ(p->InputName[0]->Top(), g.Top() + g.RowHeight());
    EXPECT_DOUBLE_EQ(p->InputName[14]->Top(), g.Top() + g.RowHeight() * 14);
    EXPECT_EQ(Shown(p->InputName), 27 - 9);
    SaveScreenshot(*p, "page-DQ5790-MatrixMixer-basic.png");
    app->SetUserMode(2);
    QApplication::processEvents();
    EXPECT_TRUE(g.RowVisible(1));
    EXPECT_TRUE(g.RowVisible(2));
    EXPECT_EQ(Shown(p->InputName), 27);
    EXPECT_DOUBLE_EQ(p->InputName[0]->Top(), g.Top() + g.RowHeight() * 3);

    // The DQ5705 keeps "NOM" hidden in the advanced mode; a narrower page snaps back.
    page->Destroy();
    QApplication::processEvents();
    FDQ57xxMatrixMixer* small = OpenMatrix(RoutingModels()[5], "T03");
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->Matrix->RowVisible(1));
    EXPECT_FALSE(small->Matrix->RowVisible(2));
    small->SetWidth(9000);
    EXPECT_EQ(small->Width(), FDQ57xxMatrixMixer::kMinimumWidth);
}

TEST_F(MatrixMixerPageTest, NamesCommitOnEnterKeepSixteenAndFollowTheDevice) {
    FDQ57xxMatrixMixer* p = OpenMatrix(RoutingModels()[0]);
    ASSERT_TRUE(p);
    Run();
    Sent();
    platform::RichTextBox* name = p->InputName[0];
    EXPECT_EQ(name->Tag(), "Input1Label");
    name->setFocus();
    QApplication::processEvents();
    name->SetText("");
    QTest::keyClicks(name, "Lectern");
    QTest::keyClick(name, Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "Input1Label"), "Lectern");
    EXPECT_EQ(name->Text(), "Lectern");
    EXPECT_EQ(name->SelLength(), 7);
    EXPECT_EQ(simDevice->Get("LABELI1,"), "Lectern");

    // A 20-character paste keeps 16.
    platform::RichTextBox* output = p->OutputName[0];
    output->setFocus();
    QApplication::processEvents();
    output->SetText("Loudspeakers front");
    EXPECT_EQ(output->Text(), "Loudspeakers fro");
    QTest::keyClick(output, Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "Output1Label"), "Loudspeakers fro");

    // The device renames a submix return: the box bound under the table's own spelling shows it and a pass
    // through the box sends nothing back.
    platform::RichTextBox* wm1 = p->InputName[15];
    EXPECT_EQ(wm1->Tag(), "SubMixWM1Label");
    Sent();
    simDevice->Set("LABELWM1,", "Table mics");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("SubMixWM1Label", false);
    Run();
    EXPECT_EQ(wm1->Text(), "Table mics");
    EXPECT_EQ(Sent().size(), 1u);  // the query alone
    wm1->setFocus();
    QApplication::processEvents();
    name->setFocus();
    QApplication::processEvents();
    Run();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixMixerPageTest, SafetyMuteAndClearMatrixBothRoutes) {
    FDQ57xxMatrixMixer* p = OpenMatrix(RoutingModels()[0]);
    ASSERT_TRUE(p);
    Run();
    Sent();
    ClickLamp(p->GlobalMute);
    EXPECT_TRUE(p->GlobalMute->Value());
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03GMUTEO1"});
    EXPECT_EQ(simDevice->Get("GMUTEO"), "1");
    simDevice->Set("GMUTEO", "0");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("GlobalMute", false);
    Run();
    EXPECT_FALSE(p->GlobalMute->Value());
    EXPECT_EQ(Sent().size(), 1u);  // the query alone

    // No changes nothing; Yes sends the clearing lines and the grid follows the device's answers.
    Store(doc).SetDeviceValue("Matrix1AMute", vb::Variant(false));
    Store(doc).SetDeviceValue("Matrix1AGain", vb::Variant(std::int16_t(-6)));
    Prompter().ExpectMsgBox("Are you sure you want to clear the entire matrix?", platform::vbNo);
    QTest::mouseClick(p->ClearMatrix, Qt::LeftButton);
    Run();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(doc, "Matrix1AGain"), "-6");
    Prompter().ExpectMsgBox("Are you sure you want to clear the entire matrix?", platform::vbYes);
    QTest::mouseClick(p->ClearMatrix, Qt::LeftButton);
    for (int i = 0; i < 20; ++i) Run();
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "F03AEC*0");
    // Gain 0 in the matrix's one-character code.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03MGAIN1,*," + std::string(18, '\x84')), sent.end())
        << testing::PrintToString(sent);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03MGATE1,*,000000000000000000"), sent.end());
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("MGATEA") != std::string::npos; }), 0);
    EXPECT_EQ(Text(doc, "Matrix1AGain"), "0");
    EXPECT_EQ(Text(doc, "Matrix1AMute"), "True");
    int r = 0, c = 0;
    ASSERT_TRUE(FindCell(*p->Matrix, "1A", 1, r, c));
    EXPECT_TRUE(p->Matrix->CellMuteByMatrix(r, c));

    // Offline it resets the attributes and sends nothing.
    dynamic_cast<IDevice&>(*doc).SetOnline(false);
    Run();
    Sent();
    Store(doc).SetDeviceValue("Matrix2BMute", vb::Variant(false));
    Prompter().ExpectMsgBox("Are you sure you want to clear the entire matrix?", platform::vbYes);
    QTest::mouseClick(p->ClearMatrix, Qt::LeftButton);
    Run();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(doc, "Matrix2BMute"), "True");
}

TEST_F(MatrixMixerPageTest, TheHideOptionIsSharedSavedAndAddsNoBindings) {
    FDQ57xxMatrixMixer* p = OpenMatrix(RoutingModels()[0], "F03");
    ASSERT_TRUE(p);
    auto frameBindings = frame->BindingCollection();
    ASSERT_TRUE(frameBindings);
    const int before = frameBindings->Count();
    QTest::mouseClick(p->HideMutedCrosspoints->findChild<QWidget*>(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(p->HideMutedCrosspoints->Value());
    EXPECT_TRUE(p->Matrix->HideMutedCrosspoints());
    EXPECT_EQ(vb::CStr(app->AttributeStore()->GetValue("HideMutedCrosspoints")), "True");
    for (int i = 0; i < 20; ++i) {
        page->Show(i % 2 ? "Matrix Mixer" : "Outputs");
        QApplication::processEvents();
    }
    EXPECT_EQ(frameBindings->Count(), before);
    page->Destroy();
    QApplication::processEvents();
    EXPECT_EQ(frameBindings->Count(), before - 1);

    // The application keeps it in its settings file.
    static_cast<IPersist&>(*app).Save();
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "HideMutedCrosspoints", ""), "True");

    // Another device's page takes the setting at once.
    FDQ57xxMatrixMixer* other = OpenMatrix(RoutingModels()[2], "B05");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->HideMutedCrosspoints->Value());
    EXPECT_TRUE(other->Matrix->HideMutedCrosspoints());
}

// A page that closes stops following the document at once, though the event loop deletes it only later: its
// bindings and its grids' data source go with the close, so a closed page never redraws on a device report.
TEST_F(MatrixMixerPageTest, AClosedRoutingPageLetsGoOfTheDocumentBeforeItIsDeleted) {
    page = OpenDevice(RoutingModels()[0], "F03");
    ASSERT_TRUE(page);
    for (const std::string caption : {"Matrix Mixer", "DQ Bus"}) {
        SCOPED_TRACE(caption);
        page->Show(caption);
        QApplication::processEvents();
        QPointer<QWidget> closed = dynamic_cast<QWidget*>(page->View());
        ASSERT_TRUE(closed);
        std::vector<QPointer<KIRVGrid>> grids;
        for (KIRVGrid* grid : closed->findChildren<KIRVGrid*>()) {
            ASSERT_TRUE(grid->DataSource());
            grids.emplace_back(grid);
        }
        ASSERT_FALSE(grids.empty());
        page->Show("Outputs");
        ASSERT_TRUE(closed) << "no deferred delete has run yet";
        EXPECT_FALSE(dynamic_cast<ISubView*>(closed.data())->BindingCollection());
        for (const auto& grid : grids) {
            ASSERT_TRUE(grid);
            EXPECT_FALSE(grid->DataSource());
        }
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest
