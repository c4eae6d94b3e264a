/*
 * These tests pin down what Collection and Event do when they are changed while in use, along with
 * their basic results. The collection tests build a small list of letters, edit it by key or by
 * position, and compare the items joined into one string, so that one check covers both content
 * and order. The event tests have handlers append to a local string or vector, which then shows
 * who was called and in what order. Tables of cases run the variants that differ only in one call
 * or callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"
#include "support/VBErrors.h"
#include "platform/runtime/Event.h"

using namespace vb;

namespace {

// A collection of "a".."e" under the keys "K1".."K5".
Collection<std::string> Letters() {
    Collection<std::string> c;
    const char* letters[] = {"a", "b", "c", "d", "e"};
    // The key number equals the starting position, so "K3" and position 3 both mean "c" until an
    // add or a removal shifts the items.
    for (int i = 0; i < 5; ++i) c.Add(letters[i], "K" + std::to_string(i + 1));
    return c;
}

std::string Joined(const Collection<std::string>& c) {
    std::string out;
    for (const auto& s : c.Items()) out += s;
    return out;
}

} // namespace

TEST(RuntimeCollection, PositionsKeysAndErrors) {
    auto c = Letters();
    EXPECT_EQ(c.Count(), 5);
    EXPECT_EQ(c.Item(1), "a");
    EXPECT_EQ(c.Item(5), "e");
    EXPECT_EQ(c.Item("k3"), "c");  // keys ignore case
    EXPECT_TRUE(c.Contains("K2"));
    EXPECT_FALSE(c.Contains("K9"));
    EXPECT_EQ(c.IndexOf("k4"), 4);
    // Positions start at 1, which leaves 0 free to mean "not found". Item raises an error for a
    // missing key instead.
    EXPECT_EQ(c.IndexOf("none"), 0);
    EXPECT_EQ(c.KeyAt(2), "K2");

    c.Add("x", "", 1);  // before the first
    // Position 3 is counted after "x" went in: "xabcde" has "b" third, so "y" lands between "a"
    // and "b".
    c.Add("y", "KY", 3);
    EXPECT_EQ(Joined(c), "xaybcde");
    EXPECT_EQ(c.IndexOf("K1"), 2);

    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    // The calls share c by reference and run in table order against its seven items, so 8 is the
    // first index past the end. A call that wrongly succeeded would also upset the rows after it.
    const Case cases[] = {
        {"duplicate key", [&] { c.Add("z", "k1"); }, errDuplicateKey},
        {"missing key", [&] { c.Item("K9"); }, errInvalidCall},
        {"remove missing key", [&] { c.Remove("K9"); }, errInvalidCall},
        {"index 0", [&] { c.Item(0); }, errSubscriptOutOfRange},
        {"index past the end", [&] { c.Item(8); }, errSubscriptOutOfRange},
        {"remove past the end", [&] { c.Remove(8); }, errSubscriptOutOfRange},
        {"before past the end", [&] { c.Add("z", "KZ", 9); }, errSubscriptOutOfRange},
    };
    for (const auto& k : cases) EXPECT_EQ(mwtest::ErrorNumber(k.call), k.error) << k.what;
    // Failed adds leave nothing behind, not even their key.
    EXPECT_EQ(Joined(c), "xaybcde");
    EXPECT_FALSE(c.Contains("KZ"));
    // If the failed add had kept its key, this one would raise errDuplicateKey.
    c.Add("z", "KZ");
    EXPECT_EQ(c.Item("kz"), "z");

    c.Remove("K1");
    // With "a" gone the list is "xybcdez", so position 1 is "x", which was added without a key.
    c.Remove(1);
    EXPECT_EQ(Joined(c), "ybcdez");
    EXPECT_FALSE(c.Contains("K1"));
    c.Add("a again", "K1");  // a removed key is free again
    EXPECT_EQ(c.Item("K1"), "a again");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Contains("K2"));
}

// A walk goes on correctly when its callback edits the collection: removed items not yet reached
// are skipped, and added ones are not visited. In the last case "d" is taken out and put back at
// the end, so it counts as new: the walk sees "abce" while the list ends as "abced".
TEST(RuntimeCollection, RemovalDuringAWalk) {
    struct Case {
        const char* what;
        std::function<void(Collection<std::string>&, const std::string&)> onVisit;
        const char* visited;
        const char* left;
    };
    const Case cases[] = {
        {"each removes itself",
         [](auto& c, const std::string&) { c.Remove(1); }, "abcde", ""},
        {"c removes itself by key",
         [](auto& c, const std::string& s) { if (s == "c") c.Remove("K3"); }, "abcde", "abde"},
        {"b removes the next one",
         [](auto& c, const std::string& s) { if (s == "b") c.Remove("K3"); }, "abde", "abde"},
        {"d removes an earlier one",
         [](auto& c, const std::string& s) { if (s == "d") c.Remove("K1"); }, "abcde", "bcde"},
        {"a clears all",
         [](auto& c, const std::string& s) { if (s == "a") c.Clear(); }, "a", ""},
        {"b adds, the new one is not visited",
         [](auto& c, const std::string& s) { if (s == "b") c.Add("n", "", 1); }, "abcde", "nabcde"},
        {"c removes d and adds it again",
         [](auto& c, const std::string& s) {
             if (s == "c") {
                 c.Remove("K4");
                 c.Add("d", "K4");
             }
         },
         "abce", "abced"},
    };
    for (const auto& k : cases) {
        auto c = Letters();
        std::string visited;
        c.ForEach([&](std::string& s) {
            // Record the item before the edit, because s refers to the element inside the
            // collection and onVisit may remove it.
            visited += s;
            k.onVisit(c, s);
        });
        EXPECT_EQ(visited, k.visited) << k.what;
        EXPECT_EQ(Joined(c), k.left) << k.what;
    }
}

TEST(RuntimeCollection, ForEachStopsWhenAskedAndEditsInPlace) {
    auto c = Letters();
    std::string visited;
    c.ForEach([&](std::string& s) {
        visited += s;
        s += "!";
        // Returning false ends the walk. The test is on the changed text, so "b" is already "b!"
        // when it stops, and "c" stays untouched.
        return s != "b!";
    });
    EXPECT_EQ(visited, "ab");
    EXPECT_EQ(c.Item(1), "a!");
    EXPECT_EQ(c.Item("K2"), "b!");
    EXPECT_EQ(c.Item(3), "c");
}

TEST(RuntimeEvent, RaisesInConnectionOrder) {
    Event<int, const std::string&> e;
    std::vector<std::string> calls;
    e.Connect([&](int n, const std::string& s) { calls.push_back("1:" + std::to_string(n) + s); });
    e.Connect([&](int n, const std::string& s) { calls.push_back("2:" + std::to_string(n) + s); });
    e.Raise(7, "x");
    e(8, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:7x", "2:7x", "1:8y", "2:8y"}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(RuntimeEvent, ConnectAndDisconnectDuringARaise) {
    Event<> e;
    std::string calls;
    // The ids are declared first because the handlers capture them by reference and read them only
    // during Raise, when all three are set.
    ConnectionId self = 0, second = 0, third = 0;
    self = e.Connect([&] {
        calls += "A";
        e.Disconnect(self);  // itself
    });
    second = e.Connect([&] {
        calls += "B";
        e.Disconnect(third);  // a later one: not called in this raise either
        e.Connect([&] { calls += "N"; });  // new: first called by the next raise
    });
    third = e.Connect([&] { calls += "C"; });
    e.Raise();
    EXPECT_EQ(calls, "AB");
    calls.clear();
    e.Raise();
    // B runs again here and connects a second "N" handler, which is why the last raise gives "NN"
    // once B is gone.
    EXPECT_EQ(calls, "BN");
    e.Disconnect(second);
    e.Disconnect(second);  // twice is harmless
    e.Disconnect(12345);
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, "NN");
}

TEST(RuntimeEvent, DisconnectAllDuringARaiseStopsIt) {
    Event<> e;
    std::string calls;
    e.Connect([&] {
        calls += "A";
        e.DisconnectAll();
    });
    e.Connect([&] { calls += "B"; });
    e.Raise();
    // The second raise finds no handlers, so calls stays "A".
    e.Raise();
    EXPECT_EQ(calls, "A");
    EXPECT_EQ(e.Count(), 0);
}

TEST(RuntimeEvent, EventDestroyedByAHandler) {
    struct Sender {
        Event<Sender*> Changed;
        std::string Name = "sender";
    };
    auto sender = std::make_unique<Sender>();
    std::string calls;
    sender->Changed.Connect([&](Sender* s) {
        // Name must be read before the reset, since s dangles afterwards. The string calls lives
        // outside the sender and survives it.
        calls += s->Name;
        sender.reset();  // the owner of the event goes away in its own raise
    });
    // Handlers after it would see a dead sender: they are not called.
    sender->Changed.Connect([&](Sender* s) { calls += "!" + s->Name; });
    sender->Changed.Raise(sender.get());
    EXPECT_EQ(calls, "sender");
    EXPECT_EQ(sender, nullptr);
}

TEST(RuntimeEvent, ScopedConnection) {
    std::string calls;
    auto e = std::make_unique<Event<>>();
    {
        Event<>::Scoped a(*e, [&] { calls += "a"; });
        Event<>::Scoped b(*e, [&] { calls += "b"; });
        // The connection passes to the new owner without being doubled or dropped: "b" is called
        // once by the raise below.
        Event<>::Scoped moved = std::move(b);
        e->Raise();
    }
    // Leaving the block has disconnected both handlers, so this raise adds nothing.
    e->Raise();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(e->Count(), 0);

    // The event may go first; the connection then lets go quietly.
    Event<>::Scoped late(*e, [&] { calls += "late"; });
    e.reset();
    late.Reset();
    EXPECT_EQ(calls, "ab");
}
