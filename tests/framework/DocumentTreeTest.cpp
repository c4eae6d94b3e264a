// The document tree: routing of notifications, freezing, attaching, creation and destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/CDocTemplate.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a notification travels through a small tree of documents and what creating, moving,
// renaming and destroying documents does to that tree. Documents made with Make, their views and
// the factory's DocumentNotify handler append to one shared trace, so a test proves an order by
// comparing that single list. Setup is itself traced, so tests clear the trace just before the
// action they examine. Where order alone is not enough, a test sets onNotify or onUpdate to
// inspect the arguments or to change the tree in the middle of a notification.
class DocumentTree : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        // The factory exists only after the base SetUp, so this must follow it. OpenTraceView
        // needs this template to open a TraceView on a TraceDocument.
        factory->AddViewTemplate("TraceView", "Trace", "TraceDocument", false);
    }
    // Builds app → workspace → project → chain → two devices, each with a view.
    void BuildChain() {
        app = Make("app");
        ws = Make("ws", app);
        project = Make("project", ws);
        chain = Make("chain", project);
        device = Make("device", chain);
        sibling = Make("sibling", chain);
        for (const auto& d : {app, ws, project, chain, device, sibling}) OpenTraceView(d);
        // Creating the documents sends notifications too; clearing here leaves each test with only
        // the entries of its own action.
        trace.clear();
    }
    // Tests that need less than the chain fill only app or ws, and the rest stay null.
    std::shared_ptr<TraceDocument> app, ws, project, chain, device, sibling;
};

// At each level the document hears the notification before its view, then the parent takes over.
// Five levels give ten entries, and the factory hears it once, after the root. The sibling has a
// view as well, so its absence from the list shows that a climb does not branch into other
// children.
TEST_F(DocumentTree, NotificationClimbsToTheRootAndPassesNoSibling) {
    BuildChain();
    device->SendNotify(device, "Ping", 1);
    EXPECT_THAT(trace, ElementsAre("device:Ping", "view(device):Ping", "chain:Ping", "view(chain):Ping",
                                   "project:Ping", "view(project):Ping", "ws:Ping", "view(ws):Ping", "app:Ping",
                                   "view(app):Ping", "factory:Ping"));
}

// The climb comes first, and here it is only app, its view and the factory. Then the sender's
// subtree is walked: c1 before p2 proves depth before breadth, and comm comes last because the
// whole ws branch is finished first. Documents without a view leave a single entry.
TEST_F(DocumentTree, NotificationAtTheRootReachesEveryDocumentDepthFirstAfterDocumentNotify) {
    app = Make("app");
    ws = Make("ws", app);
    auto p1 = Make("p1", ws);
    Make("c1", p1);
    Make("p2", ws);
    Make("comm", app);
    OpenTraceView(app);
    OpenTraceView(p1);
    trace.clear();

    app->SendNotify(app, "Ping", {});
    EXPECT_THAT(trace, ElementsAre("app:Ping", "view(app):Ping", "factory:Ping", "ws:Ping", "p1:Ping",
                                   "view(p1):Ping", "c1:Ping", "p2:Ping", "comm:Ping"));
}

// app sits four levels above device, yet must see device as the sender and not chain, project or
// ws, which passed the notification on.
TEST_F(DocumentTree, EveryReceiverGetsTheSameSenderNameAndValue) {
    BuildChain();
    std::vector<DocumentRef> senders;
    app->onNotify = [&](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        if (name != "Ping") return;
        senders.push_back(sender);
        EXPECT_EQ(vb::CStr(value), "v");
    };
    device->SendNotify(device, "Ping", "v");
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], device);
}

