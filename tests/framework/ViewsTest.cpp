// View forms and tab pages: the first update, their bindings on the document, the value path of a page, and
// how unloading a form ends its view.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ViewFixtures.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

class Views : public ViewsFixture {};

TEST_F(Views, AViewMadeByTheFactoryReceivesNothingOnceAndFillsItsControls) {
    auto* view = dynamic_cast<FNameView*>(factory->CreateView("FNameView", document));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->updates, std::vector<std::string>{"Nothing"});
    // The two boxes are filled in different ways: tbOther by the view's own Update on "Nothing",
    // tbName by its binding.
    EXPECT_EQ(view->tbOther->Text(), "0");
    EXPECT_EQ(view->tbName->Text(), "Lobby");
    ASSERT_NE(view->BindingCollection(), nullptr);
    EXPECT_EQ(view->BindingCollection()->DataSource(), document->Store());

    // The value changes in the store, with no call on the view, so only the binding can bring the
    // new text into the box.
    document->IAttributeStore::SetControlValue("Name", std::string("Hall"));
    EXPECT_EQ(view->tbName->Text(), "Hall");
}

TEST_F(Views, ASecondCreateKeepsNameAndBindingsAndSendsNothingAgain) {
    auto* view = dynamic_cast<FNameView*>(factory->CreateView("FNameView", document));
    ASSERT_NE(view, nullptr);
    const auto bindings = view->BindingCollection();
    const auto name = view->InstanceName();
    // The qualified call goes past FNameView::Create, which would add the binding for tbName to
    // the collection a second time.
    view->IView::Create(document, view->Template(), factory, nullptr);
    EXPECT_EQ(view->InstanceName(), name);
    EXPECT_EQ(view->BindingCollection(), bindings);
    EXPECT_EQ(view->updates, (std::vector<std::string>{"Nothing", "Nothing"}));
}

TEST_F(Views, ADocumentWithoutAttributesGivesItsViewsNoBindings) {
    // The same view class is offered for a second document class, one that has no attribute store.
    factory->AddViewTemplate("FNameView", "Name", "TraceDocument", false);
    auto plain = Make("plain");
    auto* view = dynamic_cast<FNameView*>(factory->CreateView("FNameView", plain));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BindingCollection(), nullptr);
    EXPECT_TRUE(view->GetValue("Name").IsEmpty());
    // FNameView::Create found no collection to add to, so nothing ever filled the box.
    EXPECT_EQ(view->tbName->Text(), "");
}

// Destroy unloads the window, and any unload ends the view, after the form's own unload handlers, which
// still reach the document.
TEST_F(Views, UnloadingTheFormEndsTheViewAndItsBindings) {
    for (bool byUser : {false, true}) {
        SCOPED_TRACE(byUser ? "closed by the user" : "destroyed by the factory");
        auto* view = dynamic_cast<FNameView*>(factory->CreateView("FNameView", document));
        ASSERT_NE(view, nullptr);
        // Shown first, so that the check for an invisible window at the end has something to
        // prove.
        view->Show(std::string());
        bool documentDuringUnload = false;
        view->Unload.Connect([&](bool&) { documentDuringUnload = view->Document() != nullptr; });
        // Fetched before the unload, because afterwards the view no longer gives the collection
        // out and its count could not be read.
        auto bindings = view->BindingCollection();
        if (byUser)
            view->close();
        else
            EXPECT_TRUE(factory->DestroyView("FNameView", document));
        EXPECT_TRUE(documentDuringUnload);
        EXPECT_FALSE(view->IsCreated());
        EXPECT_EQ(view->BindingCollection(), nullptr);
        EXPECT_EQ(bindings->Count(), 0);
        EXPECT_EQ(document->ViewCount(), 0);
        EXPECT_EQ(factory->ViewCount(), 0);
        EXPECT_FALSE(view->isVisible());
        // Each pass writes a text of its own, "Stage" first and then "Hall". The second view
        // starts out showing "Stage", so a leftover value cannot be mistaken for a live binding.
        document->IAttributeStore::SetControlValue("Name", std::string(byUser ? "Hall" : "Stage"));
        EXPECT_NE(view->tbName->Text(), byUser ? "Hall" : "Stage");
        // The closed view has been readable up to here. It is deleted now, before the next pass
        // creates another one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Views, ShowAndHideOfTheViewAreTheFormsOwn) {
    auto* view = dynamic_cast<FNameView*>(factory->ShowView("FNameView", document));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->Loaded());
    // Called through the interface, Hide and SetChildStyle must still end up in the form.
    IView* asView = view;
    asView->Hide();
    EXPECT_FALSE(view->isVisible());
    asView->SetChildStyle();
    EXPECT_TRUE(view->ChildStyle());
}

