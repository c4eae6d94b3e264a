/*
 * Builds an open document with three attributes and forms bound to them, so that a test can change
 * a value at one end and look at the other. ViewsFixture registers the document class and the view
 * templates first and then has the factory create the document, whose Create call fills the
 * attribute store. The forms bind text boxes to attributes by name, and the property page swaps
 * its tab pages through ISubViewContainer when a tab is clicked. Pages write clean-up and updates
 * into a log that belongs to the test and reaches them as a plain pointer through the property
 * page.
 */
#pragma once
// A document with attributes, view and page forms that record what reaches them, a property page with a tab
// strip and a scroll area, and a factory fixture that registers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixtures.h"
#include "framework/BindingCollection.h"
#include "framework/IAttributeStore.h"
#include "framework/ISubView.h"
#include "framework/ISubViewContainer.h"
#include "framework/SubViewForm.h"
#include "framework/ViewForm.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace mwtest {

// A document that carries attributes: "Name" (text), "Online" (Boolean), "Gain" (whole number).
class StoreDocument : public TraceDocument, public IAttributeStore {
public:
    std::string ClassName() const override { return "StoreDocument"; }
    void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& docTemplate, const DocumentRef& parent,
                const std::shared_ptr<CDocViewFactory>& f, const DocumentRef& implementer = {},
                const std::string& key = {}) override {
        // The document comes first, then the store that is handed this document, then the
        // attributes that go into the store. Destroy runs the other way round.
        TraceDocument::Create(name, docTemplate, parent, f, implementer, key);
        IAttributeStore::Create(this);
        CreateAttributes();
    }
    void CreateAttributes() override {
        // Tests rely on these start values: a box bound to Name shows "Lobby", and Gain turned
        // into text gives "0".
        Add("Name", std::string("Lobby"), 0, "Name");
        Add("Online", false, 0, "Online");
        Add("Gain", vb::Long(0), 0, "Gain");
    }
    void Destroy() override {
        IAttributeStore::Destroy();
        TraceDocument::Destroy();
    }
};

// A window view with a text box that it fills on "Nothing" and binds to "Name".
class FNameView : public ViewForm {
    Q_OBJECT

public:
    FNameView() : tbName(new platform::TextBox(this)), tbOther(new platform::TextBox(this)) {
        tbName->Move(0, 0, 2000, 300);
        tbOther->Move(0, 400, 2000, 300);
    }
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override {
        ViewForm::Create(document, viewTemplate, factory, implementer);
        // Runs after the base Create, which makes the collection. A document without attributes
        // has none, and then the box stays unbound and empty.
        if (auto bindings = BindingCollection()) bindings->Add(tbName, "Text", "Name", "", "", "Value");
    }
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        // Each name is recorded before it is looked at, so a test can count repeated updates as
        // well as see the fill of tbOther.
        updates.push_back(name);
        if (name == "Nothing") tbOther->SetText(vb::CStr(GetValue("Gain")));
    }

    platform::TextBox* tbName;
    platform::TextBox* tbOther;
    std::vector<std::string> updates;
};

// A tab page of a fixed size that records its clean-up and the notifications it receives. (The test classes
// live in a namespace, so each names its form after its class, as a page of the program is by its class.)
class FPage : public SubViewForm {
    Q_OBJECT

public:
    FPage(const std::string& title, double width, double height) : SubViewForm(title) {
        Move(0, 0, width, height);
        // The binding waits for Load because the collection depends on the parent that Create is
        // given. tbGain is assigned further down, but the handler reads it only when the form
        // loads.
        Load.Connect([this] {
            if (auto bindings = BindingCollection()) bindings->Add(tbGain, "Text", "Gain", "", "", "Value");
        });
        tbGain = new platform::TextBox(this);
        tbGain->Move(0, 0, 1000, 300);
    }
    ~FPage() override {
        // The vector behind log must outlive the page, since even the destructor writes to it.
        // "destroy Small" before "deleted Small" shows that the page was let go before its object
        // went.
        if (log) log->push_back("deleted " + Title());
    }
    void Destroy() override {
        if (log) log->push_back("destroy " + Title());
        // The entry is written on every call, also on a repeated one. A call written as
        // ISubView::Destroy goes past this override and logs nothing.
        ISubView::Destroy();
    }
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        if (log) log->push_back(Title() + " update " + name);
    }
    // Toggles between its own size and filling the area, and tells its container.
    void SetFill(bool fill) {
        // The flag changes before the parent hears of it, so a layout done during the update
        // already sees the new state. Without a parent only the flag changes.
        SetResizable(fill);
        if (IView* parent = Parent()) parent->Update(parent->Document(), "ContainerResize", vb::Variant(vb::ObjectRef()));
    }

    platform::TextBox* tbGain = nullptr;
    std::vector<std::string>* log = nullptr;
};

// 3000 by 2000 fits into the 6000 by 4000 scroll area both ways.
class FSmallPage : public FPage {
    Q_OBJECT

public:
    FSmallPage() : FPage("Small", 3000, 2000) { SetName("FSmallPage"); }
};

// Wider than the scroll area (40000 against 6000) but lower than it (2000 against 4000), so it is
// too large in one direction only.
class FWidePage : public FPage {
    Q_OBJECT

public:
    FWidePage() : FPage("Wide", 40000, 2000) { SetName("FWidePage"); }
};

