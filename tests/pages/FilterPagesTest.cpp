// The Input Filters and Output Filters pages on the model documents, online against the simulator: the
// channels and copy buttons of each model, an edit reaching the device as its line, a device reply moving a
// band's controls and redrawing it without sending anything back, the slope limit, the copy, the response
// graphs and the user modes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVSwitchSlider.h"
#include "framework/CDataSource.h"
#include "framework/CSignal.h"
#include "framework/CViewTemplate.h"
#include "pages/FDQ57xxFilterOutput.h"
#include "pages/FDQ57xxFilters.h"
#include "platform/chart/ResponseChart.h"
#include "platform/instruments/iKnobX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

// Drives the filter pages with mouse and keyboard events and checks three places: the controls,
// the texts held by the document, and the command lines recorded by the bridge. The fixture opens
// a model's property page, and Filters then switches it to the input or output page. Reading the
// record empties it, so a test runs the pending traffic and discards it with Run and Sent before
// the action it measures, then calls both again to collect the result. Layout and drawing wait for
// the event loop, which is why input is followed by processEvents.
class FilterPagesTest : public PageFixture {
protected:
    // Drops the first character of the class name and of the address to name the node: CDQ5790
    // with F03 gives DQ5790:03. The lines sent while opening are taken and thrown away, so the
    // caller starts with an empty record.
    FDQ57xxPropertyPage* Open(const std::string& className, devsim::Model model, const std::string& address) {
        doc = AddDevice(className, model, address);
        FDQ57xxPropertyPage* page = ClickNode(className.substr(1) + ":" + address.substr(1));
        Run();
        bridge->TakeSent();
        return page;
    }
    // The small models on the test document with the model's own settings table.
    FDQ57xxPropertyPage* OpenSmall(DQ57xxModel model) {
        const std::string className = std::string("C") + DQ57xxModelName(model);
        // The templates are added only when the factory lacks them, so a model can be opened again
        // on the same factory.
        if (!factory->DocumentTemplates().Contains(className)) {
            factory->AddDocumentTemplate(DQ57xxModelName(model), className);
            auto view =
                factory->AddViewTemplate("FDQ57xxPropertyPage", DQ57xxModelName(model), className, false);
            view->SetDefaultView(true);
        }
        auto test =
            std::make_shared<TestModelDocument>(FixtureOf(model), TestModelDocument::ModelSettingsTable);
        // The document is created directly on the chain, with no AddDevice and no node click, so
        // the page is fetched through ShowView. A view of another type gives null, which the
        // caller has to check.
        test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
        doc = test;
        return dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    }
    // Both pages share one type, so the flag only selects the name to show. The cast yields null
    // for any other view; callers assert the pointer before using it.
    static DQ57xxFilterPage* Filters(FDQ57xxPropertyPage* page, bool output = false) {
        page->Show(output ? "Output Filters" : "Input Filters");
        QApplication::processEvents();
        return dynamic_cast<DQ57xxFilterPage*>(page->View());
    }
    static void SavePage(QWidget& form, const std::string& name) {
        form.resize(form.size());
        // The charts lay their axes out on the event loop's next turn.
        QApplication::processEvents();
        SaveScreenshot(form, name);
    }
    // Hands over the lines recorded since the last call and leaves none behind, so a call whose
    // result is ignored is a reset.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    // Types into a knob's edit box and confirms: the user's final event of the knob.
    static void TypeInto(KIRVKnob* knob, const std::string& text) {
        knob->Edit()->SetFocus();
        // Without this the typed characters would join the value already shown.
        knob->Edit()->SetText("");
        QTest::keyClicks(&knob->Edit()->Editor(), QString::fromStdString(text));
        QTest::keyClick(&knob->Edit()->Editor(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void ClickButton(KIRVButton* b) { Click(b->cmdButton()); }
    // Clicks the switch at the position of that caption.
    static void ChooseCaption(KIRVSwitchSlider* s, const std::string& caption) {
        // Finds the position by caption, then looks for a pixel row belonging to it. This relies
        // on the slider's own mapping from rows to positions, so the test needs no knowledge of
        // the layout.
        platform::iSwitchSliderX* slider = s->Slider();
        int position = -1;
        // The search does not stop at a match: if two positions had the same caption, the last
        // would be chosen.
        for (int i = 0; i < slider->PositionCount(); ++i)
            if (slider->PositionLabel(i) == caption) position = i;
        // A fatal assertion leaves only this helper. The calling test goes on with its next
        // statement, so a wrong caption can bring further failures after this one.
        ASSERT_GE(position, 0) << caption;
        for (int y = 0; y < slider->height(); ++y)
            if (slider->PositionAt(y) == position) {
                // y is the first row that belongs to the position; two pixels further down keeps
                // the click off its edge.
                QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y + 2));
                QApplication::processEvents();
                return;
            }
        FAIL() << "no place for " << caption;
    }
    // Drags a knob up until it shows the value; releases it when asked.
    static void DragKnob(KIRVKnob* knob, double target, bool release) {
        QWidget* surface = knob->Knob();
        const QPoint start(surface->width() / 2, surface->height() / 2);
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        // A move during a drag names no button as its cause but reports the left one as held.
        // sendEvent delivers it at once, so Value is already up to date when the loop below tests
        // it.
        auto move = [surface](QPoint at) {
            QMouseEvent ev(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
            QApplication::sendEvent(surface, &ev);
        };
        // Out of the edit box's band first, where the drag begins.
        QPoint at(start.x(), -5);
        move(at);
        // Climbs one pixel at a time and stops at the first value not below the target, so it can
        // only raise a knob. After 400 steps it gives up without a failure; the caller has to
        // check the value reached.
        for (int i = 0; i < 400 && knob->Value() < target; ++i) {
            at.ry() -= 1;
            move(at);
        }
        // Without the release the button stays down and the drag is unfinished; the caller must
        // then send the release itself.
        if (release) QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // The document of the page opened last. Open and OpenSmall replace it, so inside a loop over
    // models it belongs to the current one.
    DocumentRef doc;
};

// Keeps the order of the buttons, so comparing the result checks their sequence as well as their
// captions.
std::vector<std::string> FilterCaptions(const std::vector<platform::iSwitchLedX*>& buttons) {
    std::vector<std::string> out;
    for (auto* b : buttons)
        out.push_back(b->Caption());
    return out;
}

TEST_F(FilterPagesTest, ChannelsCopiesAndChooserWidthsOfTheLargeModels) {
    const struct {
        std::string ClassName;
        devsim::Model Model;
        std::string Address;
        std::vector<std::string> In, Out;
        std::string InMicCopy, OutMicCopy, LineCopyEnd;
        // The widths in these rows follow the number of choosers, 300 for each plus 180: twelve
        // give 3780, nine give 2880 and ten give 3180. A row with another number of channels needs
        // its width changed too.
        double InFrame, OutFrame;
    } cases[] = {
        {"CDQ5790",
         devsim::Model::DQ5790,
         "F03",
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"},
         "1 Filters To 1-8",
         "1 Filters To 1-8",
         "A Filters To A-D",
         3780,
         3780},
        {"CDQ5746",
         devsim::Model::DQ5746,
         "B03",
         {"1", "2", "3", "4", "A", "B", "C", "D", "T"},
         {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"},
         "1 Filters To 1-4",
         "1 Filters To 1-4",
         "A Filters To A-D",
         2880,
         3180},
        {"CDQ5746e",
         devsim::Model::DQ5746e,
         "H03",
         {"1", "2", "3", "4", "A", "B", "C", "D", "T"},
         {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"},
         "1 Filters To 1-4",
         "1 Filters To 1-4",
         "A Filters To A-D",
         2880,
         3180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        FDQ57xxPropertyPage* page = Open(c.ClassName, c.Model, c.Address);
        ASSERT_TRUE(page);
        for (bool output : {false, true}) {
            DQ57xxFilterPage* p = Filters(page, output);
            ASSERT_TRUE(p);
            const std::string word = output ? "Copy Output " : "Copy Input ";
            EXPECT_EQ(FilterCaptions(p->FilterInputChoose), output ? c.Out : c.In);
            // There is one bypass button for each channel, so the two lists must stay equally
            // long.
            EXPECT_EQ(p->FiltersBypass.size(), p->FilterInputChoose.size());
            EXPECT_EQ(p->MicFilterCopy->Caption(), word + (output ? c.OutMicCopy : c.InMicCopy));
            EXPECT_EQ(p->LineFilterCopy->Caption(), word + c.LineCopyEnd);
            EXPECT_EQ(p->ChooserFrame->Width(), output ? c.OutFrame : c.InFrame);
            EXPECT_EQ(p->FilterBypassFrame->Width(), p->ChooserFrame->Width());
            EXPECT_EQ(p->ChooserFrame->Left(), 1660);
            // The copy button moves with the frame's width, 200 beyond its right edge: 1660 + 3780
            // + 200 = 5640 for twelve channels, 4740 for nine.
            EXPECT_EQ(p->MicFilterCopy->Left(), 1660 + p->ChooserFrame->Width() + 200);
            EXPECT_EQ(p->FilterInputChoose[1]->Left(), p->FilterInputChoose[0]->Left() + 300);
            // The name in quotes is read from the document, so the check holds whatever label the
            // model starts with.
            EXPECT_EQ(p->Heading->Caption(),
                      std::string(output ? "Output" : "Input") + " 1 (\"" +
                          Text(doc, std::string(output ? "Output" : "Input") + "1Label") + "\") Filters:");
            SavePage(*p,
                     "page-" + c.ClassName.substr(1) + (output ? "-OutputFilters.png" : "-InputFilters.png"));
        }
        // Closes this model's page and gives queued events a turn before the next model is opened.
        page->Destroy();
        QApplication::processEvents();
    }
}

TEST_F(FilterPagesTest, TheSmallModelsHideTheCopiesTheyCannotMake) {
    const struct {
        DQ57xxModel Model;
        std::vector<std::string> In, Out;
        bool LineCopy;
        // Here the widths do not follow the number of choosers: four, three and one channel all
        // have 1725 on the input page and 1860 on the output page.
        double InFrame, OutFrame;
    } cases[] = {
        {DQ57xxModel::DQ5713, {"1", "A", "B", "T"}, {"1", "A", "B", "T"}, true, 1725, 1860},
        {DQ57xxModel::DQ5712, {"1", "A", "B"}, {"1", "A", "B"}, true, 1725, 1860},
        {DQ57xxModel::DQ5705, {"T"}, {"T"}, false, 1725, 1860},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DQ57xxModelName(c.Model));
        FDQ57xxPropertyPage* page = OpenSmall(c.Model);
        ASSERT_TRUE(page);
        for (bool output : {false, true}) {
            DQ57xxFilterPage* p = Filters(page, output);
            ASSERT_TRUE(p);
            EXPECT_EQ(FilterCaptions(p->FilterInputChoose), output ? c.Out : c.In);
            // These models have at most one numbered channel, which leaves no target for this
            // copy. The line copy needs both A and B, so it is missing where only T exists.
            EXPECT_FALSE(p->MicFilterCopy->Visible());
            EXPECT_EQ(p->LineFilterCopy->Visible(), c.LineCopy);
            if (c.LineCopy) {
                EXPECT_EQ(p->LineFilterCopy->Caption(),
                          std::string(output ? "Copy Output" : "Copy Input") + " A Filters To A-B");
            }
            EXPECT_EQ(p->ChooserFrame->Width(), output ? c.OutFrame : c.InFrame);
            SavePage(*p, std::string("page-") + DQ57xxModelName(c.Model) +
                             (output ? "-OutputFilters.png" : "-InputFilters.png"));
        }
        page->Destroy();
        QApplication::processEvents();
    }
}

TEST_F(FilterPagesTest, AnEditReachesTheDeviceAndAReplyRedrawsTheBandWithoutAnEcho) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    // The button list counts from 0 and channels from 1, so index 1 selects channel 2.
    Click(p->FilterInputChoose[1]);
    EXPECT_EQ(p->CurrentChannel(), 2);
    EXPECT_TRUE(p->FilterInputChoose[1]->Active());
    EXPECT_FALSE(p->FilterInputChoose[0]->Active());
    // A click on the lit chooser leaves it lit.
    Click(p->FilterInputChoose[1]);
    EXPECT_TRUE(p->FilterInputChoose[1]->Active());
    Run();
    Sent();

    // Bands count from 0 as well: index 3 is the filter called 4 in attribute names and command
    // lines.
    auto& band = p->Bands[3];
    EXPECT_EQ(band.FilterGainKnob->Tag(), "Input2Filter4Gain");
    TypeInto(band.FilterGainKnob, "-6");
    Run();
    const auto sent = Sent();
    // The line carries the address, the command, then channel 2, band 4 and the new value. It is
    // searched for among the lines sent, so other traffic in the same run does not matter.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03PEQIG2,4,-6"), sent.end())
        << testing::PrintToString(sent);
    EXPECT_EQ(Text(doc, "Input2Filter4Gain"), "-6");
    // The narrow band's dip near 1000 Hz.
    EXPECT_LT(p->Response().BandMagnitude(3, 151), -4);

    // The device makes band 4 a low shelf at +9 dB: the knobs follow, the band shows its slope knob up to
    // 10.8, its graph holds the new response, and nothing goes back.
    simDevice->Set("PEQIT2,4,", "2");
    simDevice->Set("PEQIG2,4,", "9");
    // The values were changed in the simulator and are now asked for, so they arrive as replies
    // and not as edits by the user.
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Input2Filter4Type", false);
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Input2Filter4Gain", false);
    Run();
    QApplication::processEvents();
    EXPECT_EQ(band.FilterType->Caption(), "Low Shelf");
    EXPECT_EQ(band.FilterGainKnob->Value(), 9);
    EXPECT_TRUE(band.SlopeFrame->Visible());
    EXPECT_FALSE(band.BandwidthFrame->Visible());
    EXPECT_DOUBLE_EQ(band.FilterSlopeKnob->Max(), 1.2 * 9);
    // Point 0 is the low end of the grid, where a low shelf has its full gain.
    EXPECT_NEAR(p->Response().BandMagnitude(3, 0), 9, 0.1);
    // Chart points count from 1 and response points from 0, so chart point 1 belongs to response
    // point 0.
    EXPECT_NEAR(band.GraphCurrent->Y(1, 1), p->Response().BandMagnitude(3, 0), 1e-12);
    EXPECT_EQ(Sent().size(), 2u); // the two queries alone
}

TEST_F(FilterPagesTest, TheSlopeLimitFollowsTheReleasedGainAndARebindWritesNothing) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    // Channel 1 band 1 an L-R high filter at 24 dB/oct, channel 2 band 1 a parametric band at 0 dB.
    Store(doc).SetDeviceValue("Input1Filter1Type", vb::Variant(std::int16_t(7)));
    Store(doc).SetDeviceValue("Input1Filter1Slope", vb::Variant(24.0));
    Store(doc).SetDeviceValue("Input1Filter1Gain", vb::Variant(0.0));
    // The page is shown after the values are stored, so its first binding already meets the L-R
    // band.
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    auto& band = p->Bands[0];
    EXPECT_EQ(vb::CStr(band.FilterSlopeSwitch->Value()), "24");
    EXPECT_TRUE(band.FilterSlopeSwitch->Visible());
    Run();
    Sent();
    // Going to channel 2 and back binds the same controls to other attributes twice. At 0 dB the
    // slope knob allows no more than 1, so if binding counted as an edit, the stored 24 would be
    // lost to the clamped value.
    Click(p->FilterInputChoose[1]);
    Click(p->FilterInputChoose[0]);
    Run();
    EXPECT_EQ(Text(doc, "Input1Filter1Slope"), "24");
    EXPECT_EQ(Text(doc, "Input2Filter1Slope"), "1");
    EXPECT_TRUE(Sent().empty());
    // The limit never drops below the least slope.
    EXPECT_EQ(band.FilterSlopeKnob->Max(), 1);

    // A low shelf at -10 dB: the slope reaches 12; turning the gain to 15 keeps 12 until the release.
    Click(p->FilterInputChoose[1]);
    ChooseCaption(band.FilterType, "Low Shelf");
    EXPECT_EQ(Text(doc, "Input2Filter1Type"), "2");
    TypeInto(band.FilterGainKnob, "-10");
    // The limit is 1.2 times the size of the gain without its sign: 1.2 x 10 = 12.
    EXPECT_DOUBLE_EQ(band.FilterSlopeKnob->Max(), 12);
    DragKnob(band.FilterGainKnob, 15, false);
    EXPECT_EQ(band.FilterGainKnob->Value(), 15);
    // The gain itself is written while the knob is still being dragged; only the slope limit waits
    // for the release.
    EXPECT_EQ(Text(doc, "Input2Filter1Gain"), "15");
    EXPECT_DOUBLE_EQ(band.FilterSlopeKnob->Max(), 12);
    // DragKnob left the button down. This release ends the drag and moves the limit to 1.2 x 15 =
    // 18.
    QTest::mouseRelease(band.FilterGainKnob->Knob(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(band.FilterSlopeKnob->Max(), 18);

    // A lower gain clamps the slope shown, which the band commits once.
    TypeInto(band.FilterSlopeKnob, "14");
    Run();
    Sent();
    TypeInto(band.FilterGainKnob, "5");
    Run();
    // At 5 dB the limit is 1.2 x 5 = 6, so the 14 typed before no longer fits. The clamped value
    // has to reach the document and the device too, or they would disagree with the knob.
    EXPECT_EQ(band.FilterSlopeKnob->Value(), 6);
    EXPECT_EQ(Text(doc, "Input2Filter1Slope"), "6");
    EXPECT_EQ(simDevice->Get("PEQIS2,1,"), "6");

    // Channel 1's L-R band at 24 made a low shelf at 0 dB by the user: its slope becomes the 1 it shows.
    Click(p->FilterInputChoose[0]);
    Run();
    Sent();
    // The gain is 0 dB, so the limit is the least slope, 1, and 24 cannot stay. Unlike the
    // rebinding above, this change comes from the user and is therefore written.
    ChooseCaption(band.FilterType, "Low Shelf");
    Run();
    EXPECT_EQ(band.FilterSlopeKnob->Value(), 1);
    EXPECT_EQ(Text(doc, "Input1Filter1Slope"), "1");
    EXPECT_EQ(simDevice->Get("PEQIS1,1,"), "1");

    // Half a decibel of gain still leaves the least slope reachable.
    TypeInto(band.FilterGainKnob, "0.5");
    // 1.2 x 0.5 is 0.6, which is below the least slope, so the limit stays at 1.
    EXPECT_EQ(band.FilterSlopeKnob->Max(), 1);
}

TEST_F(FilterPagesTest, TheBandLayoutOfEachType) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    Run();
    Sent();
    auto& b = p->Bands[2];
    const struct {
        std::string Value;
        // SlopeKnob and SlopeSwitch are compared only in rows where Slope is true; inside a hidden
        // frame neither can be seen.
        bool Gain, Slope, SlopeKnob, SlopeSwitch, Cutoff, Bandwidth;
    } cases[] = {
        {"1", true, false, true, false, true, true},
        {"2", true, true, true, false, true, false},
        {"3", true, true, true, false, true, false},
        {"4", false, false, true, false, true, false},
        {"5", false, false, true, false, true, false},
        {"6", false, true, false, true, true, false},
        {"7", false, true, false, true, true, false},
        // No caption: the switch stands at no position, the frames stay as they were, the band is flat.
        {"0", false, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // The counter runs on from row to row, so each row is measured from its own start.
        const int repaints = b.GraphCurrent->RepaintCount();
        Store(doc).SetDeviceValue("Input1Filter3Type", vb::Variant(c.Value));
        Store(doc).SetDeviceValue("Input1Filter3Gain", vb::Variant(c.Value == "1" ? 6.0 : 5.0));
        QApplication::processEvents();
        // Two changes of the band in one turn: one layout, one drawing.
        EXPECT_EQ(b.GraphCurrent->RepaintCount(), repaints + 1);
        EXPECT_EQ(vb::CStr(b.FilterType->Value()), c.Value);
        EXPECT_EQ(b.GainFrame->Visible(), c.Gain);
        EXPECT_EQ(b.SlopeFrame->Visible(), c.Slope);
        if (c.Slope) {
            EXPECT_EQ(b.FilterSlopeKnob->Visible(), c.SlopeKnob);
            EXPECT_EQ(b.FilterSlopeSwitch->Visible(), c.SlopeSwitch);
        }
        EXPECT_EQ(b.CutoffFrame->Visible(), c.Cutoff);
        EXPECT_EQ(b.BandwidthFrame->Visible(), c.Bandwidth);
    }
    // The last row is still in force here: type 0 with a gain of 5 stored, and yet a response of
    // zero at every point.
    EXPECT_EQ(b.FilterType->Caption(), "");
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(p->Response().BandMagnitude(2, i), 0);
    // The values were stored as coming from the device, so following them must not send a line
    // back.
    Run();
    const auto sent = Sent();
    EXPECT_TRUE(sent.empty()) << testing::PrintToString(sent);
}

TEST_F(FilterPagesTest, CopyAndBypassSendTheirCommands) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    // A suffix and its value share an index, so the two arrays must be changed together. Their
    // order is also the order in which the copy is expected to write.
    const char* suffixes[] = {"Type", "Gain", "Slope", "Freq", "Bandwidth", "Enable"};
    const vb::Variant values[] = {vb::Variant(std::int16_t(2)), vb::Variant(3.0),  vb::Variant(2.0),
                                  vb::Variant(500.0),           vb::Variant(10.0), vb::Variant(true)};
    Store(doc).SetDeviceValue("Input1FiltersEnable", vb::Variant(true));
    for (int n = 1; n <= 5; ++n)
        for (int s = 0; s < 6; ++s)
            Store(doc).SetDeviceValue("Input1Filter" + std::to_string(n) + suffixes[s], values[s]);
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    // Shows channel 5, one of the copy's targets, so that the visible bands must change when the
    // copy is made.
    Click(p->FilterInputChoose[4]);
    Run();
    Sent();
    std::vector<std::string> written;
    auto source = Store(doc).Store();
    const auto connection =
        source->ParameterChanged.Connect([&written](const std::string& name, const std::string&,
                                                    const vb::Variant&, const CDataSource::AttributeRef&) {
            // Leaves out the bypass attributes and everything unrelated to filters, so the count
            // below covers the copied settings alone.
            if (name.find("Filter") != std::string::npos && name.find("Bypass") == std::string::npos)
                written.push_back(name);
        });
    QTest::mouseClick(p->MicFilterCopy, Qt::LeftButton);
    QApplication::processEvents();
    // The handler writes into a local vector. Disconnecting here also keeps the bypass changes
    // made later out of the comparison.
    source->ParameterChanged.Disconnect(connection);
    // Seven target channels, each with one enable for the channel and five bands of six settings:
    // 7 x (1 + 5 x 6) = 217.
    ASSERT_EQ(written.size(), 217u);
    std::vector<std::string> expected;
    // The copy goes channel by channel, starting at 2 because 1 is the source, and writes the
    // channel's enable before its bands.
    for (int t = 2; t <= 8; ++t) {
        const std::string ch = "Input" + std::to_string(t);
        expected.push_back(ch + "FiltersEnable");
        for (int n = 1; n <= 5; ++n)
            for (const char* s : suffixes)
                expected.push_back(ch + "Filter" + std::to_string(n) + s);
    }
    EXPECT_EQ(written, expected);
    // The shown channel 5 follows: its band 1 is a low shelf now, with its slope knob.
    EXPECT_EQ(p->CurrentChannel(), 5);
    EXPECT_EQ(p->Bands[0].FilterType->Caption(), "Low Shelf");
    EXPECT_TRUE(p->Bands[0].SlopeFrame->Visible());
    Run();
    auto sent = Sent();
    // Channel 8, band 5 is the last band of the last target, so its line shows that the copy got
    // to the end.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03PEQIG8,5,3"), sent.end());
    EXPECT_EQ(simDevice->Get("PEQIF8,5,"), "500");

    // Bypass channel 3: its filters go off on the device.
    ASSERT_EQ(Text(doc, "Input3FiltersEnable"), "True");
    // Index 2 is channel 3. The copy has just set its enable to True, so the False that follows is
    // the work of the bypass.
    ClickButton(p->FiltersBypass[2]);
    Run();
    EXPECT_EQ(Text(doc, "Input3FiltersBypass"), "True");
    EXPECT_EQ(Text(doc, "Input3FiltersEnable"), "False");
    sent = Sent();
    EXPECT_FALSE(sent.empty());
    EXPECT_EQ(simDevice->Get("PEQIX3"), "0") << testing::PrintToString(sent);
}

TEST_F(FilterPagesTest, TheLineCopyLeavesTheTelephoneAndOLOutputsAlone) {
    FDQ57xxPropertyPage* page = Open("CDQ5746", devsim::Model::DQ5746, "B03");
    // Only output A is given -7, so finding it under another output means that it was copied
    // there.
    Store(doc).SetDeviceValue("OutputAFilter2Gain", vb::Variant(-7.0));
    Store(doc).SetDeviceValue("OutputAFiltersEnable", vb::Variant(true));
    DQ57xxFilterPage* p = Filters(page, true);
    ASSERT_TRUE(p);
    Run();
    Sent();
    std::vector<std::string> written;
    auto source = Store(doc).Store();
    const auto connection = source->ParameterChanged.Connect(
        [&written](const std::string& name, const std::string&, const vb::Variant&,
                   const CDataSource::AttributeRef&) { written.push_back(name); });
    QTest::mouseClick(p->LineFilterCopy, Qt::LeftButton);
    QApplication::processEvents();
    source->ParameterChanged.Disconnect(connection);
    for (const std::string& name : written) {
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // test for a prefix.
        EXPECT_EQ(name.rfind("OutputT", 0), std::string::npos) << name;
        EXPECT_EQ(name.rfind("OutputL", 0), std::string::npos) << name;
    }
    for (const char* t : {"B", "C", "D"})
        EXPECT_EQ(Text(doc, std::string("Output") + t + "Filter2Gain"), "-7");
    EXPECT_EQ(Text(doc, "OutputTFilter2Gain"), "0");
    Run();
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "B03PEQOGD,2,-7"), sent.end())
        << testing::PrintToString(sent);
}

TEST_F(FilterPagesTest, ChoosingChannelBRebindsTheBandsAndTheHeading) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    Store(doc).SetDeviceValue("InputBLabel", vb::Variant(std::string("Lectern")));
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    // The eight numbered channels take indexes 0 to 7 and A takes 8, so index 9 is B, the tenth
    // channel.
    Click(p->FilterInputChoose[9]);
    EXPECT_EQ(p->CurrentChannel(), 10);
    // The band controls are shared by all channels; choosing another one changes the attribute
    // they are tagged with.
    EXPECT_EQ(p->FiltersEnable->Tag(), "InputBFiltersEnable");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(p->Bands[k].FilterCutKnob->Tag(), "InputBFilter" + std::to_string(k + 1) + "Freq");
    EXPECT_EQ(p->Heading->Caption(), "Input B (\"Lectern\") Filters:");
    EXPECT_EQ(p->FiltersBypass.size(), 12u);
    // The bypass buttons are not rebound: each keeps its own channel whichever one is shown.
    EXPECT_EQ(p->FiltersBypass[0]->Tag(), "Input1FiltersBypass");
    EXPECT_EQ(p->FilterInputChoose[9]->ToolTipText(), "Lectern");
    // A band that shows its graphs stays wide.
    ClickButton(p->Bands[1].ShowGraph);
    Click(p->FilterInputChoose[0]);
    // Rebinding to another channel must not fold an open graph, while band 1 keeps its narrow
    // width and its place at the left.
    EXPECT_EQ(p->Bands[1].filterinputframes->Width(), 6228);
    EXPECT_EQ(p->Bands[0].filterinputframes->Width(), 1515);
    EXPECT_EQ(p->Bands[0].filterinputframes->Left(), 0);
}

TEST_F(FilterPagesTest, TheGraphs) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    for (int n = 1; n <= 5; ++n)
        Store(doc).SetDeviceValue("Input1Filter" + std::to_string(n) + "Enable",
                                  vb::Variant(n == 1 || n == 3));
    Store(doc).SetDeviceValue("Input1Filter1Gain", vb::Variant(6.0));
    Store(doc).SetDeviceValue("Input1Filter3Gain", vb::Variant(-4.0));
    Store(doc).SetDeviceValue("Input1Filter3Freq", vb::Variant(4000.0));
    // Filter 2 is disabled but has a gain of 9, so adding it to the combined curve by mistake
    // would show clearly.
    Store(doc).SetDeviceValue("Input1Filter2Gain", vb::Variant(9.0));
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    Run();
    Sent();
    for (auto& b : p->Bands) {
        EXPECT_EQ(b.filterinputframes->Width(), 1515);
        EXPECT_FALSE(b.GraphType->Visible());
        EXPECT_FALSE(b.GraphCombine->Visible());
    }
    // The name counts from zero: this is filter 3, one of the two enabled.
    auto& b2 = p->Bands[2];
    const double left3 = p->Bands[3].filterinputframes->Left(), left4 = p->Bands[4].filterinputframes->Left();
    const int combinedBefore = b2.GraphCombined->RepaintCount(), phaseBefore = b2.GraphPhase->RepaintCount();
    ClickButton(b2.ShowGraph);
    EXPECT_EQ(b2.filterinputframes->Width(), 6228);
    // The bands to the right move by exactly what this one gains in width: 6228 - 1515 = 4713.
    EXPECT_EQ(p->Bands[3].filterinputframes->Left(), left3 + 4713);
    EXPECT_EQ(p->Bands[4].filterinputframes->Left(), left4 + 4713);
    EXPECT_TRUE(b2.GraphType->Visible());
    EXPECT_TRUE(b2.GraphCombine->Visible());
    // One drawing, one repaint of each chart.
    EXPECT_EQ(b2.GraphCombined->RepaintCount(), combinedBefore + 1);
    EXPECT_EQ(b2.GraphPhase->RepaintCount(), phaseBefore + 1);
    // The combined magnitude: bands 1 and 3 enabled, band 2 not.
    for (int i = 1; i <= 256; ++i)
        ASSERT_NEAR(b2.GraphCombined->Y(1, i),
                    p->Response().BandMagnitude(0, i - 1) + p->Response().BandMagnitude(2, i - 1), 1e-12);
    EXPECT_NEAR(b2.GraphCombined->X(1, 1), 20, 1e-9);
    // The horizontal axis is the frequency of the grid: point 256 lies 255 steps of 3/266 of a
    // decade above 20 Hz.
    EXPECT_NEAR(b2.GraphCombined->X(1, 256), 15030.376, 0.001);
    SavePage(*p, "page-DQ5790-InputFilters-Phase-Single.png");

