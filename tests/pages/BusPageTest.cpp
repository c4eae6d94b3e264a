// The "DQ Bus" page: the own channel disabled per model and device ID, the reference section per model,
// the user modes, crosspoint edits through the dialog and the exported reference.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "RoutingPageFixture.h"
#include "controls/KIRVSwitchSlider.h"
#include "pages/routing/FDQ57xxBus.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

class BusPageTest : public RoutingPageFixture {
protected:
    FDQ57xxBus* OpenBus(const RoutingModel& m, const std::string& address) {
        page = OpenDevice(m, address);
        return ShowTab<FDQ57xxBus>(page, "DQ Bus");
    }
    static std::vector<std::string> Disabled(FDQ57xxBus& p) {
        std::vector<std::string> names;
        for (KIRVGrid* g : p.BusGrid)
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c + 1 < g->Cols(); ++c)
                    if (!g->CellEnabledByMatrix(r, c)) names.push_back(g->CellNameByMatrix(r, c));
        return names;
    }
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(BusPageTest, OwnChannelsAndReferenceSectionPerModel) {
    const auto ownOf = [](int id, const std::string& letters) {
        std::vector<std::string> names;
        for (char l : letters)
            for (const char* m : {"M0", "M1", "M2"}) {
                if (l == 'P' && std::string(m) == "M2") continue;
                names.push_back(std::string(1, l) + "B" + std::to_string(id) + l + m);
            }
        return names;
    };
    const struct {
        int Model;
        std::string Address;
        std::vector<std::string> Disabled;
        bool Reference;
        std::string Captions, Values;
    } cases[] = {
        {5, "T03", ownOf(3, "P"), false, "", ""},
        {0, "F02", ownOf(2, "WXYZ"), true, "Reference 2,Reference 1,None", "2,1,0"},
        {2, "B03", ownOf(3, "PWXYZ"), true, "Reference 2,Reference 1,None", "2,1,0"},
        {4, "F04", ownOf(4, "WXYZ"), true, "Reference 1,None", "1,0"},
        {0, "F12", {}, true, "Reference 2,Reference 1,None", "2,1,0"},
    };
    app->SetUserMode(2);
    for (const auto& c : cases) {
        const RoutingModel& m = RoutingModels()[static_cast<std::size_t>(c.Model)];
        const std::string model = DQ57xxModelName(m.Model);
        SCOPED_TRACE(model + " " + c.Address);
        FDQ57xxBus* p = OpenBus(m, c.Address);
        ASSERT_TRUE(p);
        EXPECT_EQ(Disabled(*p), c.Disabled);
        EXPECT_EQ(p->ReferenceFrame->Visible(), c.Reference);
        if (c.Reference) {
            EXPECT_EQ(p->ReferenceSwitch->Captions(), c.Captions);
            EXPECT_EQ(p->ReferenceSwitch->Values(), c.Values);
        }
        EXPECT_EQ(p->InputName[11]->Tag(), "DQBusWB3Label");
        EXPECT_EQ(p->OutputName[3]->Tag(), "SubMixWM1Label");
        EXPECT_GE(p->Height(), FDQ57xxBus::kMinimumHeight);
        if (c.Address != "F12") {
            p->resize(p->size());
            SaveScreenshot(*p, "page-" + model + "-DQBus.png");
        }
        page->Destroy();
        QApplication::processEvents();
    }
}

// A channel's name of three words at the longest a device keeps shows whole on three lines, all channels in
// one face; one the box cannot hold shows cut short with an ellipsis, whole in its tool tip. (The boxes held
// two lines, and a name's third line was lost without a sign.)
TEST_F(BusPageTest, ChannelNamesOfThreeWordsShowWholeAndLongerOnesCutShort) {
    app->SetUserMode(2);
    FDQ57xxBus* p = OpenBus(RoutingModels()[0], "F02");
    ASSERT_TRUE(p);
    doc->AttributeStore()->SetDeviceValue("DQBusPB0Label", vb::Variant("Chair Desk Left"));
    doc->AttributeStore()->SetDeviceValue("DQBusPB1Label", vb::Variant("Lectern Mic"));
    QApplication::processEvents();
    EXPECT_EQ(p->InputName[0]->Text(), "Chair Desk Left");
    EXPECT_FALSE(p->InputName[0]->Shortened()) << "three words on three lines";
    EXPECT_EQ(p->InputName[0]->font(), p->InputName[1]->font()) << "the names side by side are one size";
    doc->AttributeStore()->SetDeviceValue("DQBusPB0Label", vb::Variant("WWWWWWWWWWWWWWWW"));
    QApplication::processEvents();
    ASSERT_TRUE(p->InputName[0]->Shortened());
    const std::vector<platform::DrawnText> drawn = p->InputName[0]->DrawnTexts();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().Whole, QString("WWWWWWWWWWWWWWWW"));
    EXPECT_EQ(p->InputName[0]->Text(), "WWWWWWWWWWWWWWWW") << "the name itself stays whole";
    page->Destroy();
    QApplication::processEvents();
}