// Freezing is a flag and not a counter: two calls with true are undone by one call with false.
// Only the change from frozen to unfrozen updates the views.
TEST_F(DocumentTree, UnfreezingUpdatesTheViewsOnceWithFreezeAndNothing) {
    app = Make("app");
    auto* view = OpenTraceView(app);
    view->updates.clear();
    // Starts as true so that the last check fails both when the update never comes and when it
    // comes before the flag is cleared.
    bool frozenDuringUpdate = true;
    view->onUpdate = [&](const std::string&) { frozenDuringUpdate = app->Freeze(); };

    app->SetFreeze(false);  // already unfrozen: nothing
    app->SetFreeze(true);
    app->SetFreeze(true);
    EXPECT_THAT(view->updates, IsEmpty());
    app->SetFreeze(false);

    ASSERT_EQ(view->updates.size(), 1u);
    EXPECT_EQ(view->updates[0].Name, "Freeze");
    EXPECT_EQ(view->updates[0].Source, app);
    // The value must be an object variant holding a null reference, which differs from an empty
    // variant; both checks are needed to tell them apart.
    EXPECT_TRUE(view->updates[0].Value.IsObject());
    EXPECT_EQ(view->updates[0].Value.GetObject(), nullptr);
    EXPECT_FALSE(frozenDuringUpdate);
}

// Only view(chain) is missing from the list. The frozen document still gets Notify itself, the
// climb to the factory goes on, and so does the walk down to its children and their views.
TEST_F(DocumentTree, AFrozenDocumentSkipsOnlyItsOwnViews) {
    BuildChain();
    auto child = Make("child", chain);
    trace.clear();
    chain->SetFreeze(true);
    chain->SendNotify(chain, "Ping", {});
    EXPECT_THAT(trace, ElementsAre("chain:Ping", "project:Ping", "view(project):Ping", "ws:Ping", "view(ws):Ping",
                                   "app:Ping", "view(app):Ping", "factory:Ping", "device:Ping",
                                   "view(device):Ping", "sibling:Ping", "view(sibling):Ping", "child:Ping"));
}

// The comparison is case-sensitive, since "app" to "App" counts as a change. The new name is
// stored before the notification goes out, which is why the trace already reads
// "App:InstanceName". Setting the same file name twice still gives two rounds of two entries.
TEST_F(DocumentTree, InstanceNameIsSentOnlyWhenItChangesAndFileNameAlways) {
    app = Make("app");
    trace.clear();
    app->SetInstanceName("app");
    EXPECT_THAT(trace, IsEmpty());
    app->SetInstanceName("App");
    EXPECT_THAT(trace, ElementsAre("App:InstanceName", "factory:InstanceName"));

    trace.clear();
    std::string current = app->FileName();
    app->SetFileName(current);
    app->SetFileName(current);
    EXPECT_THAT(trace, ElementsAre("App:FileName", "factory:FileName", "App:FileName", "factory:FileName"));
}

TEST_F(DocumentTree, MovingADocumentSendsDestroyChildFromTheOldParentBeforeCreateChildFromTheNew) {
    app = Make("app");
    auto a = Make("A", app);
    auto b = Make("B", app);
    auto moved = Make("moved", a);
    std::vector<std::pair<DocumentRef, std::string>> childEvents;
    // app is above both parents, so one hook hears both events. The sender is the parent that
    // loses or gains the child, and the value is the child.
    app->onNotify = [&](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        if (name == "CreateChild" || name == "DestroyChild") {
            EXPECT_EQ(value.As<IDocument>(), moved);
            childEvents.emplace_back(sender, name);
        }
    };

    moved->SetParent(a);  // the current parent: nothing
    EXPECT_THAT(childEvents, IsEmpty());
    moved->SetParent(b);

    ASSERT_EQ(childEvents.size(), 2u);
    EXPECT_EQ(childEvents[0].first, a);
    EXPECT_EQ(childEvents[0].second, "DestroyChild");
    EXPECT_EQ(childEvents[1].first, b);
    EXPECT_EQ(childEvents[1].second, "CreateChild");
    EXPECT_EQ(a->ChildrenCount(), 0);
    // Children are numbered from 1.
    EXPECT_EQ(b->Child(1), moved);
    EXPECT_EQ(moved->Parent(), b);
}

