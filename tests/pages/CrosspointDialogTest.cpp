// The crosspoint dialog as the matrix page opens it: what each kind of click shows, the lines a fader and its
// buttons send, nothing written by OK or Esc right after opening, one closing notification, the
// telephone crosspoint's check on the virtual clock, and the dialog kept on the screen at its corners.

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QTest>

#include "RoutingPageFixture.h"
#include "framework/CDataSource.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// A view of the document that counts the closing notifications.
class CrosspointNotifyCounter : public IView {
public:
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        if (name == "CheckForTCrosspointMute") ++Count;
    }
    int Count = 0;
};

class CrosspointDialogTest : public RoutingPageFixture {
protected:
    FDQ57xxMatrixMixer* OpenMatrix(int model, const std::string& address) {
        app->SetUserMode(2);
        page = OpenDevice(RoutingModels()[static_cast<std::size_t>(model)], address);
        FDQ57xxMatrixMixer* p = ShowTab<FDQ57xxMatrixMixer>(page, "Matrix Mixer");
        Run();
        Sent();
        return p;
    }
    void Click(FDQ57xxMatrixMixer* p, const std::string& name, std::int32_t type = -1,
               Qt::MouseButton button = Qt::LeftButton) {
        int r = 0, c = 0;
        ASSERT_TRUE(FindCell(*p->Matrix, name, type, r, c)) << name;
        ClickCell(*p->Matrix, r, c, button);
    }
    void ClickHeaderCaption(FDQ57xxMatrixMixer* p, int row, int col) { ClickCell(*p->Matrix, row, col); }
    static void TypeInto(KIRVVolume* fader, int value) {
        fader->Edit()->SetFocus();
        fader->Edit()->SetText("");
        QTest::keyClicks(&fader->Edit()->Editor(), QString::number(value));
        QTest::keyClick(&fader->Edit()->Editor(), Qt::Key_Return);
    }
    // Lets every queued command be acknowledged.
    void Settle() {
        for (int i = 0; i < 10; ++i) Run();
    }
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(CrosspointDialogTest, WhatEachClickShows) {
    FDQ57xxMatrixMixer* p = OpenMatrix(0, "F03");
    ASSERT_TRUE(p);
    KIRVGrid& g = *p->Matrix;
    const int m = 18;
    struct Case {
        std::string Shot;
        std::function<void()> Open;
        std::string Title, Heading;
        int Columns;
        std::vector<std::string> Labels;
        double Min, Max;
        bool Mute, Gate;
    };
    const std::vector<Case> cases = {
        {"3B", [&] { Click(p, "3B", 1); }, "3", "To:", 1, {"B"}, -100, 20, true, true},
        {"A2", [&] { Click(p, "A2", 1); }, "A", "To:", 1, {"2"}, -100, 20, true, false},
        {"FDR", [&] { ClickHeaderCaption(p, 0, 2); }, "Input Faders", "From Inputs", 12,
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"}, -100, 0, false, false},
        {"IN", [&] { ClickHeaderCaption(p, 0, 1); }, "Input Gains", "From Inputs", 13,
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "S"}, 0, 30, true, false},
        {"W", [&] { Click(p, "W", 256); }, "Crosspoint Gains to Output W", "From Inputs", 27, {}, -100, 20, true, true},
        {"SG", [&] { Click(p, "SG", 128); }, "Crosspoint Gains from Input SG", "To Outputs", 18,
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "W", "X", "Y", "Z", "R1", "R2"}, -100, 20, true,
         false},
        {"InputGain", [&] { Click(p, "1", 16); }, "", "Input:", 1, {"1"}, 0, 30, true, false},
        {"Fader", [&] { Click(p, "A", 1024); }, "", "Fader:", 1, {"A"}, -100, 0, false, false},
        {"Output", [&] { Click(p, "2", 32); }, "", "Output:", 1, {"2"}, -100, 20, true, false},
        {"Reference", [&] { Click(p, "R1", 2048); }, "", "Ref:", 1, {"R1"}, -100, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shot);
        const auto seen = WithDialog(c.Open, {}, c.Shot);
        ASSERT_EQ(seen.size(), 1u);
        const DialogSeen& d = seen[0];
        EXPECT_EQ(d.Title, c.Title);
        EXPECT_EQ(d.Heading, c.Heading);
        ASSERT_EQ(d.Columns, c.Columns);
        if (!c.Labels.empty()) {
            EXPECT_EQ(d.Labels, c.Labels);
        }
        EXPECT_EQ(d.Mins[0], c.Min);
        EXPECT_EQ(d.Maxs[0], c.Max);
        EXPECT_EQ(d.Mutes[0], c.Mute);
        EXPECT_EQ(d.Gates[0], c.Gate);
        // As designed, but that a one-column dialog titled with a name is too narrow for its title in our
        // faces: it grows by the pixels the title needs, its columns moved over by half of them. The columns
        // stand a blank apart, each fader as wide as "-100" needs in our face (435 twips in the design's).
        EXPECT_GE(d.FaderWidth, 435.0);
        EXPECT_GT(d.Pitch, d.FaderWidth);
        const double designed =
            c.Columns == 1 ? FMatrixDialog::kClientWidth : d.Pitch * (c.Columns - 1) + d.FaderWidth + 300;
        const double added = d.Width - designed;
        EXPECT_EQ(added > 0, c.Columns == 1 && !c.Title.empty()) << d.Width;
        const double shift = 15.0 * std::floor(added / 15 / 2);
        for (int k = 0; k < d.Columns; ++k)
            EXPECT_DOUBLE_EQ(d.FaderLefts[static_cast<std::size_t>(k)], 150 + d.Pitch * k + shift);
        if (c.Shot == "IN") {
            // Microphones 0 to 30, line inputs 0 to 20, the signal generator -100 to 20.
            EXPECT_EQ(d.Mins[8], 0);
            EXPECT_EQ(d.Maxs[8], 20);
            EXPECT_EQ(d.Mins[12], -100);
            EXPECT_EQ(d.FaderKeys[12], "SignalGeneratorGain");
        }
        if (c.Shot == "W") {
            // The submix W's own returns are there, disabled.
            EXPECT_EQ(d.Labels[14], "WM0");
            for (std::size_t k = 14; k <= 16; ++k) EXPECT_FALSE(d.Enabled[k]) << k;
            EXPECT_TRUE(d.Enabled[13]);
        }
    }
    // Columns and rows that bind nothing show no dialog.
    for (const auto& cell : std::vector<std::pair<int, int>>{{0, m + 3}, {0, m + 4}, {1, 0}, {2, 0}}) {
        const int row = cell.first, col = cell.second;
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
        EXPECT_TRUE(WithDialog([&] { ClickCell(g, row, col); }).empty());
    }
    // A range of three crosspoints: one fader for all three.
    int r = 0, c = 0;
    ASSERT_TRUE(FindCell(g, "1A", 1, r, c));
    const auto seen = WithDialog([&] { DragCells(g, r, c, r + 2, c); }, {}, "Multi");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Labels, std::vector<std::string>{"Multi"});
    EXPECT_EQ(seen[0].Bindings, 9);  // gain, mute and gate of each
    EXPECT_TRUE(seen[0].Gates[0]);
    // Input gains with input faders give the one fader 0 to 0.
    const auto both = WithDialog([&] { DragCells(g, 3, 1, 4, 2); });
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].Mins[0], 0);
    EXPECT_EQ(both[0].Maxs[0], 0);
}