// Larger than the scroll area both ways: 9000 against 6000 and 8000 against 4000.
class FBigPage : public FPage {
    Q_OBJECT

public:
    FBigPage() : FPage("Big", 9000, 8000) { SetName("FBigPage"); }
};

// A property page: three tabs whose tags name the page forms, and the scroll area of its tab pages.
class FPropertyPage : public ViewForm, public ISubViewContainer {
    Q_OBJECT

public:
    FPropertyPage()
        : tsTabs(new platform::TabStrip(this)), picScrollContainer(new platform::PictureBox(this)),
          picScrollWindow(new platform::PictureBox(picScrollContainer)),
          picViewContainer(new platform::PictureBox(picScrollWindow)),
          fsbHorz(new platform::FlatScrollBar(picScrollContainer, platform::cc2OrientationHorizontal)),
          fsbVert(new platform::FlatScrollBar(picScrollContainer, platform::cc2OrientationVertical)) {
        Move(0, 0, 9000, 7000);
        tsTabs->Move(0, 0, 9000, 400);
        picScrollContainer->Move(0, 400, 6000, 4000);
        picScrollWindow->Move(0, 0, 6000, 4000);
        // The bars lie along the inner edges of the container: 4000 - 255 = 3745 from the top and
        // 6000 - 255 = 5745 from the left.
        fsbHorz->Move(0, 3745, 6000, 255);
        fsbVert->Move(5745, 0, 255, 4000);
        for (const auto& [tag, caption] : std::vector<std::pair<std::string, std::string>>{
                 {"FSmallPage", "Small"}, {"FWidePage", "Wide"}, {"FBigPage", "Big"}}) {
            // The tag is what a click passes to SwitchView, so it must be one of the names that
            // CreateView knows.
            tsTabs->Tabs().Add(tag, caption).SetTag(tag);
        }
        Load.Connect([this] {
            // Done at load time because the constructor has no factory yet. The click handler is
            // connected afterwards, so no click can ask for a page before the container is set up.
            ISubViewContainer::Create(picScrollContainer, picScrollWindow, picViewContainer, fsbHorz, fsbVert,
                                      DocViewFactory(), this);
            tsTabs->Click.Connect([this] {
                // A click with no tab selected is ignored.
                if (auto* tab = tsTabs->SelectedItem()) SwitchView(tab->Tag(), tab->Caption());
            });
        });
        // Unload handlers of the form run before its view ends, so the container is taken down
        // while the document can still be reached.
        Unload.Connect([this](bool&) { ISubViewContainer::Destroy(); });
    }
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        // This is where the "ContainerResize" sent by a page's SetFill arrives on its way to the
        // container.
        ISubViewContainer::Update(source, name, value);
    }
    ISubView* CreateView(const std::string& name) override {
        // Throws before any page is made, so a failed creation leaves no half-made page behind.
        if (failCreate) throw vb::VBError(vb::errOutOfMemory, "Out of memory");
        FPage* page = nullptr;
        if (name == "FSmallPage") page = new FSmallPage();
        if (name == "FWidePage") page = new FWidePage();
        if (name == "FBigPage") page = new FBigPage();
        // The log is set before the page is handed over, so whatever the container does to it is
        // recorded from the start. A name that matches no page returns null.
        if (page) page->log = pageLog;
        return page;
    }
    FPage* Page() const { return dynamic_cast<FPage*>(View()); }

    // The order of these fields matters: members are initialised in it, and picScrollWindow,
    // picViewContainer and the two bars take an earlier one as their parent.
    platform::TabStrip* tsTabs;
    platform::PictureBox* picScrollContainer;
    platform::PictureBox* picScrollWindow;
    platform::PictureBox* picViewContainer;
    platform::FlatScrollBar* fsbHorz;
    platform::FlatScrollBar* fsbVert;
    std::vector<std::string>* pageLog = nullptr;
    bool failCreate = false;
};

// A factory with "Store" documents (StoreDocument), their view FNameView and property page FPropertyPage.
class ViewsFixture : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        factory->AddDocumentTemplate("Store", "StoreDocument");
        factory->RegisterDocumentClass("StoreDocument", [this] {
            auto document = std::make_shared<StoreDocument>();
            // Set in the maker, so the document already has its trace when the factory calls
            // Create on it.
            document->trace = &trace;
            return DocumentRef(document);
        });
        factory->RegisterViewClass<FNameView>("FNameView");
        factory->RegisterViewClass<FPropertyPage>("FPropertyPage");
        factory->AddViewTemplate("FNameView", "Name", "StoreDocument", false);
        propertyPageTemplate = factory->AddViewTemplate("FPropertyPage", "Properties", "StoreDocument", true);
        propertyPageTemplate->SetGroup("SDI");
        propertyPageTemplate->SetExclusive(true);
        document = std::dynamic_pointer_cast<StoreDocument>(factory->CreateDocument("Lobby", "StoreDocument"));
        ASSERT_NE(document, nullptr);
        // Drops what the creation recorded, so a test finds only its own entries.
        trace.clear();
    }
    void TearDown() override {
        FactoryFixture::TearDown();
        // No event loop runs between tests, so deletions put off with deleteLater are carried out
        // here, after the base has closed what was open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<CViewTemplate> propertyPageTemplate;
    std::shared_ptr<StoreDocument> document;
};

} // namespace mwtest
