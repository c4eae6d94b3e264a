// The factory: templates, creating and destroying documents by class name, unique names, and views.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/CDocTemplate.h"
#include "framework/CViewTemplate.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DocViewFactory : public FactoryFixture {
protected:
    // Records the factory's document and view events as "Event:name".
    void Listen() {
        factory->DocumentCreated.Connect([this](const DocumentRef& d) { events.push_back("Created:" + d->InstanceName()); });
        factory->DocumentDestroyed.Connect(
            [this](const DocumentRef& d) { events.push_back("Destroyed:" + d->InstanceName()); });
        factory->DocumentMoved.Connect([this](const DocumentRef& d) { events.push_back("Moved:" + d->InstanceName()); });
        factory->ViewCreated.Connect([this](IView* v) { events.push_back("ViewCreated:" + v->InstanceName()); });
        factory->ViewDestroyed.Connect([this](IView* v) { events.push_back("ViewDestroyed:" + v->InstanceName()); });
    }
    std::vector<std::string> events;
};

TEST_F(DocViewFactory, AnEmptyInstanceNameTakesTheFirstFreeNumberAndIsHandedBack) {
    Make("Doc1");
    Make("Doc3");
    std::string name;
    auto document = factory->CreateDocument(name, "TraceDocument", {});
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(name, "Doc2");
    EXPECT_EQ(document->InstanceName(), "Doc2");
    // Exact comparison: a name that differs in case does not take the number.
    Make("doc4");
    EXPECT_EQ(factory->UniqueDocumentName("Doc"), "Doc4");
}

TEST_F(DocViewFactory, UniqueFileNamesCountOnlyExactlyEqualNames) {
    EXPECT_EQ(factory->UniqueFileName("Project", "mwp"), "Project1.mwp");
    auto document = Make("d");
    EXPECT_EQ(document->FileName(), "Doc1.txt");
    document->SetFileName("project1.MWP");
    EXPECT_EQ(factory->UniqueFileName("Project", "mwp"), "Project1.mwp");
    document->SetFileName("Project1.mwp");
    EXPECT_EQ(factory->UniqueFileName("Project", "mwp"), "Project2.mwp");
}

TEST_F(DocViewFactory, CreatingWithTheKeyOfARegisteredDocumentReturnsIt) {
    auto document = Make("d");
    Listen();
    trace.clear();
    auto again = factory->CreateDocument("other", "TraceDocument", {}, document->Key());
    EXPECT_EQ(again, document);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(factory->Documents().Count(), 1);
}

TEST_F(DocViewFactory, DocumentsOfUnknownOrUncreatableClassesAreNothing) {
    factory->AddDocumentTemplate("Ghost", "CGhost");  // a template without creator
    Listen();
    EXPECT_EQ(factory->CreateDocument("x", "CUnknown"), nullptr);
    EXPECT_EQ(factory->CreateDocument("x", "CGhost"), nullptr);
    EXPECT_EQ(factory->CreateDocument("x", "tracedocument"), nullptr);  // creators are case-sensitive
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(factory->Documents().Count(), 0);
}

TEST_F(DocViewFactory, ADocumentWhoseCreateFailsLeavesNothingBehind) {
    struct Failing : TraceDocument {
        void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& t, const DocumentRef& parent,
                    const std::shared_ptr<CDocViewFactory>& f, const DocumentRef& impl, const std::string& key) override {
            TraceDocument::Create(name, t, parent, f, impl, key);
            vb::Raise(vb::errOutOfMemory, "Failing.Create");
        }
    };
    factory->AddDocumentTemplate("Failing", "Failing");
    factory->RegisterDocumentClass<Failing>("Failing");
    auto parent = Make("parent");
    Listen();
    EXPECT_EQ(factory->CreateDocument("f", "Failing", parent), nullptr);
    EXPECT_EQ(parent->ChildrenCount(), 0);
    EXPECT_EQ(factory->Documents().Count(), 1);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(DocViewFactory, TheFirstDocumentWithoutParentIsTheRootUntilDestroyed) {
    EXPECT_EQ(factory->Root(), nullptr);
    auto root = Make("root");
    auto child = Make("child", root);
    EXPECT_EQ(factory->Root(), root);
    factory->DestroyDocument(root);
    EXPECT_EQ(factory->Root(), nullptr);
    EXPECT_EQ(factory->Documents().Count(), 0);
    EXPECT_FALSE(factory->DestroyDocument(nullptr));
}