TEST_F(CrosspointDialogTest, FadersAndButtonsSendTheirLinesAndOpeningAloneWritesNothing) {
    FDQ57xxMatrixMixer* p = OpenMatrix(0, "F03");
    ASSERT_TRUE(p);
    auto counter = std::make_shared<CrosspointNotifyCounter>();
    counter->Create(doc, nullptr, factory, counter.get());
    WithDialog([&] { Click(p, "3B", 1); }, [&](FMatrixDialog& d) {
        TypeInto(d.MatrixGainSlider[0], -12);
        Settle();
        EXPECT_EQ(Sent(), std::vector<std::string>{"F03MGAIN3,B,-12"});
        ClickLamp(d.MatrixMute[0]);
        Settle();
        EXPECT_EQ(Sent(), std::vector<std::string>{"F03MMUTE3,B,0"});
        ClickLamp(d.MatrixGate[0]);
        Settle();
        EXPECT_EQ(Sent(), std::vector<std::string>{"F03MGATE3,B,1"});
    });
    EXPECT_EQ(counter->Count, 1);

    // The multi fader sets all three gains.
    int r = 0, c = 0;
    ASSERT_TRUE(FindCell(*p->Matrix, "1A", 1, r, c));
    WithDialog([&] { DragCells(*p->Matrix, r, c, r + 2, c); },
               [&](FMatrixDialog& d) { TypeInto(d.MatrixGainSlider[0], -5); });
    Settle();
    for (const char* key : {"Matrix1AGain", "Matrix2AGain", "Matrix3AGain"}) EXPECT_EQ(Text(doc, key), "-5") << key;

    // OK or Esc right after opening: nothing is written, whatever the faders show.
    Store(doc).SetDeviceValue("Matrix1BGain", vb::Variant(std::int16_t(-3)));
    Store(doc).SetDeviceValue("Matrix2BGain", vb::Variant(std::int16_t(-40)));
    Sent();
    counter->Count = 0;
    ASSERT_TRUE(FindCell(*p->Matrix, "1B", 1, r, c));
    // The dialog opens on OK: the key that presses the focused control closes it.
    WithDialog([&] { DragCells(*p->Matrix, r, c, r + 1, c); }, [&](FMatrixDialog& d) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, d.OKButton);
        if (focus) QTest::keyClick(focus, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_FALSE(d.Loaded());
    });
    WithDialog([&] { DragCells(*p->Matrix, r, c, r + 1, c); },
               [&](FMatrixDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    WithDialog([&] { Click(p, "3B", 1); });
    Settle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(doc, "Matrix1BGain"), "-3");
    EXPECT_EQ(Text(doc, "Matrix2BGain"), "-40");
    EXPECT_EQ(counter->Count, 3);
    counter->Destroy();
}

