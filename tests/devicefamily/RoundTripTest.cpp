// Sender and parser agree: the line that SendAttribute makes for a key, read back by HandleMessage on a
// second document, stores the same value under the same key (compared by text form, as the attributes
// compare). A key that does not come back is a disagreement between the commands and the replies; the test
// lists every one with the line that was sent and the value that came back.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ModelClassDocuments.h"
#include "ReplyFixture.h"
#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxCommandTables.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {
namespace {

// One model with every kind of channel, one with the telephone channels and output "L", one with almost none.
constexpr Model kModels[] = {Model::DQ5790, Model::DQ5746e, Model::DQ5705};

// The document's place and state, which no device command carries.
const std::set<std::string> kDocumentState{"Address", "Online"};

class RoundTrip : public ReplyFixture {
protected:
    // A value of the key's type that differs from the neutral one a fresh document holds.
    static vb::Variant Typical(const std::string& key, const vb::Variant& neutral, int index = 0) {
        if (const std::string* digits = DeviceDigitText(key)) return *digits;
        if (neutral.IsBoolean()) return index % 2 == 0;
        if (neutral.IsString()) return std::string("Desk 12");
        return vb::Integer(index % 9 + 1 + (index == 0 ? 2 : 0));
    }

    // Hands every line of a diverted text to the receiver as the sender's reply: a bus-slot column depends
    // on the address of the device that sent it.
    template <class Doc>
    static void Feed(Doc& receiver, const std::string& text, const std::string& address) {
        for (const std::string& line : vb::Split(text, "\r"))
            if (!line.empty()) receiver.HandleMessage(address, line);
    }

    // "key: sent <line> -> <value back>" for a key whose value does not come back.
    static std::string Disagreement(const std::string& key, const std::string& text,
                                    const vb::Variant& back) {
        std::string shown;
        for (char c : text)
            shown += c == '\r' ? std::string("|") : std::string(1, c);
        return key + ": sent " + shown + " -> " + TypedText(back);
    }

    std::pair<std::shared_ptr<TestModelDocument>, std::shared_ptr<TestModelDocument>>
    Pair(Model model, TestModelDocument::StoreBuilder builder = {}) {
        const std::string letter(1, FixtureOf(model).AddressLetter);
        auto sender = MakeDocument(model, letter + "03", builder);
        auto receiver = MakeDocument(model, letter + "04", builder);
        return {sender, receiver};
    }

    // Each key with the value `valueOf` gives it, through the sender's command and the receiver's parser.
    // `checked` counts the keys that have a command.
    template <class Doc, typename ValueOf>
    std::vector<std::string> SingleKeyFailures(Doc& sender, Doc& receiver,
                                               const std::vector<std::string>& keys, ValueOf valueOf,
                                               std::size_t& checked) {
        std::vector<std::string> failures;
        checked = 0;
        for (const std::string& key : keys) {
            // A macro's contents go out as a sequence of lines, which a listing reads back differently.
            if (key.starts_with("Macro") && key.ends_with("Contents")) continue;
            const vb::Variant value = valueOf(key, sender.GetValue(key));
            Store(sender, key, value);
            const std::string text = Diverted(sender, key);
            if (text.empty()) continue;
            ++checked;
            Feed(receiver, text, sender.Address());
            const vb::Variant back = receiver.GetValue(key);
            if (vb::CStr(back) != vb::CStr(value)) failures.push_back(Disagreement(key, text, back));
        }
        return failures;
    }

    // Every "*" key that the stored keys call for, each through the sender's command and the receiver's
    // parser: the failures, and how many lists there were.
    template <class Doc>
    std::vector<std::string> AllChannelFailures(Doc& sender, Doc& receiver, const std::vector<std::string>& stored,
                                                std::size_t& listCount);

    // A sender and a receiver of the model's class, where the model has one.
    template <class Doc>
    std::pair<std::shared_ptr<Doc>, std::shared_ptr<Doc>> ClassPair(Model model) {
        const std::string letter(1, FixtureOf(model).AddressLetter);
        return {MakeClassDocument<Doc>(*line, letter + "03"), MakeClassDocument<Doc>(*line, letter + "04")};
    }
};

template <class Doc>
std::vector<std::string> RoundTrip::AllChannelFailures(Doc& sender, Doc& receiver,
                                                       const std::vector<std::string>& stored,
                                                       std::size_t& listCount) {
    const auto lists = AllChannelLists(sender, stored);

    std::vector<std::string> failures;
    for (const auto& [listKey, keys] : lists) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            Store(sender, keys[i], Typical(keys[i], sender.GetValue(keys[i]), static_cast<int>(i)));
        const std::string text = Diverted(sender, listKey);
        if (text.empty()) {
            failures.push_back(listKey + ": no command");
            continue;
        }
        Feed(receiver, text, sender.Address());
        for (const std::string& key : keys) {
            const vb::Variant back = receiver.GetValue(key);
            if (vb::CStr(back) != vb::CStr(sender.GetValue(key)))
                failures.push_back(listKey + ": " + Disagreement(key, text, back));
        }
    }
    listCount = lists.size();
    return failures;
}

