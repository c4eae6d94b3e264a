// The look of the pages as a rule: no two controls of one container overlap beyond the pages' own overlaps
// (the columns and the Outputs fader and meter share 15 twips, one pixel; the AGC link boxes lie over their
// pair of columns), and no label or button caption is wider than its control.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <functional>

#include "PageFixture.h"
#include "pages/commands/FDQ57xxMacros.h"
#include "pages/logic/FDQ57xxLogicInput.h"
#include "pages/logic/FDQ57xxLogicOutput.h"
#include "pages/FDQ57xxDialer.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVolume.h"
#include "pages/DQ57xxFilterPage.h"
#include "pages/FDQ57xxAutoMixer.h"
#include "pages/signalpath/FDQ57xxDiagnostics.h"
#include "pages/FDQ57xxDXF.h"
#include "pages/routing/FDQ57xxBus.h"
#include "pages/routing/FDQ57xxMatrixMixer.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "platform/instruments/iSwitchLedX.h"
#include <QTest>
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "pages/signalpath/FDQ57xxSystem.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"

namespace mwtest {
namespace {

// Measures the controls of the device pages as they are laid out and collects what it finds as
// readable strings, so a test passes when its list stays empty. The check starts at a page, takes
// that container's visible controls, compares them pair by pair, measures label and button
// captions, and descends into the forms, picture boxes and group boxes that this predicate
// accepts. Intended overlaps are passed in by the tests, as controls exempt from the pair check or
// as extra pixels for a pair. The tests open a device's property page, show a tab and check it,
// then destroy the page before the next device's turn.
bool PageLayoutIsContainer(QWidget* w) {
    return qobject_cast<platform::Form*>(w) || qobject_cast<platform::PictureBox*>(w) ||
           w->inherits("QGroupBox");
}

// The overlap, in pixels, that a pair of controls may have beyond the one pixel every pair may share.
using PageLayoutAllowance = std::function<int(QWidget*, QWidget*)>;

// Problems found in one container and, recursively, in the containers inside it.
void PageLayoutCheck(QWidget* container, QWidget* page, const std::vector<QWidget*>& allowedOver,
                     std::vector<std::string>& problems, const PageLayoutAllowance& allowance = {}) {
    // Only direct children are gathered, because geometry() is relative to the parent and so
    // rectangles can be compared within one container only.
    std::vector<QWidget*> children;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Visibility is asked relative to the page, so a control hidden on purpose is left out
        // whether or not the page itself is on screen. Lines are left out because they are drawn
        // up to and across other controls, and widgets that are no platform controls are not
        // measured.
        if (!w || !w->isVisibleTo(page) || qobject_cast<platform::Line*>(w) || !dynamic_cast<platform::Control*>(w))
            continue;
        children.push_back(w);
    }
    // Builds the text that identifies a control in a failure: class, tag in brackets if it has
    // one, caption for a label, then the position within its parent in pixels, for instance
    // Label[3]'Gain'@10,20.
    auto name = [](QWidget* w) {
        auto* c = dynamic_cast<platform::Control*>(w);
        std::string n = w->metaObject()->className();
        if (c && !c->Tag().empty()) n += "[" + c->Tag() + "]";
        if (auto* l = qobject_cast<platform::Label*>(w)) n += "'" + l->Caption() + "'";
        return n + "@" + std::to_string(w->x()) + "," + std::to_string(w->y());
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Starting at i + 1 visits each pair once and in one order only, so an allowance must
        // recognise its pair either way round.
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            QWidget* a = children[i];
            QWidget* b = children[j];
            // An exempt control is excused against all its siblings, and at any depth since the
            // list is passed down. Its caption and its own children are still checked below.
            if (std::find(allowedOver.begin(), allowedOver.end(), a) != allowedOver.end() ||
                std::find(allowedOver.begin(), allowedOver.end(), b) != allowedOver.end())
                continue;
            const QRect both = a->geometry().intersected(b->geometry());
            // The allowance widens the limit in width only. With an allowance of 5 the limit is 6,
            // so a shared strip 6 pixels wide passes and one of 7 fails if it is also more than
            // one pixel high.
            const int allowed = 1 + (allowance ? allowance(a, b) : 0);
            // Both sides must exceed their limit: neighbours sharing a border column or row
            // overlap along their whole length but by one pixel across, which is no finding.
            // Controls that do not meet give an empty rectangle of width 0.
            if (both.width() > allowed && both.height() > 1) problems.push_back(name(a) + " over " + name(b));
        }
        QWidget* w = children[i];
        if (auto* l = qobject_cast<platform::Label*>(w)) {
            const QString caption = QString::fromStdString(l->Caption());
            const QFontMetrics metrics(l->font());
            // Wrapping and explicit line breaks both need the measured block, since the advance of
            // the whole text says nothing about its height. The 10000 pixels of height below leave
            // the text room to grow, so the result shows what it really needs.
            if (l->wordWrap() || caption.contains('\n')) {
                // A label of several lines is cut when its lines need more room than it has.
                const QRect needed = metrics.boundingRect(QRect(0, 0, l->width(), 10000),
                                                          Qt::TextWordWrap | Qt::AlignLeft, caption);
                // The width can still be exceeded with word wrap on, because a single word longer
                // than the label is not broken.
                if (needed.width() > l->width() || needed.height() > l->height())
                    problems.push_back("caption larger than " + name(w));
            } else if (metrics.horizontalAdvance(caption) > l->width()) {
                problems.push_back("caption wider than " + name(w));
            }
        }
        if (auto* b = qobject_cast<platform::CommandButton*>(w)) {
            // A button needs 8 pixels beyond its text for the frame and margins: a caption of 60
            // pixels asks for a width of at least 68.
            if (QFontMetrics(b->font()).horizontalAdvance(QString::fromStdString(b->Caption())) + 8 > b->width())
                problems.push_back("caption wider than " + name(w));
        }
        // The page stays the reference for visibility on the way down, and findings from all
        // depths go into the same list.
        if (PageLayoutIsContainer(w)) PageLayoutCheck(w, page, allowedOver, problems, allowance);
    }
}

