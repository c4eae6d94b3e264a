// The view interface's default behaviour: naming, registration, the first update, and views that go away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "FrameworkFixtures.h"

namespace mwtest {
namespace {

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

TEST_F(ViewInterface, CreateNamesTheViewOnceAndEveryCallAddsItAndSendsNothing) {
    TraceView view;
    view.Create(document, viewTemplate, factory);
    EXPECT_EQ(view.InstanceName(), document->Key() + "_TraceView");
    EXPECT_EQ(view.Implementer(), &view);
    EXPECT_EQ(document->View("TraceView"), &view);

    // A view stays the view of the document it was made for.
    auto other = Make("other");
    view.Create(other, nullptr, nullptr);
    EXPECT_EQ(view.InstanceName(), document->Key() + "_TraceView");
    EXPECT_EQ(document->ViewCount(), 1);
    EXPECT_EQ(other->ViewCount(), 0);
    EXPECT_EQ(view.Document(), document);
    ASSERT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(view.updates[0].Name, "Nothing");
    EXPECT_EQ(view.updates[1].Name, "Nothing");
    EXPECT_TRUE(view.updates[1].Value.IsObject());
    view.IView::Destroy();
}

TEST_F(ViewInterface, WithoutTemplateTheViewIsNamedByTheKeyAlone) {
    TraceView view;
    view.Create(document, nullptr, nullptr);
    EXPECT_EQ(view.InstanceName(), document->Key());
    view.IView::Destroy();
    EXPECT_EQ(document->ViewCount(), 0);
}

TEST_F(ViewInterface, DestroyLeavesTheDocumentAndTheFactoryAndASecondDestroyDoesNothing) {
    auto* view = OpenTraceView(document);
    ASSERT_NE(view, nullptr);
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
    stray.IView::Destroy();
    EXPECT_EQ(document->View("TraceView"), view);
}

TEST_F(ViewInterface, AViewWhoseObjectWasDeletedReadsAsNothing) {
    auto* view = OpenTraceView(document);
    ASSERT_NE(view, nullptr);
    delete view;
    EXPECT_EQ(document->View("TraceView"), nullptr);
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
    document->UpdateAllViews(document, "Ping", {});
    EXPECT_NE(OpenTraceView(document), nullptr);  // the class is free again
}

TEST_F(ViewInterface, AWindowDeletedByTheToolkitLeavesItsDocument) {
    factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    auto* view = factory->CreateView("WindowView", document);
    auto* window = dynamic_cast<QWidget*>(view);
    ASSERT_NE(window, nullptr);
    window->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->FindView("WindowView", document), nullptr);
}

TEST_F(ViewInterface, ValueOperationsNeedANameAndADocument) {
    TraceView loose;
    EXPECT_TRUE(loose.GetValue("Gain").IsEmpty());
    loose.SetValue("Gain", 1);
    loose.ChangeValue("Gain", 1);
    loose.FinalizeValue("Gain");
    auto* view = OpenTraceView(document);
    // A document without attributes gives Empty and takes nothing.
    EXPECT_TRUE(view->GetValue("").IsEmpty());
    EXPECT_TRUE(view->GetValue("Gain").IsEmpty());
    view->SetValue("Gain", 1);
}

} // namespace
} // namespace mwtest