TEST_F(CrosspointDialogTest, TheTelephoneGainKeepsTheDevicesRangeInEveryDialog) {
    FDQ57xxMatrixMixer* p = OpenMatrix(2, "B03");
    ASSERT_TRUE(p);
    Store(doc).SetDeviceValue("InputTGain", vb::Variant(std::int16_t(-30)));
    Store(doc).SetDeviceValue("MatrixTTMute", vb::Variant(true));
    Sent();
    for (bool column : {false, true}) {
        const auto seen = WithDialog([&] {
            if (column) ClickCell(*p->Matrix, 0, 1);
            else Click(p, "T", 16);
        });
        ASSERT_EQ(seen.size(), 1u);
        const auto k = static_cast<std::size_t>(column ? 8 : 0);
        EXPECT_EQ(seen[0].FaderKeys[k], "InputTGain");
        EXPECT_EQ(seen[0].Mins[k], -100);
        EXPECT_EQ(seen[0].Maxs[k], 20);
    }
    Settle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(doc, "InputTGain"), "-30");
}

TEST_F(CrosspointDialogTest, AGateTheDeviceRefusesShowsItsBoxAndTheCellGoesBack) {
    FDQ57xxMatrixMixer* p = OpenMatrix(0, "F03");
    ASSERT_TRUE(p);
    // The device gates no microphone that is on no automixer (its error 51).
    simDevice->Set("AMASGN3", "0");
    Store(doc).SetDeviceValue("Matrix3BGate", vb::Variant(false));
    int r = 0, c = 0;
    ASSERT_TRUE(FindCell(*p->Matrix, "3B", 1, r, c));
    Prompter().ExpectMsgBox("", platform::vbOK);
    WithDialog([&] { ClickCell(*p->Matrix, r, c); }, [&](FMatrixDialog& d) {
        ClickLamp(d.MatrixGate[0]);
        Settle();
        EXPECT_FALSE(d.MatrixGate[0]->Value());
    });
    Settle();
    EXPECT_EQ(Prompter().PendingCount(), 0);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_NE(Prompter().History().back().Title.find("Error"), std::string::npos) << Prompter().History().back().Title;
    EXPECT_EQ(Text(doc, "Matrix3BGate"), "False");
    EXPECT_FALSE(p->Matrix->CellGateByMatrix(r, c));
}