TEST_F(RoundTrip, EverySingleKeyComesBackUnderItself) {
    for (const Model model : kModels) {
        auto [sender, receiver] = Pair(model);
        std::size_t checked = 0;
        const auto failures = SingleKeyFailures(
            *sender, *receiver, FixtureStoreKeys(sender->SignalList()),
            [](const std::string& key, const vb::Variant& neutral) { return Typical(key, neutral); },
            checked);
        EXPECT_TRUE(failures.empty()) << FixtureOf(model).FriendlyName << ":\n"
                                      << testing::PrintToString(failures);
        EXPECT_GT(checked, 500u) << FixtureOf(model).FriendlyName;
        EXPECT_EQ(TakeWire(), Lines{});
    }
}

// The same on the model's own settings table: its keys, its types, and values away from its defaults; on a
// test document with the table, and on the model's own class where it has one.
TEST_F(RoundTrip, EverySettingOfTheSettingsTableComesBackUnderItself) {
    auto check = [&](auto& sender, auto& receiver, const std::string& shown) {
        std::vector<std::string> keys;
        for (const auto& attribute : sender.Store()->Attributes())
            if (!kDocumentState.contains(attribute->Name())) keys.push_back(attribute->Name());
        std::size_t checked = 0;
        const auto failures = SingleKeyFailures(
            sender, receiver, keys,
            [](const std::string& key, const vb::Variant& byDefault) -> vb::Variant {
                if (const std::string* digits = DeviceDigitText(key)) return *digits;
                if (byDefault.IsBoolean()) return !byDefault.GetBoolean();
                if (byDefault.IsString()) return Typical(key, byDefault);
                const std::int32_t number = vb::CLng(byDefault);
                const std::int32_t other = number == 32767 ? number - 1 : number + 1;
                if (byDefault.Type() == vb::VarType::Long) return vb::Long(other);
                return vb::Integer(other);
            },
            checked);
        // The settings table holds "DSPLoadEnable" as a number, while the reply stores the flag it carries
        // as a Boolean: "1" against "True" in every comparison after the reply.
        std::set<std::string> failed;
        for (const std::string& failure : failures)
            failed.insert(failure.substr(0, failure.find(':')));
        EXPECT_EQ(failed, std::set<std::string>{"DSPLoadEnable"}) << shown << ":\n"
                                                                  << testing::PrintToString(failures);
        EXPECT_GT(checked, 500u) << shown;
        EXPECT_EQ(TakeWire(), Lines{}) << shown;
    };
    for (const Model model : kModels) {
        auto [sender, receiver] = Pair(model, [model](IAttributeStore& store, const CSignals& channels) {
            CDQ57xxSettingsTable(store, channels, model).Build();
        });
        check(*sender, *receiver, FixtureOf(model).FriendlyName);
    }
    for (const Model model : kClassModels)
        ForEachModelClass(model, [&](auto type) {
            auto [sender, receiver] = ClassPair<typename decltype(type)::type>(model);
            check(*sender, *receiver, FixtureOf(model).ClassName);
        });
}

TEST_F(RoundTrip, EveryAllChannelKeyBringsBackEachChannel) {
    for (const Model model : kModels) {
        auto [sender, receiver] = Pair(model);
        std::size_t lists = 0;
        const auto failures =
            AllChannelFailures(*sender, *receiver, FixtureStoreKeys(sender->SignalList()), lists);
        EXPECT_TRUE(failures.empty()) << FixtureOf(model).FriendlyName << ":\n"
                                      << testing::PrintToString(failures);
        EXPECT_GT(lists, 20u);
    }
}

TEST_F(RoundTrip, EveryAllChannelKeyOfTheSettingsTableBringsBackEachChannel) {
    auto check = [&](auto& sender, auto& receiver, const std::string& shown) {
        std::vector<std::string> stored;
        for (const auto& attribute : sender.Store()->Attributes())
            stored.push_back(attribute->Name());
        std::size_t lists = 0;
        const auto failures = AllChannelFailures(sender, receiver, stored, lists);
        EXPECT_TRUE(failures.empty()) << shown << ":\n" << testing::PrintToString(failures);
        EXPECT_GT(lists, 20u) << shown;
    };
    for (const Model model : kModels) {
        auto [sender, receiver] = Pair(model, [model](IAttributeStore& store, const CSignals& channels) {
            CDQ57xxSettingsTable(store, channels, model).Build();
        });
        check(*sender, *receiver, FixtureOf(model).FriendlyName);
    }
    for (const Model model : kClassModels)
        ForEachModelClass(model, [&](auto type) {
            auto [sender, receiver] = ClassPair<typename decltype(type)::type>(model);
            check(*sender, *receiver, FixtureOf(model).ClassName);
        });
}

} // namespace
} // namespace mwtest