TEST_F(DocViewFactory, DestroyingAParentRaisesDocumentDestroyedForItFirst) {
    auto root = Make("root");
    auto parent = Make("parent", root);
    Make("c1", parent);
    Make("c2", parent);
    Listen();
    factory->DestroyDocument(parent);
    EXPECT_THAT(events, ElementsAre("Destroyed:parent", "Destroyed:c1", "Destroyed:c2"));
}

TEST_F(DocViewFactory, AHandlerThatClearsTheCallersVariableDoesNotStopTheTeardown) {
    auto root = Make("root");
    DocumentRef held = Make("held", root);
    factory->DocumentDestroyed.Connect([&](const DocumentRef&) { held.reset(); });
    EXPECT_TRUE(factory->DestroyDocument(held));
    EXPECT_TRUE(root->Children().empty());
}

TEST_F(DocViewFactory, SetDocumentParentMovesAndTellsOnlyWhenTheParentChanges) {
    auto root = Make("root");
    auto a = Make("a", root);
    auto b = Make("b", root);
    auto moved = Make("moved", a);
    Listen();
    factory->SetDocumentParent(moved, a);
    factory->SetDocumentParent(moved, b);
    EXPECT_THAT(events, ElementsAre("Moved:moved"));
    EXPECT_EQ(moved->Parent(), b);
}

TEST_F(DocViewFactory, CleanDestroysEveryDocument) {
    auto root = Make("root");
    Make("a", root);
    Make("loose");
    factory->Clean();
    EXPECT_EQ(factory->Documents().Count(), 0);
    EXPECT_EQ(root->ChildrenCount(), 0);
}

TEST_F(DocViewFactory, DocumentTemplatesAreRegisteredOnceAndRemovedWithTheirViewTemplatesLeft) {
    std::vector<std::string> added, removed;
    factory->DocumentTemplateCreated.Connect([&](const std::shared_ptr<CDocTemplate>& t) { added.push_back(t->ClassName()); });
    factory->DocumentTemplateRemoved.Connect([&](const std::shared_ptr<CDocTemplate>& t) {
        removed.push_back(t->ClassName());
        EXPECT_TRUE(factory->DocumentTemplates().Contains("CProject"));  // raised before the removal
    });
    auto project = factory->AddDocumentTemplate("Project", "CProject");
    EXPECT_EQ(project->FileNameBase(), "Project");
    EXPECT_EQ(project->FileNameExt(), "txt");
    EXPECT_TRUE(project->IncludeChildren());
    EXPECT_THROW(factory->AddDocumentTemplate("Again", "CProject"), vb::VBError);
    factory->AddViewTemplate("FProjectPropertyPage", "Properties", "CProject", false);

    EXPECT_TRUE(factory->RemoveDocumentTemplate("CProject"));
    EXPECT_THROW(factory->RemoveDocumentTemplate("CProject"), vb::VBError);
    EXPECT_THAT(added, ElementsAre("CProject"));
    EXPECT_THAT(removed, ElementsAre("CProject"));
    EXPECT_NE(factory->FindViewTemplate("CProject_FProjectPropertyPage"), nullptr);
}

TEST_F(DocViewFactory, ViewTemplatesAreKeyedByDocumentAndViewClass) {
    factory->AddDocumentTemplate("Project", "CProject");
    std::vector<std::string> added, removed;
    factory->ViewTemplateCreated.Connect([&](const std::shared_ptr<CViewTemplate>& t) { added.push_back(t->Key()); });
    factory->ViewTemplateRemoved.Connect([&](const std::shared_ptr<CViewTemplate>& t) { removed.push_back(t->Key()); });

    auto page = factory->AddViewTemplate("FProjectPropertyPage", "Properties", "CProject", true);
    EXPECT_EQ(page->Key(), "CProject_FProjectPropertyPage");
    EXPECT_EQ(page->ClassName(), "FProjectPropertyPage");
    EXPECT_EQ(page->DisplayName(), "Properties");
    EXPECT_TRUE(page->Show());
    EXPECT_EQ(page->Document(), factory->DocumentTemplates().Item("CProject"));
    EXPECT_EQ(page->Document()->Views().Item(1), page);
    EXPECT_THROW(factory->AddViewTemplate("FProjectPropertyPage", "Again", "CProject", false), vb::VBError);
    EXPECT_THROW(factory->AddViewTemplate("FView", "View", "CUnregistered", false), vb::VBError);

    EXPECT_TRUE(factory->RemoveViewTemplate("FProjectPropertyPage", "CProject"));
    EXPECT_EQ(factory->DocumentTemplates().Item("CProject")->Views().Count(), 0);
    EXPECT_THROW(factory->RemoveViewTemplate("FProjectPropertyPage", "CProject"), vb::VBError);
    EXPECT_THAT(added, ElementsAre("CProject_FProjectPropertyPage"));
    EXPECT_THAT(removed, ElementsAre("CProject_FProjectPropertyPage"));
}