// Tries the document itself and then its own child as the new parent. The refusal must come before
// anything is changed or announced: both parents stay as they were and the trace stays empty.
TEST_F(DocumentTree, ADocumentCannotBecomeItsOwnAncestor) {
    app = Make("app");
    auto a = Make("A", app);
    auto below = Make("below", a);
    trace.clear();
    for (const auto& target : {a, below}) {
        try {
            a->SetParent(target);
            ADD_FAILURE() << "no error";
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, vb::errInvalidCall);
        }
    }
    EXPECT_EQ(a->Parent(), app);
    EXPECT_EQ(below->Parent(), a);
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(DocumentTree, BranchStringIsThePathOfInstanceNames) {
    app = Make("Application");
    auto ws1 = Make("Workspace1", app);
    EXPECT_EQ(app->BranchString(), "Application");
    EXPECT_EQ(ws1->BranchString(), "Application/Workspace1");
}

TEST_F(DocumentTree, CreateRunsOnceAndDestroyOfAnUncreatedDocumentDoesNothing) {
    auto loose = std::make_shared<TraceDocument>();
    // This document is built without the registered creator that normally sets the trace pointer,
    // so it is set by hand.
    loose->trace = &trace;
    loose->Destroy();
    EXPECT_THAT(trace, IsEmpty());

    auto docTemplate = factory->DocumentTemplates().Item("TraceDocument");
    loose->Create("first", docTemplate, nullptr, factory, nullptr, "IDKEY1");
    // A second Create on a created document is ignored: name and key stay those of the first call,
    // and CreateDocument is announced only once.
    loose->Create("second", docTemplate, nullptr, factory, nullptr, "IDKEY2");
    EXPECT_EQ(loose->InstanceName(), "first");
    EXPECT_EQ(loose->Key(), "IDKEY1");
    // Created this way, the document is its own implementer until Destroy clears it.
    EXPECT_EQ(loose->Implementer(), loose);
    EXPECT_EQ(loose->FileName(), "Doc1.txt");
    // The file name given by Create does not count as one that was selected.
    EXPECT_FALSE(loose->FileNameSelected());
    EXPECT_THAT(trace, ElementsAre("first:CreateDocument", "factory:CreateDocument"));

    loose->Destroy();
    EXPECT_FALSE(loose->IsCreated());
    EXPECT_EQ(loose->Implementer(), nullptr);
    EXPECT_EQ(loose->Template(), nullptr);
}

TEST_F(DocumentTree, CreateWithoutKeyTakesAFreshOne) {
    auto a = Make("a");
    auto b = Make("b", a);
    EXPECT_EQ(a->Key().size(), 34u);
    EXPECT_EQ(a->Key().substr(0, 2), "ID");
    EXPECT_NE(a->Key(), b->Key());
}

TEST_F(DocumentTree, CreateAttachesAndAnnouncesTheDocument) {
    app = Make("app");
    trace.clear();
    auto child = Make("child", app);
    // The parent's "CreateChild" goes down its subtree too, so the new child hears it.
    EXPECT_THAT(Only("CreateChild"), ElementsAre("app:CreateChild", "factory:CreateChild", "child:CreateChild"));
    // CreateDocument starts at the new child and climbs, whereas CreateChild starts at the parent.
    // The climb can reach app only if the child is already attached.
    EXPECT_THAT(Only("CreateDocument"), ElementsAre("child:CreateDocument", "app:CreateDocument",
                                                    "factory:CreateDocument"));
    EXPECT_EQ(app->Child(child->Key()), child);
}

// A whole branch goes with its top document. Each notice must still reach app and each document
// must still have its name when it is sent, because the hook reads both.
TEST_F(DocumentTree, DestroySendsTheParentsDestroyDocumentBeforeEachChilds) {
    app = Make("app");
    auto parent = Make("parent", app);
    auto c1 = Make("c1", parent);
    auto c2 = Make("c2", parent);
    std::vector<std::string> destroyed;
    app->onNotify = [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
        if (name == "DestroyDocument") destroyed.push_back(value.As<IDocument>()->InstanceName());
    };

    factory->DestroyDocument(parent);

    EXPECT_THAT(destroyed, ElementsAre("parent", "c1", "c2"));
    EXPECT_EQ(app->ChildrenCount(), 0);
    EXPECT_EQ(parent->ChildrenCount(), 0);
    // Only app is left. The local pointers keep the destroyed objects alive, so their cleared
    // state can be read below.
    EXPECT_EQ(factory->Documents().Count(), 1);
    EXPECT_FALSE(c1->IsCreated());
    EXPECT_EQ(c2->Parent(), nullptr);
}