    ChooseCaption(b2.GraphCombine, "Combine");
    // The summed phase is wrapped into -pi .. pi.
    for (int i = 1; i <= 256; ++i) {
        double sum = p->Response().BandPhase(0, i - 1) + p->Response().BandPhase(2, i - 1);
        // Turns are taken off until the sum lies in range: a sum of 4 becomes 4 - 6.2831853 =
        // -2.2831853. The rounded constants matter, as the comparison below allows only 1e-12.
        while (sum > 3.14159265)
            sum -= 6.2831853;
        while (sum < -3.14159265)
            sum += 6.2831853;
        ASSERT_NEAR(b2.GraphPhase->Y(1, i), sum, 1e-12) << i;
    }
    SavePage(*p, "page-DQ5790-InputFilters-Phase-Combine.png");

    ChooseCaption(b2.GraphType, "Group Delay");
    // The switch still stands at Combine from the phase check, and it must go back before the
    // chart can be compared with this band's own delay.
    ChooseCaption(b2.GraphCombine, "Single");
    EXPECT_EQ(b2.GraphPhase->AxisTitle("Y"), "Samples");
    EXPECT_EQ(b2.GraphPhase->AxisMin("Y"), 0);
    EXPECT_EQ(b2.GraphPhase->AxisMax("Y"), 100);
    EXPECT_EQ(b2.GraphPhaseLabel->Caption(), "Group Delay Response");
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(b2.GraphPhase->Y(1, i), p->Response().BandGroupDelay(2, i - 1));
    SavePage(*p, "page-DQ5790-InputFilters-GroupDelay-Single.png");
    ChooseCaption(b2.GraphCombine, "Combine");
    SavePage(*p, "page-DQ5790-InputFilters-GroupDelay-Combine.png");