TEST_F(DocViewFactory, FindViewTemplateByPositionOrExactKeyNeverFails) {
    auto first = factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    auto second = factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    EXPECT_EQ(factory->FindViewTemplate(1), first);
    EXPECT_EQ(factory->FindViewTemplate(2), second);
    EXPECT_EQ(factory->FindViewTemplate(0), nullptr);
    EXPECT_EQ(factory->FindViewTemplate(3), nullptr);
    EXPECT_EQ(factory->FindViewTemplate(-1), nullptr);
    EXPECT_EQ(factory->FindViewTemplate("TraceDocument_WindowView"), second);
    EXPECT_EQ(factory->FindViewTemplate("tracedocument_windowview"), nullptr);
    EXPECT_EQ(factory->FindViewTemplate("Nothing_Here"), nullptr);
}

TEST_F(DocViewFactory, AViewIsNamedByItsDocumentAndClassAndRegisteredInBothLists) {
    factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    auto document = Make("d");
    Listen();
    auto* view = OpenTraceView(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->InstanceName(), document->Key() + "_TraceView");
    EXPECT_EQ(view->DocViewFactory(), factory);
    EXPECT_EQ(document->View("TraceView"), view);
    EXPECT_THAT(factory->Views(), ElementsAre(view));
    EXPECT_THAT(events, ElementsAre("ViewCreated:" + view->InstanceName()));
    // Every new view is told "Nothing" once, with its document as source.
    ASSERT_EQ(view->updates.size(), 1u);
    EXPECT_EQ(view->updates[0].Name, "Nothing");
    EXPECT_EQ(view->updates[0].Source, document);

    EXPECT_TRUE(factory->DestroyView("TraceView", document));
    EXPECT_FALSE(factory->DestroyView("TraceView", document));
    EXPECT_EQ(document->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
    EXPECT_EQ(events.back(), "ViewDestroyed:" + document->Key() + "_TraceView");
}

TEST_F(DocViewFactory, ViewsOfUnknownTemplatesOrClassesAreNothing) {
    factory->AddViewTemplate("FNoCreator", "None", "TraceDocument", false);
    auto document = Make("d");
    EXPECT_EQ(factory->CreateView("TraceView", document), nullptr);  // no such template for the class
    EXPECT_EQ(factory->CreateView("FNoCreator", document), nullptr);
    EXPECT_THROW(factory->CreateView("TraceView", nullptr), vb::VBError);
    EXPECT_EQ(document->ViewCount(), 0);
}

TEST_F(DocViewFactory, AnExclusiveViewClosesTheOpenViewOfItsGroupAndTakesItsPlace) {
    factory->AddDocumentTemplate("Other", "OtherDocument");
    factory->RegisterDocumentClass<TraceDocument>("OtherDocument");
    auto sdi = factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    sdi->SetExclusive(true);
    sdi->SetGroup("SDI");
    auto console = factory->AddViewTemplate("TraceView", "Console", "OtherDocument", false);
    console->SetExclusive(true);
    console->SetGroup("Console");
    factory->RegisterViewClass("PlacedWindow", []() -> IView* {
        auto* w = new WindowView();
        w->Move(150, 300, 1500, 750);
        return w;
    });
    auto placed = factory->AddViewTemplate("PlacedWindow", "Placed", "OtherDocument", false);
    placed->SetExclusive(true);
    placed->SetGroup("SDI");

    auto a = Make("a");
    auto b = factory->CreateDocument("b", "OtherDocument", a);
    auto* first = dynamic_cast<WindowView*>(factory->CreateView("WindowView", a));
    ASSERT_NE(first, nullptr);
    first->Move(1500, 900);
    ASSERT_NE(factory->CreateView("TraceView", b), nullptr);
    Listen();

    auto* second = dynamic_cast<WindowView*>(factory->CreateView("PlacedWindow", b));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ViewDestroyed:" + a->Key() + "_WindowView");
    EXPECT_EQ(events[1], "ViewCreated:" + b->Key() + "_PlacedWindow");
    EXPECT_EQ(a->ViewCount(), 0);
    EXPECT_EQ(b->ViewCount(), 2);  // the console of another group stays open
    // A new window inside the screen (top above 0, left plus width above 100 twips) takes the closed one's place.
    EXPECT_EQ(second->Left(), 1500);
    EXPECT_EQ(second->Top(), 900);
}

TEST_F(DocViewFactory, AnExclusiveWindowAtTheScreenEdgeKeepsItsOwnPlace) {
    auto sdi = factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    sdi->SetExclusive(true);
    sdi->SetGroup("SDI");
    auto a = Make("a");
    auto b = Make("b", a);
    auto* first = dynamic_cast<WindowView*>(factory->CreateView("WindowView", a));
    ASSERT_NE(first, nullptr);
    first->Move(1500, 900);
    auto* second = dynamic_cast<WindowView*>(factory->CreateView("WindowView", b));  // a new window stands at 0, 0
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Top(), 0);
    EXPECT_EQ(second->Left(), 0);
    EXPECT_EQ(a->ViewCount(), 0);
}