TEST_F(BusPageTest, BasicModeShowsTheM0RowsAndADialogEditReachesTheDevice) {
    app->SetUserMode(0);
    FDQ57xxBus* p = OpenBus(RoutingModels()[0], "F03");
    ASSERT_TRUE(p);
    for (KIRVGrid* g : p->BusGrid) {
        EXPECT_TRUE(g->RowVisible(1));
        for (int r = 2; r < g->Rows(); ++r) EXPECT_FALSE(g->RowVisible(r));
    }
    EXPECT_TRUE(p->OutputName[0]->Visible());
    EXPECT_FALSE(p->OutputName[1]->Visible());
    EXPECT_TRUE(p->OutputName[2]->Visible());
    EXPECT_FALSE(p->OutputName[3]->Visible());
    app->SetUserMode(2);
    QApplication::processEvents();
    EXPECT_TRUE(p->BusGrid[1]->RowVisible(3));
    EXPECT_TRUE(p->OutputName[4]->Visible());
    Run();
    Sent();

    // The W bus channel 1 into WM1 through the dialog; the bus page's dialog leads to no telephone check.
    int r = 0, c = 0;
    ASSERT_TRUE(FindCell(*p->BusGrid[1], "WB1WM1", 1, r, c));
    const auto seen = WithDialog([&] { ClickCell(*p->BusGrid[1], r, c); }, [&](FMatrixDialog& d) {
        d.MatrixGainSlider[0]->Edit()->SetFocus();
        d.MatrixGainSlider[0]->Edit()->SetText("");
        QTest::keyClicks(&d.MatrixGainSlider[0]->Edit()->Editor(), "-5");
        QTest::keyClick(&d.MatrixGainSlider[0]->Edit()->Editor(), Qt::Key_Return);
        for (int i = 0; i < 5; ++i) Run();
    }, "bus-single");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, "WB1");
    EXPECT_EQ(seen[0].Labels, std::vector<std::string>{"WM1"});
    EXPECT_FALSE(seen[0].Gates[0]);
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03MGAINWB1,WM1,-5"});

    // A column: its own channel's crosspoints are there, disabled and bound; -100 to 20 like the device.
    const auto column = WithDialog([&] { ClickCell(*p->BusGrid[1], 0, 3); }, {}, "bus-column");
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0].Title, "DQ Bus WB3");
    EXPECT_EQ(column[0].Labels, (std::vector<std::string>{"WM0", "WM1", "WM2"}));
    EXPECT_EQ(column[0].Enabled, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(column[0].Mins[0], -100);
    EXPECT_EQ(column[0].Bindings, 6);
    const auto row = WithDialog([&] { ClickCell(*p->BusGrid[1], 1, 8); }, {}, "bus-row");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].Title, "Crosspoint Gains to Output WM0");
    EXPECT_EQ(row[0].Columns, 8);
    PageClock().Advance(3000);
    Run();
    EXPECT_TRUE(Prompter().History().empty());

    // OK right after opening writes nothing, whatever the fader shows.
    Store(doc).SetDeviceValue("MatrixWB1WM0Gain", vb::Variant(std::int16_t(-20)));
    Sent();
    ASSERT_TRUE(FindCell(*p->BusGrid[1], "WB1WM0", 1, r, c));
    WithDialog([&] { ClickCell(*p->BusGrid[1], r, c); });
    for (int i = 0; i < 5; ++i) Run();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(doc, "MatrixWB1WM0Gain"), "-20");

    // The device renames a bus mix: its box shows it and nothing goes back.
    simDevice->Set("LABELWM1,", "Overflow");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("SubMixWM1Label", false);
    Run();
    EXPECT_EQ(p->OutputName[3]->Text(), "Overflow");
    EXPECT_EQ(Sent().size(), 1u);  // the query alone
}

TEST_F(BusPageTest, TheReferenceSwitchExportsTheReference) {
    FDQ57xxBus* first = OpenBus(RoutingModels()[0], "F01");
    ASSERT_TRUE(first);
    DocumentRef firstDoc = doc;
    auto& second = sim.Add(devsim::Model::DQ5790, 2);
    (void)second;
    DocumentRef secondDoc = factory->CreateDocument("DQ5790 F02", "CDQ5790", chain);
    dynamic_cast<IDevice&>(*secondDoc).SetAddress("F02");
    bridge->Attach(secondDoc);
    secondDoc->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
    dynamic_cast<IDevice&>(*secondDoc).SetOnline(true);
    Run();
    Sent();
    first->ReferenceSwitch->SetFocus();
    first->ReferenceSwitch->SetPosition(1);  // "Reference 1"
    QApplication::processEvents();
    for (int i = 0; i < 5; ++i) Run();
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F01BUSREF1"), sent.end()) << testing::PrintToString(sent);
    EXPECT_EQ(first->lbRefExport->Caption(), firstDoc->InstanceName());

    // The device's own value moves the switch and nothing is sent back.
    simDevice->Set("BUSREF", "0");
    dynamic_cast<IDQ57xx&>(*firstDoc).QueryAttribute("DQBusRef", false);
    for (int i = 0; i < 3; ++i) Run();
    EXPECT_EQ(vb::CStr(first->ReferenceSwitch->Value()), "0");
    EXPECT_EQ(Sent().size(), 1u);  // the query alone
}

} // namespace
} // namespace mwtest