    // No band enabled: 0 dB everywhere.
    Store(doc).SetDeviceValue("Input1Filter1Enable", vb::Variant(false));
    Store(doc).SetDeviceValue("Input1Filter3Enable", vb::Variant(false));
    QApplication::processEvents();
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(b2.GraphCombined->Y(1, i), 0);

    // Band 4's graph switches band 2's off.
    ClickButton(p->Bands[4].ShowGraph);
    EXPECT_FALSE(b2.ShowGraph->Value());
    EXPECT_EQ(b2.filterinputframes->Width(), 1515);
    EXPECT_FALSE(b2.GraphType->Visible());
    EXPECT_EQ(p->Bands[4].filterinputframes->Width(), 6228);
    // Since the record was emptied at the start, opening graphs, changing their kind and storing
    // device values have sent nothing.
    EXPECT_TRUE(Sent().empty());
}

// Two parametric bands never turn further than half a turn together; a low pass and an L-R low filter do.
TEST_F(FilterPagesTest, TheCombinedPhaseJumpsByAFullTurnWhereItCrossesPi) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    for (int n = 1; n <= 5; ++n)
        Store(doc).SetDeviceValue("Output1Filter" + std::to_string(n) + "Enable", vb::Variant(n <= 2));
    Store(doc).SetDeviceValue("Output1Filter1Type", vb::Variant(std::int16_t(4)));
    Store(doc).SetDeviceValue("Output1Filter1Freq", vb::Variant(2000.0));
    Store(doc).SetDeviceValue("Output1Filter2Type", vb::Variant(std::int16_t(6)));
    Store(doc).SetDeviceValue("Output1Filter2Slope", vb::Variant(24.0));
    DQ57xxFilterPage* p = Filters(page, true);
    ASSERT_TRUE(p);
    auto& b = p->Bands[0];
    EXPECT_EQ(b.FilterCutKnob->Tag(), "Output1Filter1Freq");
    ClickButton(b.ShowGraph);
    ChooseCaption(b.GraphCombine, "Combine");
    int jumps = 0;
    for (int i = 1; i <= 256; ++i) {
        const double y = b.GraphPhase->Y(1, i);
        ASSERT_LE(y, 3.14159265);
        ASSERT_GE(y, -3.14159265);
        // Counts neighbouring points that differ by a full turn, give or take 0.5. An ordinary
        // step of the curve is far smaller, so only a wrap is counted.
        if (i > 1 && std::fabs(std::fabs(y - b.GraphPhase->Y(1, i - 1)) - 6.2831853) < 0.5) ++jumps;
    }
    // Each of the two low filters turns the phase towards -pi, so their sum heads for -2 pi and
    // passes -pi once.
    EXPECT_EQ(jumps, 1);
    SavePage(*p, "page-DQ5790-OutputFilters-Graphs.png");

    // The chart draws into any painter, as a report prints it: the curve's blue on white.
    QImage picture(600, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it has to be filled before the colours can be counted.
    picture.fill(Qt::white);
    {
        // The block ends the painter, which must be finished with the image before its pixels are
        // read.
        QPainter painter(&picture);
        b.GraphPhase->Draw(painter, QRectF(0, 0, 600, 200));
    }
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // White fails this test because its red and green are high, and so do greys and black;
            // only clearly blue pixels are counted.
            if (c.blue() > 150 && c.red() < 80 && c.green() < 80) ++blue;
        }
    // The picture is 600 pixels wide, so more than 300 blue ones means a real curve and not a
    // stray mark.
    EXPECT_GT(blue, 300);
}

TEST_F(FilterPagesTest, UserModesAskForNoPageOrTheDesignedOne) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    DQ57xxFilterPage* p = Filters(page);
    ASSERT_TRUE(p);
    // Resize requests may have been made while the page opened, so the later counts are taken
    // relative to this one.
    const int requests = p->ContainerResizeRequests();
    app->SetUserMode(0);
    QApplication::processEvents();
    EXPECT_EQ(p->Width(), 0);
    EXPECT_EQ(p->Height(), 0);
    EXPECT_TRUE(page->cmdAdvanced->Visible());
    // One change of mode asks the container for one resize, although both width and height have
    // changed.
    EXPECT_EQ(p->ContainerResizeRequests(), requests + 1);
    app->SetUserMode(1);
    QApplication::processEvents();
    EXPECT_EQ(p->Width(), p->DesignedWidth());
    EXPECT_EQ(p->Height(), p->DesignedHeight());
    EXPECT_EQ(p->ContainerResizeRequests(), requests + 2);
    // A width given from outside is not simply taken over: after asking for 5000 the page reports
    // 12480.
    p->SetWidth(5000);
    EXPECT_EQ(p->Width(), 12480);
}

} // namespace
} // namespace mwtest