class PageLayoutTest : public PageFixture {};

// Both models run in one test on the same chain, so the second device joins the first. The node is
// the tree's text for the device, with the address number after the colon: F03 is found as
// DQ5790:03.
TEST_F(PageLayoutTest, NoControlsOverlapAndNoCaptionIsWiderThanItsControl) {
    for (const auto& [className, model, address, node] :
         std::vector<std::tuple<std::string, devsim::Model, std::string, std::string>>{
             {"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790:03"},
             {"CDQ5746", devsim::Model::DQ5746, "B04", "DQ5746:04"}}) {
        SCOPED_TRACE(className);
        AddDevice(className, model, address);
        FDQ57xxPropertyPage* page = ClickNode(node);
        ASSERT_TRUE(page);
        // Set before the first tab is shown, so the pages below are all shown and measured in the
        // same user mode.
        app->SetUserMode(2);
        page->Show("Mic/Line Inputs");
        // The cast also proves that Show switched to the expected page; with another view it gives
        // null and the assertion ends the test.
        auto* micLine = dynamic_cast<FDQ57xxMicLine*>(page->View());
        ASSERT_TRUE(micLine);
        std::vector<std::string> problems;
        PageLayoutCheck(micLine, micLine, {micLine->pbLinkAGCAB, micLine->pbLinkAGCCD}, problems);
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the findings themselves.
        EXPECT_EQ(problems, std::vector<std::string>{});
        page->Show("Outputs");
        auto* outputs = dynamic_cast<FDQ57xxOutputs*>(page->View());
        ASSERT_TRUE(outputs);
        // The list is shared by the pages, so it is emptied before each check; otherwise findings
        // of one page would be reported again under the next.
        problems.clear();
        PageLayoutCheck(outputs, outputs, {}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        page->Show("Macros");
        auto* macros = dynamic_cast<FDQ57xxMacros*>(page->View());
        ASSERT_TRUE(macros);
        problems.clear();
        PageLayoutCheck(macros, macros, {}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        page->Show("Logic Output");
        auto* logicOutput = dynamic_cast<FDQ57xxLogicOutput*>(page->View());
        ASSERT_TRUE(logicOutput);
        problems.clear();
        // The connector's outline lies around its pins.
        PageLayoutCheck(logicOutput, logicOutput, {logicOutput->Shape1}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        page->Show("Logic Input");
        auto* logicInput = dynamic_cast<FDQ57xxLogicInput*>(page->View());
        ASSERT_TRUE(logicInput);
        problems.clear();
        PageLayoutCheck(logicInput, logicInput, {logicInput->Shape1}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        for (const char* tab : {"Options", "Presets", "Dialer"}) {
            SCOPED_TRACE(tab);
            page->Show(tab);
            QApplication::processEvents();
            // Held as a plain widget, since the check needs nothing of the page class and the
            // Dialer tab may show a different view on one of the models.
            auto* form = dynamic_cast<QWidget*>(page->View());
            ASSERT_TRUE(form);
            if (std::string(tab) == "Dialer" && !dynamic_cast<FDQ57xxDialer*>(form)) continue;  // no telephone
            problems.clear();
            PageLayoutCheck(form, form, {}, problems);
            EXPECT_EQ(problems, std::vector<std::string>{});
        }
        // The filter pages, with one band showing its graphs.
        for (const char* tab : {"Input Filters", "Output Filters"}) {
            SCOPED_TRACE(tab);
            page->Show(tab);
            auto* filters = dynamic_cast<DQ57xxFilterPage*>(page->View());
            ASSERT_TRUE(filters);
            // The graph has to be opened first, because hidden controls are skipped and would go
            // unmeasured. Processing the events lets the page finish its layout before it is
            // measured.
            QTest::mouseClick(filters->Bands[2].ShowGraph->cmdButton(), Qt::LeftButton);
            QApplication::processEvents();
            problems.clear();
            PageLayoutCheck(filters, filters, {}, problems);
            EXPECT_EQ(problems, std::vector<std::string>{});
        }
        page->Show("AutoMixer");
        auto* autoMixer = dynamic_cast<FDQ57xxAutoMixer*>(page->View());
        ASSERT_TRUE(autoMixer);
        problems.clear();
        PageLayoutCheck(autoMixer, autoMixer, {}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});

        // The Diagnostics strips overlap by a pixel; a fader's box runs up to 75 twips into its meter's.
        page->Show("Diagnostics");
        auto* diagnostics = dynamic_cast<FDQ57xxDiagnostics*>(page->View());
        ASSERT_TRUE(diagnostics);
        problems.clear();
        PageLayoutCheck(diagnostics, diagnostics, {}, problems, [](QWidget* a, QWidget* b) {
            // The pair arrives in child order, so both orders of fader and meter are accepted.
            const bool faderAndMeter = (qobject_cast<KIRVVolume*>(a) && qobject_cast<KIRVVUMeter*>(b)) ||
                                       (qobject_cast<KIRVVUMeter*>(a) && qobject_cast<KIRVVolume*>(b));
            // 75 twips at 15 to the pixel are 5 pixels; with the one that every pair may share,
            // the limit here is 6.
            return faderAndMeter ? 75 / 15 : 0;
        });
        EXPECT_EQ(problems, std::vector<std::string>{});

        // The Matrix Mixer block lies over the rows' ends, where their signal lines run into it; the no-gate
        // path runs round its gate block.
        page->Show("System");
        auto* system = dynamic_cast<FDQ57xxSystem*>(page->View());
        ASSERT_TRUE(system);
        problems.clear();
        std::vector<QWidget*> over = {system->MatrixMixer};
        for (QWidget* path : system->InputNoGateLine) over.push_back(path);
        PageLayoutCheck(system, system, over, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        // ClickNode returns the first property page among the factory's views, so this one must be
        // gone before the next device's node is clicked.
        page->Destroy();
        QApplication::processEvents();
    }
}

// Covers the pages whose overlaps need a rule of their own, and a window that is opened beside the
// property page.
TEST_F(PageLayoutTest, TheRoutingPagesAndTheDrawingsWindow) {
    for (const auto& [className, model, address, node] :
         std::vector<std::tuple<std::string, devsim::Model, std::string, std::string>>{
             {"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790:03"},
             {"CDQ5746", devsim::Model::DQ5746, "B04", "DQ5746:04"}}) {
        SCOPED_TRACE(className);
        auto doc = AddDevice(className, model, address);
        FDQ57xxPropertyPage* page = ClickNode(node);
        ASSERT_TRUE(page);
        app->SetUserMode(2);
        page->Show("Matrix Mixer");
        auto* matrix = dynamic_cast<FDQ57xxMatrixMixer*>(page->View());
        ASSERT_TRUE(matrix);
        std::vector<std::string> problems;
        // The name boxes reach one pixel into the grid and into each other, as the grid's lines do; with rows
        // of a fraction of a pixel that pixel may round to two.
        std::vector<QWidget*> boxes(matrix->InputName.begin(), matrix->InputName.end());
        // Input and output name boxes go into one list, which exempts them from the general check;
        // the loop after it compares them with one another under the looser limit.
        boxes.insert(boxes.end(), matrix->OutputName.begin(), matrix->OutputName.end());
        PageLayoutCheck(matrix, matrix, boxes, problems);
        for (QWidget* box : boxes) {
            if (!box->isVisibleTo(matrix)) continue;
            for (QWidget* other : boxes)
                if (other != box && other->isVisibleTo(matrix)) {
                    const QRect both = box->geometry().intersected(other->geometry());
                    // A strip of two pixels passes in either direction: 80 by 2 is accepted, 80 by
                    // 3 is not. Each pair is met twice, once from either box, so one overlap is
                    // reported twice.
                    EXPECT_FALSE(both.width() > 2 && both.height() > 2) << box->y() << " " << other->y();
                }
        }
        EXPECT_EQ(problems, std::vector<std::string>{});
        page->Show("DQ Bus");
        auto* bus = dynamic_cast<FDQ57xxBus*>(page->View());
        ASSERT_TRUE(bus);
        problems.clear();
        PageLayoutCheck(bus, bus, {}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        // This view comes from the factory and is no tab of the property page, so it is cast,
        // checked and destroyed separately.
        auto* drawings = dynamic_cast<FDQ57xxDXF*>(factory->ShowView("FDQ57xxDXF", doc, ""));
        ASSERT_TRUE(drawings);
        problems.clear();
        PageLayoutCheck(drawings, drawings, {}, problems);
        EXPECT_EQ(problems, std::vector<std::string>{});
        drawings->Destroy();
        page->Destroy();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest
