// The bus automixer's window and its input dialog, with real key and mouse events, on real device documents
// online against the simulator: a change made in a window reaches the simulated device as its line, and what
// the device reports shows in the window and is not sent back.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "AccessoryFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "framework/CViewTemplate.h"
#include "framework/MHTMLHelp.h"
#include "models/views/FBusAutoMixerDialog.h"
#include "models/views/FDQ57xxBusAutoMixer.h"
#include "pages/routing/DQ57xxDialogLocation.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;

void SaveScreenshot(QWidget& widget, const std::string& name) {
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QPixmap picture = widget.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name)));
}

// What the grid shows in the cell (reading moves its inner grid's current cell).
std::pair<std::string, platform::OleColor> Shown(KIRVGrid& grid, int row, int col) {
    platform::FlexGrid& g = *grid.MSFlexGrid();
    g.SetRow(row);
    g.SetCol(col);
    return {g.Text(), g.CellBackColor()};
}

// A click on a lamp button's own lamp, where the user's click lands.
void ClickLamp(KIRVButton* button) {
    auto* lamp = button->findChild<platform::iSwitchLedX*>();
    QTest::mouseClick(lamp ? static_cast<QWidget*>(lamp) : button, Qt::LeftButton);
    QApplication::processEvents();
}

class BusAutoMixerView : public AccessoryFixture {
protected:
    void RegisterClasses() override {
        AccessoryFixture::RegisterClasses();
        factory->AddViewTemplate("FDQ57xxBusAutoMixer", "BusAutoMixer", "CDQ57xxBusAutoMixer", false)
            ->SetDefaultView(true);
        factory->AddViewTemplate("FBusAutoMixerDialog", "BusAutoMixer", "CDQ57xxBusAutoMixer", false);
        factory->RegisterViewClass<FDQ57xxBusAutoMixer>("FDQ57xxBusAutoMixer");
        factory->RegisterViewClass<FBusAutoMixerDialog>("FBusAutoMixerDialog");
    }
    void SetUp() override {
        AccessoryFixture::SetUp();
        previousOpener = SetHelpOpener([this](const std::filesystem::path& page) {
            help.push_back(page.filename().string());
            return true;
        });
    }
    void TearDown() override {
        SetHelpOpener(previousOpener);
        if (view) platform::Unload(*view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccessoryFixture::TearDown();
    }

    // Devices F00 "Front", F02 "Middle" and F05 "Back", online; input 3 of F02 on automixer 1, bus mixer 2.
    void Build() {
        for (const char* address : {"F00", "F02", "F05"}) docs.push_back(Make("CDQ5790", address));
        Store(docs[0]).SetControlValue("DeviceLabel", vb::Variant("Front"));
        Store(docs[1]).SetControlValue("DeviceLabel", vb::Variant("Middle"));
        Store(docs[2]).SetControlValue("DeviceLabel", vb::Variant("Back"));
        for (int d = 0; d < 3; ++d) {
            Store(docs[d]).SetControlValue("AutoMixer1Bus", vb::Integer(d + 1));
            for (int i = 1; i <= 8; ++i) {
                Store(docs[d]).SetControlValue("Input" + std::to_string(i) + "AutoMixerAssign", vb::Integer(i <= 6 ? 1 : 0));
                Store(docs[d]).SetControlValue("Input" + std::to_string(i) + "Label", vb::Variant("Mic " + std::to_string(i)));
            }
        }
        GoOnline();
        mixer = BusAutoMixer();
        ASSERT_TRUE(mixer);
        const auto watching = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
                if (name == "ViewGotFocus") focus.push_back((source == chain ? "chain:" : "other:") + vb::CStr(value));
            });
        view = dynamic_cast<FDQ57xxBusAutoMixer*>(factory->ShowView("FDQ57xxBusAutoMixer", mixer));
        ASSERT_TRUE(view);
        QApplication::processEvents();
    }

    QPoint CellPoint(int row, int col) const {
        auto* grid = view->Matrix->MSFlexGrid();
        const double tppx = platform::ScreenTwipsPerPixel().width();
        const double tppy = platform::ScreenTwipsPerPixel().height();
        (void)grid;
        return QPoint(static_cast<int>((col + 0.5) * view->Matrix->ColWidth() / tppx),
                      static_cast<int>((row + 0.5) * view->Matrix->RowHeight() / tppy));
    }
    void ClickCell(int row, int col) {
        platform::MovePointer(*view->Matrix->MSFlexGrid()->viewport(), CellPoint(row, col).x(), CellPoint(row, col).y());
        QTest::mouseClick(view->Matrix->MSFlexGrid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellPoint(row, col));
        QApplication::processEvents();
    }

    // Clicks the cell; the hook gets the dialog while it is shown.
    std::vector<std::string> OpenDialog(int row, int col, const std::function<void(FBusAutoMixerDialog&)>& act) {
        std::vector<std::string> tags;
        const platform::ScopedModalHook hook([&](platform::Form& form) {
            auto* dialog = dynamic_cast<FBusAutoMixerDialog*>(&form);
            ASSERT_TRUE(dialog);
            ++dialogs;
            tags = {dialog->MixPriorityKnob->Tag(), dialog->InputName->Tag()};
            act(*dialog);
            if (dialog->isVisible()) platform::Unload(*dialog);
        });
        ClickCell(row, col);
        return tags;
    }

    std::vector<DocumentRef> docs;
    std::shared_ptr<CDQ57xxBusAutoMixer> mixer;
    FDQ57xxBusAutoMixer* view = nullptr;
    int dialogs = 0;
    Lines focus;
    Lines help;
    HelpOpener previousOpener;
};

