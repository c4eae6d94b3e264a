// The clears of logic pins and macros, on a DQ5790 document with its settings table.

#include <gtest/gtest.h>

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

// Runs the clears against a document filled by the settings table and checks three things: which
// commands go out, which attributes return to their defaults, and whether the document counts as
// changed. Every test starts from a table marked as unchanged, so the dirty flag and the sent
// commands can be traced to the clear itself, provided the setup writes are forgotten first. The
// online, offline, store-only and compare-mode cases differ in exactly these effects.
class Clear : public DQ57xxFixture {
protected:
    // The callback fills the store while the document is being made, so the attributes exist
    // before any test writes to them. The model is captured by value.
    std::shared_ptr<TestModelDocument> Table(Model model = Model::DQ5790) {
        auto doc = MakeDocument(model, {}, [model](IAttributeStore& store, const CSignals& channels) {
            CDQ57xxSettingsTable(store, channels, model).Build();
        });
        // Building the table may not count as a change, or the checks for an unchanged document
        // would mean nothing.
        doc->Store()->SetDirty(false);
        return doc;
    }
    // The commands the engine handed to the device base, as "command|parameter", and forgets them.
    static Lines Sent(TestModelDocument& doc) {
        Lines out;
        for (const auto& call : doc.TakeSends()) out.push_back(call.Command + "|" + call.Parameter);
        return out;
    }
    // Both ends are included: 1 to 24 gives 24 lines, the first being "ULABELALI1,|Logic Input 1".
    static Lines Labels(const std::string& word, const std::string& label, int first, int last) {
        Lines out;
        for (int n = first; n <= last; ++n)
            out.push_back(word + std::to_string(n) + ",|" + label + std::to_string(n));
        return out;
    }
    // Takes the first list by value, so appending changes a copy and calls can be nested.
    static Lines Join(Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Clear, OnDefaultsTheLabelStreamGoesOutAndNothingElse) {
    auto doc = Table();
    struct Row {
        // A pointer to member lets one loop run all four clears on the same document; that works
        // because a clear of default values leaves nothing behind for the next row.
        void (IDQ57xx::*Clear)();
        Lines Expected;
    };
    // The label stream has a fixed frame, ULABELS first and ULABELW last. The pin clears send all
    // labels inside it even when unchanged, 24 for inputs and 20 for outputs, while the macro
    // clear sends just the frame.
    const Row rows[] = {
        {&IDQ57xx::ClearAllLogicInputPins,
         Join(Join({"ULABELS|"}, Labels("ULABELALI", "Logic Input ", 1, 24)), {"ULABELW|"})},
        {&IDQ57xx::ClearAllLogicOutputPins,
         Join(Join({"ULABELS|"}, Labels("ULABELALO", "Logic Output ", 1, 20)), {"ULABELW|"})},
        {&IDQ57xx::ClearAllMacros, {"ULABELS|", "ULABELW|"}},
        {&IDQ57xx::ClearAllMacrosInDataStore, {}},
    };
    for (const Row& row : rows) {
        (doc.get()->*row.Clear)();
        EXPECT_EQ(Sent(*doc), row.Expected);
        EXPECT_FALSE(doc->Store()->Dirty()) << "nothing changed";
    }
}

// Mixes attributes a clear must reset with neighbours it must keep, such as labels, polarities and
// a preset, so a clear that reaches too far is caught too.
TEST_F(Clear, OnlyChangedPinsAndMacrosAreSentAndTheRestIsLeftAlone) {
    auto doc = Table();
    Store(*doc, "LogicInput3Held", std::string("MACROX4"));
    Store(*doc, "LogicGroup1Value7Command", std::string("PRESETX20"));
    Store(*doc, "LogicGroup1Label", std::string("Doors"));
    Store(*doc, "LogicInput3Polarity", true);
    Store(*doc, "LogicOutput2Deactivated", std::string("LI1"));
    Store(*doc, "LogicOutput2Polarity", true);
    Store(*doc, "Macro5Label", std::string("Lights"));
    Store(*doc, "Macro9Contents", std::string("GAINI3-20"));
    Store(*doc, "Preset20Contents", std::string("MUTEI11\r"));
    doc->Store()->SetDirty(false);
    // Forgets what the setup writes may have sent, so that the lists below start with the clear.
    doc->TakeSends();

    doc->ClearAllLogicInputPins();
    const Lines in = Sent(*doc);
    // 24 labels and 2 frame lines come first, then one command for each of the two changed
    // attributes. The assertion also guards the indexes 26 and 27 below.
    ASSERT_EQ(in.size(), 26u + 2u);
    EXPECT_EQ(in[26], "LIH3,|");      // the held command of input 3, now empty
    EXPECT_EQ(in[27], "LIN1,7,|");  // group 1's value 7
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicInput3Held")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicGroup1Value7Command")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicGroup1Label")), "Doors");
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicInput3Polarity")), "True");
    EXPECT_TRUE(doc->Store()->Dirty());