TEST_F(DocViewFactory, ShowViewOfAnOpenViewSwitchesToItWithoutASecondOne) {
    factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    auto document = Make("d");
    std::vector<std::string> switches;
    document->onNotify = [&](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        if (name == "SwitchView") {
            EXPECT_EQ(sender, document);
            switches.push_back(vb::CStr(value));
        }
    };
    auto* view = dynamic_cast<TraceView*>(factory->ShowView("TraceView", document, ""));
    ASSERT_NE(view, nullptr);
    auto* again = factory->ShowView("TraceView", document->Key(), "Outputs");
    EXPECT_EQ(again, view);
    EXPECT_EQ(factory->ViewCount(), 1);
    EXPECT_THAT(switches, ElementsAre(document->Key() + "_TraceView", document->Key() + "_TraceView_Outputs"));
    EXPECT_THAT(view->shown, ElementsAre("", "Outputs"));
}

TEST_F(DocViewFactory, AnEmptyViewClassMeansTheDefaultViewAndIsHandedBack) {
    factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false)->SetDefaultView(true);
    auto document = Make("d");
    std::string viewClass;
    EXPECT_EQ(factory->FindView(viewClass, document), nullptr);
    EXPECT_EQ(viewClass, "TraceView");
    viewClass.clear();
    auto* view = factory->ShowView(viewClass, document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(viewClass, "TraceView");
    EXPECT_EQ(view->Template()->ClassName(), "TraceView");
}

TEST_F(DocViewFactory, AnUnknownDocumentKeyIsAnError) {
    factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    EXPECT_THROW(factory->FindView("TraceView", std::string("IDNOSUCHKEY")), vb::VBError);
    EXPECT_THROW(factory->ShowView("TraceView", std::string("IDNOSUCHKEY")), vb::VBError);
}

TEST_F(DocViewFactory, AViewClosedBySwitchViewIsNotShown) {
    factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    auto document = Make("d");
    document->onNotify = [&](const DocumentRef&, const std::string& name, const vb::Variant&) {
        if (name == "SwitchView") factory->DestroyView("TraceView", document);
    };
    EXPECT_EQ(factory->ShowView("TraceView", document), nullptr);
}

TEST_F(DocViewFactory, RootNotifyRaisesDocumentNotify) {
    auto root = Make("root");
    std::vector<std::string> got;
    factory->DocumentNotify.Connect([&](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        got.push_back(sender->InstanceName() + "/" + name + "/" + vb::CStr(value));
    });
    factory->RootNotify(root, "Custom", 7);
    EXPECT_THAT(got, ElementsAre("root/Custom/7"));
}

} // namespace
} // namespace mwtest