TEST_F(BusAutoMixerView, GridNameBoxesLegendAndCaption) {
    Build();
    EXPECT_EQ(view->Caption(), "Bus AutoMixer (" + chain->InstanceName() + ")");
    EXPECT_EQ(focus, Lines{"chain:Bus AutoMixer"});
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(view->Matrix->CellNameByMatrix(r, c), std::to_string(r) + std::to_string(c));
    EXPECT_EQ(view->InputName[2]->Text(), "Middle");
    EXPECT_EQ(view->InputName[1]->Text(), "<not attached>");
    EXPECT_EQ(view->OutputName[7]->Text(), "Input 8");
    const double px = platform::ScreenTwipsPerPixel().width();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(view->InputName[i]->Left() + view->InputName[i]->Width(), view->Matrix->Left() + px) << i;
        EXPECT_EQ(view->OutputName[i]->Top() + view->OutputName[i]->Height(), view->Matrix->Top() + px) << i;
    }
    EXPECT_EQ(view->LegendTitle[2]->Caption(), "Bus Mixer 2");
    EXPECT_EQ(view->lblLegend[2 * 2]->BackColor(), platform::RGB(0, 128, 128));
    EXPECT_EQ(view->lblLegend[2 * 2 + 1]->BackColor(), platform::RGB(0, 255, 255));
    EXPECT_EQ(Shown(*view->Matrix, 2, 2).first, "Mic 3");

    // Every caption fits its control, and the name boxes show the whole name.
    std::vector<platform::Label*> labels = view->LegendTitle;
    labels.insert(labels.end(), view->lblLegend.begin(), view->lblLegend.end());
    labels.push_back(view->Label23);
    for (auto* label : labels)
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->Caption();
    for (auto* box : view->InputName)
        EXPECT_LE(box->fontMetrics().horizontalAdvance("<not attached>") + 6, box->width());

    chain->SetInstanceName("Stage");
    EXPECT_EQ(view->Caption(), "Bus AutoMixer (Stage)");
}

TEST_F(BusAutoMixerView, ClicksOpenTheDialogOfTheirInputOnly) {
    Build();
    EXPECT_EQ(OpenDialog(0, 5, [](FBusAutoMixerDialog&) {}),
              (Lines{"Device0Input6AutoMixerPriority", "Device0Input6Label"}));
    EXPECT_EQ(dialogs, 1);
    OpenDialog(0, 7, [](FBusAutoMixerDialog&) {});
    EXPECT_EQ(dialogs, 1) << "input 8 is on no automixer";
    OpenDialog(1, 0, [](FBusAutoMixerDialog&) {});
    EXPECT_EQ(dialogs, 1) << "slot 1 has no device";
    EXPECT_EQ(OpenDialog(2, 2, [](FBusAutoMixerDialog&) {}),
              (Lines{"Device2Input3AutoMixerPriority", "Device2Input3Label"}));
    EXPECT_EQ(dialogs, 2) << "a new dialog for every click";
    EXPECT_EQ(factory->ViewCount(), 2) << "the main frame and the view: each dialog left when it closed";
}

