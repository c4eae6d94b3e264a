// The view interface's default behaviour: naming, registration, the first update, and views that go away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "FrameworkFixtures.h"
#include "framework/IAttributeStore.h"

namespace mwtest {
namespace {

// Each test starts with one document and a template for its view class, but with no view open.
class ViewInterface : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        viewTemplate = factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
        document = Make("d");
    }
    std::shared_ptr<CViewTemplate> viewTemplate;
    std::shared_ptr<TraceDocument> document;
};

// "Nothing" in the test's name is the name of the update that Create sends, not the absence of
// one.
TEST_F(ViewInterface, CreateNamesTheViewOnceAndEveryCallAddsItAndSendsNothing) {
    TraceView view;
    view.Create(document, viewTemplate, factory);
    EXPECT_EQ(view.InstanceName(), document->Key() + "_TraceView");
    EXPECT_EQ(view.Implementer(), &view);
    EXPECT_EQ(document->View("TraceView"), &view);

    // A view stays the view of the document it was made for.
    auto other = Make("other");
    // Another document and no template at all: neither may replace what the first call set, and
    // the other document must not gain a view.
    view.Create(other, nullptr, nullptr);
    EXPECT_EQ(view.InstanceName(), document->Key() + "_TraceView");
    EXPECT_EQ(document->ViewCount(), 1);
    EXPECT_EQ(other->ViewCount(), 0);
    EXPECT_EQ(view.Document(), document);
    // One update for each of the two calls, so the repeated Create is not silent even though it
    // changes nothing.
    ASSERT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(view.updates[0].Name, "Nothing");
    EXPECT_EQ(view.updates[1].Name, "Nothing");
    EXPECT_TRUE(view.updates[1].Value.IsObject());
    // The qualified name runs IView's own Destroy, whatever the class of the view adds to it.
    view.IView::Destroy();
}

TEST_F(ViewInterface, WithoutTemplateTheViewIsNamedByTheKeyAlone) {
    TraceView view;
    view.Create(document, nullptr, nullptr);
    // The part after the underscore comes from the template. With one the name would be the key
    // followed by "_TraceView".
    EXPECT_EQ(view.InstanceName(), document->Key());
    view.IView::Destroy();
    EXPECT_EQ(document->ViewCount(), 0);
}

TEST_F(ViewInterface, DestroyLeavesTheDocumentAndTheFactoryAndASecondDestroyDoesNothing) {
    auto* view = OpenTraceView(document);
    ASSERT_NE(view, nullptr);
    // Destroy takes the view out of the document and the factory but leaves the object alive. That
    // is why the checks below may still read it and the test deletes it itself.
    view->IView::Destroy();
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
    EXPECT_FALSE(view->IsCreated());
    EXPECT_EQ(view->Document(), nullptr);
    EXPECT_EQ(view->Template(), nullptr);
    view->IView::Destroy();
    delete view;
}

TEST_F(ViewInterface, DestroyTakesOutOnlyItself) {
    TraceView stray;
    stray.Create(nullptr, viewTemplate, nullptr);
    stray.SetDocument(document);  // claims the document without being its view
    auto* view = OpenTraceView(document);
    // Both views go by the name TraceView and both point to the document. Taking out whatever is
    // stored under that name would remove the wrong one, so the entry must be compared with the
    // view itself.
    stray.IView::Destroy();
    EXPECT_EQ(document->View("TraceView"), view);
}

TEST_F(ViewInterface, AViewWhoseObjectWasDeletedReadsAsNothing) {
    auto* view = OpenTraceView(document);
    ASSERT_NE(view, nullptr);
    // Deleted without a Destroy before it, so the document and the factory have to notice on their
    // own that the object is gone.
    delete view;
    EXPECT_EQ(document->View("TraceView"), nullptr);
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
    // Must pass over the deleted view instead of calling into it.
    document->UpdateAllViews(document, "Ping", {});
    EXPECT_NE(OpenTraceView(document), nullptr);  // the class is free again
}

TEST_F(ViewInterface, AWindowDeletedByTheToolkitLeavesItsDocument) {
    factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    auto* view = factory->CreateView("WindowView", document);
    auto* window = dynamic_cast<WindowView*>(view);
    ASSERT_NE(window, nullptr);
    platform::Unload(*window);
    // Carries out the put-off deletion of the window. From here on the pointer is dangling, so the
    // checks ask the document and the factory instead.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->FindView("WindowView", document), nullptr);
}

