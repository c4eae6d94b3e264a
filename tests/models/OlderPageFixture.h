/*
 * Lets a test put an older model's document online and work its property page through the tree and
 * the tabs. A table holds what the tests expect of each model, and AddOlder turns one of its rows
 * into a simulated device with a document bound to it. ClickOlderNode then opens the page by a
 * mouse click, and the static helpers read or switch the tabs of the page it returns. The document
 * must exist before its node can be clicked.
 */
#pragma once
// The older models' property pages as a user meets them: the page fixture's program, main window and chain,
// a DQ310 or DQ3612 document online against the in-process simulator, and the page opened from the tree.

#include <QApplication>
#include <QFontMetrics>
#include <QTabBar>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../pages/PageFixture.h"
#include "framework/ISubView.h"
#include "models/pages/OlderModelPropertyPage.h"
#include "controls/KIRVCheckBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "support/WindowLayoutCheck.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {

// Captions and Tags run in parallel: the tab at a position has its caption in one and its page's
// class name in the other, so both need the same length and order. The first entry is the tab the
// tests expect by default.
struct OlderPageModel {
    std::string ClassName;
    std::string Address;
    std::string NodeText;
    std::string ViewClass;
    std::vector<std::string> Captions;
    std::vector<std::string> Tags;
};

// The table is built once and returned by reference, so a test may keep a reference to a row.
// Tests take front() for the DQ310 and back() for the DQ3612, which makes the order of the rows
// matter.
inline const std::vector<OlderPageModel>& OlderPageModels() {
    static const std::vector<OlderPageModel> models = {
        {"CDQ310", "A08", "DQ310:08", "FDQ310PropertyPage2", {"Dialer", "Options"}, {"FDQ310Dialer", "FDQ310Options"}},
        {"CDQ3612", "C09", "DQ3612:09", "FDQ3612PropertyPage2", {"Options", "Presets", "Setup"},
         {"FDQ3612Options", "FDQ3612Presets", "FDQ3612Setup"}},
    };
    return models;
}

class OlderPageFixture : public PageFixture {
protected:
    DocumentRef AddOlder(const OlderPageModel& m) {
        // The letter is dropped and the rest read as a decimal number, so "A08" gives 8 and "C09"
        // gives 9 in spite of the leading zero.
        const int number = std::stoi(m.Address.substr(1));
        if (m.ClassName == "CDQ310")
            phone = &sim.AddDevice(std::make_unique<devsim::Dq310Device>(number));
        else
            mixer = &sim.AddDevice(std::make_unique<devsim::Dq3612Device>(number));
        // "CDQ310" at "A08" is created under the name "DQ310 A08"; once it is online the tests
        // expect the row's NodeText, "DQ310:08", instead.
        DocumentRef doc = factory->CreateDocument(m.ClassName.substr(1) + " " + m.Address, m.ClassName, chain);
        if (!doc) return doc;
        auto& device = dynamic_cast<IDevice&>(*doc);
        device.SetAddress(m.Address);
        bridge->Attach(doc);
        chain->SetControlValue("Online", vb::Variant(true));
        doc->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
        device.SetOnline(true);
        Run();
        // Drops the wire lines caused by going online, so that a later SentWords() starts with the
        // test's own traffic.
        bridge->TakeSent();
        QApplication::processEvents();
        return doc;
    }

    // Takes the first page of this type among the factory's views, whichever document it belongs
    // to. Tests that go through both models therefore destroy one page before they open the next.
    FOlderModelPropertyPage* OlderPage() const {
        for (IView* view : factory->Views())
            if (auto* page = dynamic_cast<FOlderModelPropertyPage*>(view)) return page;
        return nullptr;
    }

    // The parent's text is needed for page nodes, since "Options" is a tab of both models. Without
    // it the first match in the tree is clicked. A null result means that the node was not found
    // or that no page is open after the click.
    FOlderModelPropertyPage* ClickOlderNode(const std::string& text, const std::string& parentText = {}) {
        QTreeWidgetItem* item = nullptr;
        for (auto* candidate : Tree().findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive))
            if (parentText.empty() ||
                (candidate->parent() && candidate->parent()->text(0).toStdString() == parentText)) {
                item = candidate;
                break;
            }
        if (!item) return nullptr;
        // The item's rectangle is in viewport coordinates, so the item has to be scrolled into
        // view before its centre can be clicked.
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(item).center());
        QApplication::processEvents();
        return OlderPage();
    }

    static std::vector<std::string> Captions(FOlderModelPropertyPage& page) {
        std::vector<std::string> captions;
        // The strip's tabs count from 1, unlike the tab bar below, which counts from 0.
        for (int i = 1; i <= page.Tabs->Tabs().Count(); ++i) captions.push_back(page.Tabs->Tabs()(i).Caption());
        return captions;
    }

    static void ClickTab(FOlderModelPropertyPage& page, const std::string& caption) {
        QTabBar& bar = page.Tabs->Bar();
        for (int i = 0; i < bar.count(); ++i)
            if (bar.tabText(i).toStdString() == caption) {
                QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        // A missing caption fails the test but does not stop it; the selected tab stays as it was.
        ADD_FAILURE() << "no tab " << caption;
    }

    // Gives an empty string when no page is shown or when the page shown is not a Form.
    static std::string ShownName(FOlderModelPropertyPage& page) {
        auto* form = dynamic_cast<platform::Form*>(page.View());
        return form ? form->Name() : std::string();
    }

    // The wire lines since the last call, without the device's address.
    std::vector<std::string> SentWords() {
        // The first three characters go without a check of whose address they are: "A08DIAL" gives
        // "DIAL". A line of three characters or fewer is kept whole.
        std::vector<std::string> words;
        for (const std::string& line : bridge->TakeSent()) words.push_back(line.size() > 3 ? line.substr(3) : line);
        return words;
    }

    // The page's problems by the one layout rule (support/WindowLayoutCheck.h); neighbours may share
    // allowedPixels more than the one pixel any pair may.
    static std::vector<std::string> OlderLayoutProblems(QWidget& page, int allowedPixels = 0) {
        LayoutAllowances rules;
        // The same allowance holds for every pair of widgets, as the callback ignores which two it
        // is asked about.
        rules.Overlap = [allowedPixels](const QWidget*, const QWidget*) { return allowedPixels; };
        return WindowLayoutProblems(page, page.metaObject()->className(), rules);
    }

    devsim::Dq310Device* phone = nullptr;
    devsim::Dq3612Device* mixer = nullptr;
};

} // namespace mwtest