TEST_F(BusAutoMixerView, TheDialogEditsTheInputOnTheDevice) {
    Build();
    OpenDialog(2, 2, [&](FBusAutoMixerDialog& dialog) {
        SaveScreenshot(dialog, "FBusAutoMixerDialog-Manual.png");
        for (auto* label : dialog.findChildren<platform::Label*>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->Caption();
        EXPECT_EQ(dialog.MixThreshold->Caption(), "Manual");
        EXPECT_TRUE(dialog.MixManThreshKnob->Enabled());
        EXPECT_FALSE(dialog.MixGateRatioKnob->Enabled());
        EXPECT_EQ(dialog.MixGroup->Caption(), " Mixer 1");

        // Each step of the priority knob reaches the device.
        dialog.MixPriorityKnob->setFocus();
        for (int step = 0; step < 2; ++step) QTest::keyClick(dialog.MixPriorityKnob, Qt::Key_Up);
        EXPECT_EQ(Text(docs[1], "Input3AutoMixerPriority"), "3");
        Run();
        const Lines written = Written();
        EXPECT_THAT(written, Contains("F02AMPRIOR32"));
        EXPECT_THAT(written, Contains("F02AMPRIOR33"));
        EXPECT_EQ(sim.Find("F02")->Get("AMPRIOR3"), "3");

        // Adaptive, then Manual again: the rule both ways and the threshold type on the device.
        dialog.MixThreshold->setFocus();
        dialog.MixThreshold->SetPosition(1);
        EXPECT_FALSE(dialog.MixManThreshKnob->Enabled());
        EXPECT_TRUE(dialog.MixGateRatioKnob->Enabled());
        EXPECT_EQ(Text(docs[1], "Input3AutoMixerAuto"), "True");
        SaveScreenshot(dialog, "FBusAutoMixerDialog-Adaptive.png");
        dialog.MixThreshold->SetPosition(0);
        EXPECT_TRUE(dialog.MixManThreshKnob->Enabled());
        EXPECT_EQ(Text(docs[1], "Input3AutoMixerAuto"), "False");

        // A name with Enter is written and stays selected.
        dialog.InputName->Editor().setFocus();
        QTest::keyClicks(&dialog.InputName->Editor(), "Chair");
        EXPECT_EQ(Text(docs[1], "Input3Label"), "Mic 3") << "typing writes nothing";
        QTest::keyClick(&dialog.InputName->Editor(), Qt::Key_Return);
        EXPECT_EQ(Text(docs[1], "Input3Label"), "Chair");
        EXPECT_EQ(dialog.InputName->SelLength(), 5);

        // A double click on a name of several words selects all of it, not the word under the pointer.
        dialog.InputName->SetText("Lectern Mic Left");
        dialog.InputName->SetSelStart(0);
        QLineEdit& line = static_cast<QLineEdit&>(dialog.InputName->Editor());
        // Inside the frame and the line's margin of two pixels, on the "i" of "Mic".
        const QPoint onMic(4 + line.fontMetrics().horizontalAdvance("Lectern M"), line.height() / 2);
        QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier, onMic);
        EXPECT_EQ(dialog.InputName->SelStart(), 0);
        EXPECT_EQ(dialog.InputName->SelLength(), 16) << line.selectedText().toStdString();
        dialog.InputName->SetText("Chair");

        // The device's own report shows and is not sent back.
        Run();
        Written();
        Store(docs[1]).SetDeviceValue("Input3AutoMixerGateLevel", vb::Variant(true));
        EXPECT_TRUE(dialog.MicGateLight->Value());
        Run();
        EXPECT_EQ(Written(), Lines{});

        // F1 opens the help and leaves the dialog open.
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_EQ(help, Lines{"contents.html"});
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    });

    // Esc: a typed name is not written.
    OpenDialog(2, 2, [&](FBusAutoMixerDialog& dialog) {
        EXPECT_EQ(dialog.InputName->Text(), "Chair");
        dialog.InputName->Editor().setFocus();
        QTest::keyClicks(&dialog.InputName->Editor(), "X");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Text(docs[1], "Input3Label"), "Chair");
}

TEST_F(BusAutoMixerView, SafetyMuteAndGatingDisplayForTheWholeChain) {
    Build();
    ClickLamp(view->GlobalMute);
    EXPECT_EQ(Text(mixer, "GlobalMute"), "True");
    Run();
    Lines written = Written();
    for (const char* line : {"F00GMUTEO1", "F02GMUTEO1", "F05GMUTEO1"}) EXPECT_THAT(written, Contains(line));
    ClickLamp(view->GlobalMute);
    Run();
    written = Written();
    for (const char* line : {"F00GMUTEO0", "F02GMUTEO0", "F05GMUTEO0"}) EXPECT_THAT(written, Contains(line));

    EXPECT_TRUE(view->Levels->Enabled());
    ClickLamp(view->Levels);
    Run();
    written = Written();
    for (const char* line : {"F00GATEEN1", "F02GATEEN1", "F05GATEEN1"}) EXPECT_THAT(written, Contains(line));
    // The simulator's gates light the cells.
    Store(docs[1]).SetDeviceValue("Input3AutoMixerGateLevel", vb::Variant(false));
    EXPECT_EQ(Shown(*view->Matrix, 2, 2).second, platform::RGB(0, 128, 128));
    Store(docs[1]).SetDeviceValue("Input3AutoMixerGateLevel", vb::Variant(true));
    EXPECT_EQ(Shown(*view->Matrix, 2, 2).second, platform::RGB(0, 255, 255));
    SaveScreenshot(*view, "FDQ57xxBusAutoMixer.png");
    // As it stands: the name boxes lie one pixel over the grid's edge, which any pair may share.
    EXPECT_EQ(WindowLayoutProblems(*view, "FDQ57xxBusAutoMixer"), std::vector<std::string>{});

    chain->SetControlValue("Online", vb::Variant(false));
    EXPECT_FALSE(view->Levels->Enabled());
}

TEST_F(BusAutoMixerView, ANameTypedWithEnterReachesTheDevice) {
    Build();
    auto* box = view->InputName[5];
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->SelLength(), 4) << "the whole name selected";
    QTest::keyClicks(box, "Rear");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Text(docs[2], "DeviceLabel"), "Rear");
    EXPECT_EQ(box->SelLength(), 4);
    Run();
    EXPECT_THAT(Written(), Contains("F05LABELD,Rear"));
}