TEST_F(DocumentTree, DestroyClosesTheDocumentsViews) {
    app = Make("app");
    auto doc = Make("doc", app);
    auto* view = OpenTraceView(doc);
    ASSERT_NE(view, nullptr);
    factory->DestroyDocument(doc);
    EXPECT_EQ(doc->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
    // TraceView deletes itself with deleteLater, so the pointer stays valid until events are
    // processed; doing that before this line would leave it dangling.
    EXPECT_EQ(view->Document(), nullptr);
}

// While c1 handles the notification it removes the next child and then itself. The walk must
// survive the shrinking list, skip c2, which is gone before its turn, and still reach c3.
TEST_F(DocumentTree, AHandlerMayDestroyDocumentsWhileANotificationWalksTheChildren) {
    app = Make("app");
    auto c1 = Make("c1", app);
    auto c2 = Make("c2", app);
    auto c3 = Make("c3", app);
    c1->onNotify = [&](const DocumentRef&, const std::string& name, const vb::Variant&) {
        // Destroying sends further notifications, and the name check keeps them from starting the
        // destruction again.
        if (name == "Ping") {
            factory->DestroyDocument(c2);
            factory->DestroyDocument(c1);
        }
    };
    trace.clear();
    app->SendNotify(app, "Ping", {});
    EXPECT_THAT(Only("Ping"), ElementsAre("app:Ping", "factory:Ping", "c1:Ping", "c3:Ping"));
    EXPECT_EQ(app->ChildrenCount(), 1);
}

TEST_F(DocumentTree, AViewMayCloseItselfAndOthersWhileTheViewsAreUpdated) {
    app = Make("app");
    factory->AddViewTemplate("WindowView", "Window", "TraceDocument", false);
    auto* first = OpenTraceView(app);
    auto* second = factory->CreateView("WindowView", app);
    ASSERT_NE(second, nullptr);
    first->onUpdate = [&](const std::string& name) {
        if (name == "Ping") {
            factory->DestroyView("WindowView", app);
            // Here the view closes itself while its own onUpdate is running. deleteLater keeps the
            // view, and with it the running function, alive until the call has returned.
            factory->DestroyView("TraceView", app);
        }
    };
    app->SendNotify(app, "Ping", {});
    EXPECT_EQ(app->ViewCount(), 0);
    EXPECT_EQ(factory->ViewCount(), 0);
}

TEST_F(DocumentTree, ViewsAreKeptOnePerViewClass) {
    app = Make("app");
    auto* view = OpenTraceView(app);
    app->AddView(view);  // the same view again changes nothing
    EXPECT_EQ(app->ViewCount(), 1);

    TraceView other;
    // Its template is the same as that of the open view, so both have the same view class. It
    // lives on the stack and must not be destroyed through Destroy, whose deleteLater would delete
    // it.
    other.Create(nullptr, factory->FindViewTemplate("TraceDocument_TraceView"), nullptr);
    try {
        app->AddView(&other);
        ADD_FAILURE() << "no error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errDuplicateKey);
    }
    EXPECT_EQ(app->ViewCount(), 1);
    EXPECT_EQ(app->View("TraceView"), view);
    EXPECT_EQ(app->View(1), view);
    EXPECT_EQ(view->Document(), app);

    // Unlike Child, which throws, View answers an unknown name or number with null, and RemoveView
    // ignores it.
    EXPECT_EQ(app->View("Missing"), nullptr);
    EXPECT_EQ(app->View(2), nullptr);
    app->RemoveView("Missing");
    app->RemoveView(5);
    EXPECT_EQ(app->ViewCount(), 1);

    app->RemoveView("TraceView");
    EXPECT_EQ(app->ViewCount(), 0);
    EXPECT_EQ(view->Document(), nullptr);
    // The view no longer belongs to a document after RemoveView, so the test destroys it itself.
    view->Destroy();
}

TEST_F(DocumentTree, AChildThatDoesNotExistIsAnError) {
    app = Make("app");
    Make("child", app);
    // One child exists, so 2 is the first number past the end.
    EXPECT_THROW(app->Child(2), vb::VBError);
    EXPECT_THROW(app->Child("IDNOSUCHKEY"), vb::VBError);
}

// Renewing covers the subtree, and each new key must replace the old one in the parent's children
// and in the factory's documents, or later lookups by key would miss.
TEST_F(DocumentTree, RenewedKeysAreRegisteredWhereverTheDocumentsAreHeld) {
    app = Make("app");
    auto a = Make("a", app);
    auto b = Make("b", a);
    Make("after", app);
    std::string oldA = a->Key();
    std::string oldB = b->Key();

    a->RenewKeys();

    EXPECT_NE(a->Key(), oldA);
    EXPECT_NE(b->Key(), oldB);
    EXPECT_EQ(app->Child(a->Key()), a);
    // The position survives as well: removing a and adding it again at the end would put "after"
    // at 1.
    EXPECT_EQ(app->Child(1), a);
    EXPECT_EQ(a->Child(b->Key()), b);
    EXPECT_TRUE(factory->Documents().Contains(a->Key()));
    EXPECT_FALSE(factory->Documents().Contains(oldB));
    factory->DestroyDocument(a);
    // Destroying must find a and b under their new keys; app and "after" remain.
    EXPECT_EQ(factory->Documents().Count(), 2);
}

TEST_F(DocumentTree, CopyNeedsASourceOfTheSameTemplate) {
    factory->AddDocumentTemplate("Other", "OtherDocument");
    // Both templates create the same C++ class, so the refusal of other below rests on the
    // template and not on the object's type. A refusal is a false result and not an error.
    factory->RegisterDocumentClass<TraceDocument>("OtherDocument");
    auto a = Make("a");
    auto b = Make("b", a);
    auto other = factory->CreateDocument("o", "OtherDocument", a);
    EXPECT_TRUE(a->Copy(b, 0));
    EXPECT_FALSE(a->Copy(nullptr, 0));
    EXPECT_FALSE(a->Copy(other, 0));
}

TEST_F(DocumentTree, ResetCompareReachesTheWholeSubtree) {
    struct Counting : TraceDocument {
        void ResetCompare() override {
            ++resets;
            // The base class carries the call to the children, so an override that leaves this out
            // would cut off everything below it. Exactly one reset per document also shows that no
            // level is visited twice.
            IDocument::ResetCompare();
        }
        int resets = 0;
    };
    factory->AddDocumentTemplate("Counting", "Counting");
    factory->RegisterDocumentClass<Counting>("Counting");
    auto top = std::dynamic_pointer_cast<Counting>(factory->CreateDocument("top", "Counting"));
    auto mid = std::dynamic_pointer_cast<Counting>(factory->CreateDocument("mid", "Counting", top));
    auto leaf = std::dynamic_pointer_cast<Counting>(factory->CreateDocument("leaf", "Counting", mid));
    top->ResetCompare();
    EXPECT_EQ(top->resets, 1);
    EXPECT_EQ(mid->resets, 1);
    EXPECT_EQ(leaf->resets, 1);
}

TEST_F(DocumentTree, DocumentsWithoutFactoryFormATreeOfTheirOwn) {
    auto root = std::make_shared<TraceDocument>();
    auto child = std::make_shared<TraceDocument>();
    root->trace = child->trace = &trace;
    // Without a factory no key is made and the key stays empty, yet the parent still takes the
    // child in. The notification then ends at the root, and destroying the root still takes the
    // child with it.
    root->Create("root", nullptr, nullptr, nullptr);
    child->Create("child", nullptr, root, nullptr);
    EXPECT_EQ(root->Key(), "");
    EXPECT_EQ(root->ChildrenCount(), 1);
    trace.clear();
    child->SendNotify(child, "Ping", {});
    EXPECT_THAT(trace, ElementsAre("child:Ping", "root:Ping"));
    root->Destroy();
    EXPECT_EQ(root->ChildrenCount(), 0);
    EXPECT_FALSE(child->IsCreated());
}

} // namespace
} // namespace mwtest