    // Reset before the next clear, or the flag left by the input pins would satisfy the check for
    // the output pins.
    doc->Store()->SetDirty(false);
    doc->ClearAllLogicOutputPins();
    // 20 labels and 2 frame lines, and one command for the changed Deactivated text; the changed
    // polarity adds none.
    EXPECT_EQ(Sent(*doc).size(), 22u + 1u);
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicOutput2Deactivated")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicOutput2Polarity")), "True");
    EXPECT_TRUE(doc->Store()->Dirty());

    doc->Store()->SetDirty(false);
    doc->ClearAllMacros();
    // A changed label gives its label command, changed contents the macro commands (empty: start and write).
    EXPECT_EQ(Sent(*doc), (Lines{"ULABELS|", "ULABELAM5,|Macro 5", "ULABELW|", "MACROS9|", "MACROW9|"}));
    // A label goes back to its numbered default and not to an empty text, while contents become
    // empty.
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro5Label")), "Macro 5");
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset20Contents")), "MUTEI11\r");
    EXPECT_TRUE(doc->Store()->Dirty());
}

TEST_F(Clear, TheStoreOnlyResetSendsNothingAndLeavesTheDocumentUnchanged) {
    auto doc = Table();
    Store(*doc, "Macro5Label", std::string("Lights"));
    Store(*doc, "Macro9Contents", std::string("GAINI3-20"));
    Store(*doc, "Preset20Contents", std::string("MUTEI11\r"));
    doc->Store()->SetDirty(false);
    doc->TakeSends();
    // Empties the wire as well, since the check below covers both the device base and the wire.
    chain->TakeWire();
    doc->ClearAllMacrosInDataStore();
    EXPECT_EQ(Sent(*doc), Lines{});
    EXPECT_EQ(chain->TakeWire(), Lines{});
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro5Label")), "Macro 5");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro9Contents")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset20Contents")), "MUTEI11\r");
    // The values did change, yet the document is not marked: this reset differs from
    // ClearAllMacros in both the silence and the flag.
    EXPECT_FALSE(doc->Store()->Dirty());
}

TEST_F(Clear, InCompareModeTheStoreOnlyResetTouchesTheCompareValuesAlone) {
    auto doc = Table();
    Store(*doc, "Macro9Contents", std::string("GAINI3-20"));
    Store(*doc, "Macro5Label", std::string("Lights"));
    const auto source = doc->Store();
    source->ResetCompare();
    // From here until the flag is taken back, the reset works on the compare values. The compare
    // side is reset first so that it starts from a known state.
    source->SetCompareFlag(true);
    doc->ClearAllMacrosInDataStore();
    source->SetCompareFlag(false);
    // The document keeps both edits, while the compare values hold the defaults; a reset that
    // ignored the flag would have lost the edits.
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro9Contents")), "GAINI3-20");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro5Label")), "Lights");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro9Contents")), "");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro5Label")), "Macro 5");
}

TEST_F(Clear, OfflineEveryClearResetsTheDocumentAndNothingGoesOut) {
    auto doc = Table();
    doc->SetOnline(false);
    Store(*doc, "LogicInput1Activated", std::string("MACROX1"));
    Store(*doc, "LogicOutput1Activated", std::string("LI1"));
    // Uses number 0 so that a clear which starts counting macros at 1 would be found out.
    Store(*doc, "Macro0Contents", std::string("GAINI3-20"));
    // Removes anything the setup put on the wire, so the check after the three clears covers those
    // alone.
    chain->TakeWire();
    doc->ClearAllLogicInputPins();
    doc->ClearAllLogicOutputPins();
    doc->ClearAllMacros();
    EXPECT_EQ(chain->TakeWire(), Lines{});
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicInput1Activated")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("LogicOutput1Activated")), "");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro0Contents")), "");
    EXPECT_TRUE(doc->Store()->Dirty()) << "the exit warning must know of the clear";
}

} // namespace
} // namespace mwtest