TEST_F(BusAutoMixerView, TheDialogIsPlacedBesideThePointerAndNeverOffTheTopLeft) {
    Build();
    // The pointer near the screen's top left corner: the right edge at the pointer, the middle at its height,
    // would put the dialog off the screen.
    QWidget corner;
    corner.setGeometry(0, 0, 40, 40);
    corner.show();
    const QPoint at = platform::MovePointer(corner, 3, 3);
    FBusAutoMixerDialog dialog;
    SetDialogLocation(dialog);
    EXPECT_LT(at.x() * platform::ScreenTwipsPerPixel().width(), dialog.Width());
    EXPECT_EQ(dialog.Left(), 0);
    EXPECT_EQ(dialog.Top(), 0);
    {
        // It opens there, not centred on its owner as a dialog without a place would.
        QWidget owner;
        owner.setGeometry(300, 300, 200, 200);
        owner.show();
        FBusAutoMixerDialog shown;
        SetDialogLocation(shown);
        shown.platform::Form::Show(platform::vbModeless, &owner);
        EXPECT_EQ(shown.frameGeometry().topLeft(), QPoint(0, 0));
    }
    // Further in, its right edge is at the pointer.
    const QPoint inside = platform::MovePointer(corner, 30, 30);
    corner.setGeometry(400, 400, 40, 40);
    const QPoint far = platform::MovePointer(corner, 30, 30);
    SetDialogLocation(dialog);
    EXPECT_EQ(dialog.Left(), far.x() * platform::ScreenTwipsPerPixel().width() - dialog.Width());
    (void)inside;
}

} // namespace
} // namespace mwtest