// A document that carries attributes, as every document class of the program does.
class AttributeStoreDocument : public TraceDocument, public IAttributeStore {
public:
    void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& docTemplate, const DocumentRef& parent,
                const std::shared_ptr<CDocViewFactory>& f, const DocumentRef& implementer = {},
                const std::string& key = {}) override {
        TraceDocument::Create(name, docTemplate, parent, f, implementer, key);
        // The store is given a document that has already been created, and the attributes are
        // added last.
        IAttributeStore::Create(this);
        CreateAttributes();
    }
    void CreateAttributes() override { Add("Gain", vb::Integer(0), 0, "Gain"); }
    void Destroy() override {
        IAttributeStore::Destroy();
        TraceDocument::Destroy();
    }
};

TEST_F(ViewInterface, TheValuePathOfAViewReachesItsDocumentsAttributes) {
    factory->AddDocumentTemplate("Store", "StoreDocument");
    // The string is what ties class, template and view together. The C++ class may have another
    // name, as it does here.
    factory->RegisterDocumentClass<AttributeStoreDocument>("StoreDocument");
    factory->AddViewTemplate("TraceView", "Trace", "StoreDocument", false);
    auto store = std::dynamic_pointer_cast<AttributeStoreDocument>(factory->CreateDocument("s", "StoreDocument", document));
    ASSERT_NE(store, nullptr);
    // The cast matters because the store is a second base class, whose address within the object
    // differs from that of the document part.
    EXPECT_EQ(store->AttributeStore(), static_cast<IAttributeStore*>(store.get()));
    EXPECT_EQ(document->AttributeStore(), nullptr);
    auto* view = OpenTraceView(store);
    ASSERT_NE(view, nullptr);

    view->SetValue("Gain", vb::Integer(5));
    EXPECT_EQ(vb::CInt(store->IAttributeStore::GetValue("Gain")), 5);
    // Written in lower case on purpose: attribute names are found without regard to case.
    EXPECT_EQ(vb::CInt(view->GetValue("gain")), 5);

    // A report from the device while the control is held waits for the release.
    view->ChangeValue("Gain", vb::Integer(7));
    // Gain is held at 7 by the ChangeValue above, so the 9 is kept aside and the view goes on
    // reading 7. FinalizeValue lets go, and the 9 takes its place.
    store->SetDeviceValue("Gain", vb::Integer(9));
    EXPECT_EQ(vb::CInt(view->GetValue("Gain")), 7);
    view->FinalizeValue("Gain");
    EXPECT_EQ(vb::CInt(view->GetValue("Gain")), 9);

    // An empty name never reaches the store; an unknown one is the store's error, passed on.
    EXPECT_TRUE(view->GetValue("").IsEmpty());
    EXPECT_NO_THROW(view->ChangeValue("", vb::Integer(1)));
    EXPECT_THROW(view->ChangeValue("NoSuchSetting", vb::Integer(1)), vb::VBError);
}

TEST_F(ViewInterface, WithoutDocumentOrAttributesTheValuePathDoesNothing) {
    TraceView loose;
    // Two ways to have no store: this view has no document, and the one opened below has a
    // document without attributes. Reading gives an empty value in both cases, and writing is
    // dropped without an error.
    EXPECT_TRUE(loose.GetValue("Gain").IsEmpty());
    EXPECT_NO_THROW(loose.ChangeValue("Gain", vb::Integer(1)));
    auto* view = OpenTraceView(document);
    EXPECT_TRUE(view->GetValue("Gain").IsEmpty());
    EXPECT_NO_THROW(view->FinalizeValue("Gain"));
}

TEST_F(ViewInterface, SetChildStyleMarksAFormAndLeavesOtherViewsAlone) {
    factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    auto* window = dynamic_cast<WindowView*>(factory->CreateView("WindowView", document));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->ChildStyle());
    window->IView::SetChildStyle();
    EXPECT_TRUE(window->ChildStyle());

    // This view has no window style to set, so the call must simply return.
    TraceView notAForm;
    EXPECT_NO_THROW(notAForm.SetChildStyle());
}

} // namespace
} // namespace mwtest