TEST_F(Views, ATabPageIsNamedByItsOwnTitleAndReachesItsParentsDocument) {
    auto* parent = dynamic_cast<FNameView*>(factory->CreateView("FNameView", document));
    ASSERT_NE(parent, nullptr);
    FSmallPage page;
    // The name is left empty, so the page's title "Small" takes its place. The page is on the
    // stack and has no container around it.
    page.Create(parent, "", nullptr);
    EXPECT_EQ(page.SubViewName(), "Small");
    EXPECT_EQ(page.Implementer(), &page);
    EXPECT_EQ(page.Parent(), parent);
    ASSERT_NE(page.BindingCollection(), nullptr);
    EXPECT_EQ(page.BindingCollection()->DataSource(), document->Store());

    // Loading runs the handler that binds tbGain. Before that the box has no link to the
    // attribute.
    platform::Load(page);
    EXPECT_TRUE(page.Loaded());
    EXPECT_TRUE(page.ChildStyle());
    EXPECT_EQ(page.tbGain->Text(), "0");
    page.SetValue("Gain", vb::Long(7));
    EXPECT_EQ(vb::CLng(document->IAttributeStore::GetValue("Gain")), 7);
    EXPECT_EQ(page.tbGain->Text(), "7");
    // A change followed by its release, with no report from the device in between, so the 8 stays.
    page.ChangeValue("Gain", vb::Long(8));
    page.FinalizeValue("Gain");
    EXPECT_EQ(vb::CLng(page.GetValue("Gain")), 8);

    // Destroy lets go of the bindings once; the parent and implementer go every time.
    page.ISubView::Destroy();
    EXPECT_EQ(page.BindingCollection(), nullptr);
    EXPECT_EQ(page.Parent(), nullptr);
    EXPECT_TRUE(page.GetValue("Gain").IsEmpty());
    // With the parent gone the write has nowhere to go. The document keeps 8 and no error is
    // raised.
    EXPECT_NO_THROW(page.SetValue("Gain", vb::Long(9)));
    EXPECT_EQ(vb::CLng(document->IAttributeStore::GetValue("Gain")), 8);
    page.ISubView::Destroy();
}

TEST_F(Views, APageWhoseParentWentAwayDoesNothing) {
    FSmallPage page;
    {
        auto* parent = dynamic_cast<FNameView*>(factory->CreateView("FNameView", document));
        page.Create(parent, "", nullptr);
        // The parent is deleted without telling the page, whose link must then read as null and
        // not as a stale pointer.
        delete parent;
    }
    EXPECT_EQ(page.Parent(), nullptr);
    EXPECT_TRUE(page.GetValue("Gain").IsEmpty());
    EXPECT_NO_THROW(page.ChangeValue("Gain", vb::Long(1)));
}

TEST_F(Views, SetChildStyleOfAPageThatIsNoFormDoesNothing) {
    ISubView plain;
    // A page without a title of its own takes the name it is given. Without a parent there is no
    // document, and so no bindings.
    plain.Create(nullptr, "Plain");
    EXPECT_NO_THROW(plain.SetChildStyle());
    EXPECT_EQ(plain.SubViewName(), "Plain");
    EXPECT_EQ(plain.BindingCollection(), nullptr);
}

} // namespace
} // namespace mwtest
