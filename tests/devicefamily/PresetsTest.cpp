// Presets and macros online and offline: the device commands, the local replay and the views' updates.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ReplyFixture.h"
#include "framework/CDataSource.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/ICompareResultsView.h"

namespace mwtest {
namespace {

class Presets : public ReplyFixture {};

TEST_F(Presets, OnlineEachOperationOnlySendsItsCommand) {
    Watch(Model::DQ5790);
    // Preset 20 and macro 3 hold a gain of -7 for input 3, so that a local replay, which must not
    // happen online, would show in Input3Gain.
    Store(*doc, "Preset20Contents", std::string("GAINI3-7\r"));
    Store(*doc, "Macro3Contents", std::string("GAINI3-7"));
    Store(*doc, "LastPresetExecuted", vb::Integer(0));  // the defaults start it at 48, no preset
    doc->stored.clear();
    // A pointer to member lets one loop drive the five operations, as they share a signature. Wire
    // is the full line, address included.
    struct Row {
        void (IDQ57xx::*Operation)(std::int16_t);
        std::int16_t Number;
        std::string Wire;
    };
    const Row rows[] = {
        {&IDQ57xx::SelectPreset, 20, "F03PRESETX20"}, {&IDQ57xx::StorePreset, 21, "F03PRESETW21"},
        {&IDQ57xx::SetPowerOnPreset, 20, "F03PRESETP20"}, {&IDQ57xx::KillPreset, 21, "F03PRESETK21"},
        {&IDQ57xx::ExecuteMacro, 3, "F03MACROX3"},
    };
    for (const Row& row : rows) {
        (doc.get()->*row.Operation)(row.Number);
        EXPECT_EQ(TakeWire(), Lines{row.Wire});
        // The device's answer sets the values, not the command.
        EXPECT_EQ(Typed("LastPresetExecuted"), "Integer:0");
        // Still 0 and not -7: neither the preset nor the macro was replayed here.
        EXPECT_EQ(Typed("Input3Gain"), "Integer:0");
        EXPECT_EQ(view->Take(), Lines{});
        // The device acknowledges (and the parser takes its answer), so the next command goes out at once.
        Reply(row.Wire.substr(3));
        // The answer may have changed values and told the view. Both are put back, so that the
        // next row starts from an empty view and LastPresetExecuted 0.
        view->Take();
        Store(*doc, "LastPresetExecuted", vb::Integer(0));
    }
}

TEST_F(Presets, OfflineTheDocumentDoesTheWorkAndTellsItsViews) {
    Watch(Model::DQ5790);
    // From here on the document itself has to store, replay and delete; the final check of the
    // wire shows that no command left it.
    doc->SetOnline(false);
    Store(*doc, "Input3Gain", vb::Integer(-20));
    view->Take();

    // Storing offline writes the current settings as text into the preset's contents, the same
    // text SaveSettingsToString gives. The gain of -20 is part of it.
    doc->StorePreset(20);
    const std::string stored = vb::CStr(doc->GetValue("Preset20Contents"));
    EXPECT_EQ(stored, doc->SaveSettingsToString());
    EXPECT_FALSE(stored.empty());
    // Moves the gain away from the stored state, so that the replay has something to undo: -5 must
    // go back to -20.
    Store(*doc, "Input3Gain", vb::Integer(-5));
    doc->SelectPreset(20);
    EXPECT_EQ(Typed("Input3Gain"), "Integer:-20");
    EXPECT_EQ(Typed("LastPresetExecuted"), "Integer:20");
    doc->SetPowerOnPreset(20);
    EXPECT_EQ(Typed("PresetPowerUp"), "Integer:20");
    // Killing a preset empties its contents. The checks of an empty preset further down rely on
    // this.
    doc->KillPreset(20);
    EXPECT_EQ(Typed("Preset20Contents"), "String:");
    // The fixture store's capture holds the power-up preset too (it carries no preset flags), whose replay
    // hints "PresetUpdated"; the operations' own updates are the four below.
    Lines own;
    // rfind with position 0 matches at the start only, so this drops exactly the updates that
    // begin with "PresetUpdated".
    for (const std::string& update : view->Take())
        if (update.rfind("PresetUpdated", 0) != 0) own.push_back(update);
    EXPECT_EQ(own, (Lines{"PresetSaved=20", "PresetSelected=20", "PowerOnPresetUpdated=20", "PresetDeleted=20"}));

    // An empty preset or macro does nothing at all.
    Store(*doc, "LastPresetExecuted", vb::Integer(7));
    // Preset 20 was emptied above and macro 4 has had no text yet. The 7 would be overwritten if
    // SelectPreset counted as executed, and a comparison would leave an entry in compareViews.
    doc->SelectPreset(20);
    doc->ComparePreset(20);
    doc->ExecuteMacro(4);
    EXPECT_EQ(Typed("LastPresetExecuted"), "Integer:7");
    EXPECT_EQ(view->Take(), Lines{});
    EXPECT_TRUE(doc->compareViews.empty());

    // With text in it the same macro is applied to the document, but unlike a preset it sends the
    // views no update.
    Store(*doc, "Macro4Contents", std::string("GAINI3-9"));
    doc->ExecuteMacro(4);
    EXPECT_EQ(Typed("Input3Gain"), "Integer:-9");
    EXPECT_EQ(view->Take(), Lines{});
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(Presets, AppendMacroBuildsTheTextAndTellsTheChainAtTheEmptyLine) {
    Watch(Model::DQ5790);
    // Lines are joined by a carriage return, and the empty line marks the end: it adds the closing
    // return and only then is the chain told. "MUTEO11", "MUTEO21" and "" give
    // "MUTEO11\rMUTEO21\r" and one update.
    doc->AppendMacro(9, "MUTEO11");
    doc->AppendMacro(9, "MUTEO21");
    EXPECT_TRUE(chainChild->macroUpdates.empty());
    doc->AppendMacro(9, "");
    EXPECT_EQ(Typed("Macro9Contents"), "String:MUTEO11\rMUTEO21\r");
    EXPECT_EQ(chainChild->macroUpdates, (Lines{"MacroUpdated=9"}));

    Store(*doc, "Macro10Contents", std::string("MUTEI11"));
    const auto source = doc->Store();
    // While the compare flag is on, reads and writes go to the compare values. The macro's compare
    // text is emptied first, so the appended lines start afresh, and the live text "MUTEI11" stays
    // as it was.
    source->ResetCompare();
    source->SetCompareFlag(true);
    doc->SetDeviceValue("Macro10Contents", std::string());
    doc->AppendMacro(10, "MUTEI21");
    doc->AppendMacro(10, "MUTEI31");
    source->SetCompareFlag(false);
    EXPECT_EQ(Typed("Macro10Contents"), "String:MUTEI11");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro10Contents")), "MUTEI21\rMUTEI31");

    // No empty line follows here, so the text ends without a return.
    doc->AppendPreset(22, "MUTEI11");
    doc->AppendPreset(22, "MUTEI21");
    EXPECT_EQ(Typed("Preset22Contents"), "String:MUTEI11\rMUTEI21");
    doc->WriteMacro(9);
    EXPECT_EQ(Typed("Macro9Contents"), "String:MUTEO11\rMUTEO21\r");
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(Presets, AListingEmptiesTheContentsBeforeTheDeviceAnswers) {
    Watch(Model::DQ5790);
    Store(*doc, "Preset20Contents", std::string("MUTEI11\r"));
    Store(*doc, "Macro5Contents", std::string("MUTEI11"));
    doc->ListPreset(20);
    EXPECT_EQ(Typed("Preset20Contents"), "String:");
    EXPECT_EQ(TakeWire(), Lines{"F03PRESETL20"});
    // The answer acknowledges the first listing; without it the next command would have to wait
    // and TakeWire would find nothing.
    Reply("PRESETL20");
    doc->ListMacro(5);
    EXPECT_EQ(Typed("Macro5Contents"), "String:");
    EXPECT_EQ(TakeWire(), Lines{"F03MACROL5"});
}

TEST_F(Presets, ComparingAPresetFillsTheCompareValuesAndOpensTheResultsOnce) {
    Watch(Model::DQ5790);
    Store(*doc, "Input3Gain", vb::Integer(-5));
    Store(*doc, "Preset20Contents", std::string("GAINI3-20\rMUTEI21\r"));
    // The preset is replayed into the compare values, with the flag switched off again afterwards:
    // the live gain stays -5 while its compare value becomes -20. Nothing is sent, although the
    // device is online.
    doc->ComparePreset(20);
    EXPECT_EQ(doc->compareViews, Lines{"Current|Preset 20"});
    const auto source = doc->Store();
    EXPECT_FALSE(source->CompareFlag());
    EXPECT_EQ(Typed("Input3Gain"), "Integer:-5");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Input3Gain")), "-20");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Input2Mute")), "True");
    EXPECT_EQ(TakeWire(), Lines{});
}

// The compare results window as the engine reaches it: by view name on the root document.
class RecordingResultsView : public IView, public ICompareResultsView {
public:
    void SetLocalName(const std::string& name) override { calls.push_back("Local=" + name); }
    void SetRemoteName(const std::string& name) override { calls.push_back("Remote=" + name); }
    void Show(const std::string&) override { calls.push_back("Show"); }
    void DisplayDocument(const std::shared_ptr<IDocument>& document) override {
        calls.push_back("Display=" + (document ? document->InstanceName() : std::string("nothing")));
    }
    // Shared by all instances, as the views are made inside the factory's callback. It outlives a
    // test, so a test clears it before use.
    static inline std::vector<std::string> calls;
};

TEST_F(Presets, TheComparedPresetOpensTheCompareResultsWindowOfTheRoot) {
    Watch(Model::DQ5790);
    auto root = line->factory->Root();
    ASSERT_TRUE(root && root->Template());
    line->factory->AddViewTemplate("FCompareDialog", "Application", root->Template()->ClassName(), false);
    RecordingResultsView::calls.clear();
    // The factory holds views by handle and leaves their lifetime to the toolkit; a view that is no window
    // belongs to whoever makes it.
    std::vector<std::unique_ptr<RecordingResultsView>> made;
    // The callback captures the list by reference; the list has to live as long as the factory may
    // still call it or use a view it returned.
    line->factory->RegisterViewClass("FCompareDialog", [&made]() -> IView* {
        made.push_back(std::make_unique<RecordingResultsView>());
        return made.back().get();
    });
    Store(*doc, "Preset20Contents", std::string("GAINI3-20\r"));
    doc->ComparePreset(20);
    // The order is part of the check: both names are set before the window is shown, and the
    // document comes last.
    EXPECT_EQ(RecordingResultsView::calls,
              (Lines{"Local=Current", "Remote=Preset 20", "Show", "Display=" + doc->InstanceName()}));
    // An empty preset opens nothing.
    RecordingResultsView::calls.clear();
    doc->ComparePreset(21);
    EXPECT_TRUE(RecordingResultsView::calls.empty());
}

} // namespace
} // namespace mwtest