TEST_F(CrosspointDialogTest, TheWholeDialogStaysOnTheScreenAtEachCorner) {
    FDQ57xxMatrixMixer* p = OpenMatrix(0, "F03");
    ASSERT_TRUE(p);
    const QRect area(0, 0, 800, 600);
    const platform::ScopedAvailableArea screen(area);
    for (const QPoint& corner : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599)}) {
        SCOPED_TRACE(std::to_string(corner.x()) + "," + std::to_string(corner.y()));
        QCursor::setPos(corner);
        for (const std::string& name : {std::string("3B"), std::string("SG")}) {
            const auto seen = WithDialog([&] { Click(p, name, name == "SG" ? 128 : 1); });
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_GE(seen[0].Left, 0);
            EXPECT_GE(seen[0].Top, 0);
            EXPECT_LE(seen[0].Left + seen[0].Width, 800 * 15);
            EXPECT_LE(seen[0].Top + seen[0].Height, 600 * 15);
        }
    }
    // In the middle the dialog's right edge is at the pointer, centred on it.
    QCursor::setPos(QPoint(400, 300));
    const auto seen = WithDialog([&] { Click(p, "3B", 1); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].Left, 400 * 15 - seen[0].Width);
    EXPECT_DOUBLE_EQ(seen[0].Top, std::nearbyint(300 * 15 - seen[0].Height / 2));
}

TEST_F(CrosspointDialogTest, TheTelephoneCrosspointIsCheckedOnTheVirtualClock) {
    // No warning on a model without the telephone crosspoint.
    FDQ57xxMatrixMixer* p = OpenMatrix(0, "F03");
    ASSERT_TRUE(p);
    PageClock().Advance(5000);
    Run();
    page->Destroy();
    QApplication::processEvents();

    p = OpenMatrix(2, "B03");
    ASSERT_TRUE(p);
    Store(doc).SetDeviceValue("MatrixTTMute", vb::Variant(false));
    page->Show("Matrix Mixer");
    // The page just loaded: 2000 ms later the warning; No keeps the crosspoint open.
    page->Show("Outputs");
    p = ShowTab<FDQ57xxMatrixMixer>(page, "Matrix Mixer");
    ASSERT_TRUE(p);
    PageClock().Advance(1999);
    QApplication::processEvents();
    EXPECT_EQ(Prompter().History().size(), 0u);
    Prompter().ExpectMsgBox("The crosspoint routing the telephone input to the telephone output is unmuted.",
                            platform::vbNo);
    PageClock().Advance(1);
    Run();
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_EQ(Text(doc, "MatrixTTMute"), "False");

    // After a dialog closes: Yes online sends the mute.
    Sent();
    WithDialog([&] { Click(p, "3B", 1); });
    Prompter().ExpectMsgBox("Do you want to mute this crosspoint now? (Recommended)", platform::vbYes);
    PageClock().Advance(2000);
    Settle();
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B03MMUTET,T,1"});
    EXPECT_EQ(Text(doc, "MatrixTTMute"), "True");

    // A right click on "TT" unmutes it and leads to the check; offline Yes sends nothing but marks the document.
    dynamic_cast<IDevice&>(*doc).SetOnline(false);
    Run();
    Sent();
    Click(p, "TT", 1, Qt::RightButton);
    Run();
    EXPECT_EQ(Text(doc, "MatrixTTMute"), "False");
    Store(doc).Store()->SetDirty(false);
    Prompter().ExpectMsgBox("Do you want to mute this crosspoint now?", platform::vbYes);
    PageClock().Advance(2000);
    Run();
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_EQ(Text(doc, "MatrixTTMute"), "True");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Store(doc).Store()->Dirty());
}

} // namespace
} // namespace mwtest
