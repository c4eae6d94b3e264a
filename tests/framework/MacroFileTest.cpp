// Macro files: choosing a macro, filling in its parameters, setting its attributes and replaying its command
// lines on a device; placeholders that never end or chain through unknown pairs; files that cannot be read,
// mutated files; macros that lack parts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "support/FileFuzz.h"
#include "support/FileText.h"
#include "framework/AttributeEventLog.h"
#include "framework/IFrameworkDevice.h"
#include "framework/MDebug.h"
#include "framework/MacroFile.h"
#include "platform/runtime/VBError.h"
#include "framework/FMacroSelect.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListView.h"
#include "platform/xml/XmlDocument.h"

#include <QApplication>
#include <QTest>
#include <optional>

namespace mwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A device document that keeps the lines it is handed as if the device had sent them.
class MacroDevice : public RecordDocument, public IFrameworkDevice {
public:
    void CreateAttributes() override {
        Add("Gain1", vb::Integer(0), CAttribute::kSaved, "");
        Add("Gain2", vb::Integer(0), CAttribute::kSaved, "");
        Add("Label", vb::Variant(""), CAttribute::kSaved, "");
    }
    std::string Address() const override { return "F00"; }
    bool RestoreSettingsFromString(const std::string& settings) override {
        lines.push_back(settings);
        return true;
    }
    std::vector<std::string> lines;
};

// The same attributes on a document that is no device.
class MacroDocument : public RecordDocument {
public:
    void CreateAttributes() override { Add("Label", vb::Variant(""), CAttribute::kSaved, ""); }
};

// Two macros with parameters; the command text is laid out as an indented file lays it out, one line with a
// CR LF ending (the CR comes through only as a character reference).
const char* const kRoomMacros =
    "<?xml version=\"1.0\"?>\n"
    "<macros>\n"
    "  <name>Room set</name>\n"
    "  <macro>\n"
    "    <name>Quiet</name>\n"
    "    <description>All inputs down</description>\n"
    "    <parameter><name>ch</name><value>2</value></parameter>\n"
    "    <parameter><name>level</name><value>-10</value></parameter>\n"
    "    <attribute><name>Gain$ch$</name><value>$level$</value></attribute>\n"
    "    <attribute><name>Label</name><value>Gain$ch$ at $level$ dB</value></attribute>\n"
    "    <attribute><name>NoSuchAttribute</name><value>1</value></attribute>\n"
    "    <command>\n"
    "      GAINI1$level$&#13;\n"
    "      GAINI2$level$\t\n"
    "    </command>\n"
    "  </macro>\n"
    "  <macro><name>Loud</name><attribute><name>Label</name><value>loud</value></attribute></macro>\n"
    "  <macro><description>a macro without name is never offered</description></macro>\n"
    "  <macro><name>Loud</name><attribute><name>Label</name><value>second Loud</value></attribute></macro>\n"
    "</macros>\n";

// The selection dialog is modal, so LoadMacroFromFile does not come back until it is closed. A
// test therefore installs the user's behaviour first, through UserChooses or OnSelection, then
// loads a file and looks at the device and at what the hook has recorded.
class MacroFiles : public DocumentFilesFixture {
protected:
    void SetUp() override {
        // The base class must be set up first, since the factory used below comes from it. Each
        // class name given to a template is then tied to a C++ type, and Make asks for the
        // document by the same two strings.
        DocumentFilesFixture::SetUp();
        factory->AddDocumentTemplate("Device", "CMacroDevice");
        factory->AddDocumentTemplate("Plain", "CMacroDocument");
        factory->RegisterDocumentClass<MacroDevice>("CMacroDevice");
        factory->RegisterDocumentClass<MacroDocument>("CMacroDocument");
        device = Make<MacroDevice>("Device", "CMacroDevice", app);
    }
    // The file stays in the test's folder, so a later step of the same test can open it again
    // through PathOf.
    std::string File(const std::string& name, const std::string& text) {
        WriteText(folder / name, text);
        return PathOf(name);
    }
    // The user picks the first macro of that name in the selection dialog ("" presses Cancel) and, when asked,
    // types the given parameter values.
    void UserChooses(const std::string& name, std::vector<std::pair<std::string, std::string>> typed = {}) {
        // The name is captured by value because the handler runs later, when this function has
        // long returned.
        OnSelection([name](FMacroSelect& dialog) {
            if (name.empty()) {
                dialog.cmdCancel->click();
                return;
            }
            auto& rows = dialog.lvMacros->ListItems();
            // Rows are counted from 1. The loop leaves at the first match, so with two macros of
            // one name the upper row is clicked.
            for (int i = 1; i <= rows.Count(); ++i) {
                if (rows(i)->Text() != name) continue;
                ClickRow(dialog, i);
                break;
            }
            dialog.cmdSelect->click();
        });
        // The typed values are written into the macro's own XML nodes, where the load reads them
        // afterwards. A parameter that is not in the list keeps the value from the file: with
        // {"level", "-20"} typed, level changes and ch stays 2.
        app->editParameters = [this, typed](const platform::XmlNode& macro) {
            ++parameterDialogs;
            for (const auto& parameter : macro.selectNodes("parameter")) {
                for (const auto& [n, v] : typed)
                    if (parameter.selectSingleNode("name").text() == n) parameter.selectSingleNode("value").setText(v);
            }
        };
    }
    // What the user does in the selection dialog; the dialog's caption and rows are kept for the test.
    void OnSelection(std::function<void(FMacroSelect&)> act) {
        // The former hook is removed before the new one is made, so that two of them are not
        // installed at the same time when a test changes the user's behaviour.
        hook.reset();
        hook.emplace([this, act](platform::Form& form) {
            auto* dialog = dynamic_cast<FMacroSelect*>(&form);
            ASSERT_NE(dialog, nullptr) << "another dialog than the macro selection";
            ++selections;
            caption = dialog->Caption();
            // Cleared for each dialog, so offered describes the latest one, while selections keeps
            // counting over all loads of a test.
            offered.clear();
            auto& rows = dialog->lvMacros->ListItems();
            for (int i = 1; i <= rows.Count(); ++i) offered.push_back({rows(i)->Text(), rows(i)->SubItems(1)});
            act(*dialog);
        });
    }
    static void ClickRow(FMacroSelect& dialog, int index) {
        // Pending events are handled first so that the list is laid out and the row's rectangle is
        // valid. The click then goes through the viewport like a real one. The index counts from 1
        // as in ListItems, but topLevelItem counts from 0.
        QApplication::processEvents();
        QTreeWidgetItem* row = dialog.lvMacros->topLevelItem(index - 1);
        QTest::mouseClick(dialog.lvMacros->viewport(), Qt::LeftButton, {},
                          dialog.lvMacros->visualItemRect(row).center());
    }

    std::shared_ptr<MacroDevice> device;
    std::optional<platform::ScopedModalHook> hook;
    std::vector<MacroChoice> offered;
    std::string caption;
    int selections = 0;
    int parameterDialogs = 0;
};

TEST_F(MacroFiles, AChosenMacroSetsItsAttributesAndReplaysItsLinesWithTheParametersFilledIn) {
    AttributeEventLog log;
    log.Follow(*device);
    UserChooses("Quiet", {{"level", "-20"}});
    EXPECT_TRUE(device->LoadMacroFromFile(File("room.mwm", kRoomMacros)));

    EXPECT_EQ(caption, "Select Macro: \"Room set\"");
    // The file holds four macros, but the one without a name is left out.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].Name, "Quiet");
    EXPECT_EQ(offered[0].Description, "All inputs down");
    EXPECT_EQ(offered[1].Name, "Loud");
    EXPECT_EQ(offered[1].Description, "");
    EXPECT_EQ(parameterDialogs, 1);

    // The attribute name is expanded as well as the value: "Gain$ch$" with ch = 2 addresses Gain2,
    // so Gain1 keeps its integer 0.
    EXPECT_TRUE(device->Value("Gain2").Identical(vb::Variant("-20"))) << "values arrive as texts";
    EXPECT_TRUE(device->Value("Gain1").Identical(vb::Integer(0)));
    EXPECT_TRUE(device->Value("Label").Identical(vb::Variant("Gain2 at -20 dB")));
    // The indentation, the carriage return and the trailing tab around the two command lines are
    // gone, and each line is handed to the device separately.
    EXPECT_THAT(device->lines, ElementsAre("GAINI1-20", "GAINI2-20"));
    EXPECT_TRUE(device->Dirty()) << "the normal change path";
    // The attributes are set in file order and without the "blocked" mark, like edits by the user.
    // NoSuchAttribute leaves no trace and does not stop the macro.
    EXPECT_THAT(log.Take(), ElementsAre("Before Gain2 0", "Changed Gain2 \"-20\"", "Before Label \"\"",
                                        "Changed Label \"Gain2 at -20 dB\""));
}

TEST_F(MacroFiles, TheDefaultsStandWhenTheUserChangesNothingAndTheFirstOfTwoNamesIsTaken) {
    const char* gain = "<macros><macro><name>Gain</name>"
                       "<parameter><name>x</name><value>3</value></parameter>"
                       "<attribute><name>Label</name><value>Gain$x$</value></attribute></macro></macros>";
    UserChooses("Gain");
    EXPECT_TRUE(device->LoadMacroFromFile(File("gain.mwm", gain)));
    EXPECT_TRUE(device->Value("Label").Identical(vb::Variant("Gain3")));
    EXPECT_EQ(parameterDialogs, 1);
    EXPECT_EQ(caption, "Select Macro") << "a set without name";

    // Both macros named Loud set Label, one to "loud" and the other to "second Loud", so the value
    // tells which of them was applied.
    UserChooses("Loud");
    EXPECT_TRUE(device->LoadMacroFromFile(File("room.mwm", kRoomMacros)));
    EXPECT_TRUE(device->Value("Label").Identical(vb::Variant("loud"))) << "a name that occurs twice: the first";
    EXPECT_EQ(parameterDialogs, 1) << "a macro without parameters is not asked about";
}

TEST_F(MacroFiles, NothingChosenAppliesNothing) {
    struct Case {
        const char* What;
        std::function<void(FMacroSelect&)> Act;
    };
    const Case cases[] = {
        {"Cancel after a click on a row",
         [](FMacroSelect& d) {
             // Row 2 is the first Loud, which would set Label to "loud". Selecting it before
             // leaving shows that a selected row alone applies nothing.
             ClickRow(d, 2);
             d.cmdCancel->click();
         }},
        {"Escape", [](FMacroSelect& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the window's close box after a click on a row",
         [](FMacroSelect& d) {
             ClickRow(d, 2);
             d.close();
         }},
    };
    for (const auto& c : cases) {
        OnSelection(c.Act);
        // Leaving the dialog without a choice is no failure, so the result is true and does not
        // tell whether a macro was applied.
        EXPECT_TRUE(device->LoadMacroFromFile(File("room.mwm", kRoomMacros))) << c.What;
        EXPECT_TRUE(device->Value("Label").Identical(vb::Variant(""))) << c.What;
        EXPECT_THAT(device->lines, IsEmpty());
        EXPECT_FALSE(device->Dirty());
    }
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(parameterDialogs, 0);
    // An empty node, as there is when no document was read, gives no macro and does not throw.
    EXPECT_FALSE(FindMacro(platform::XmlNode(), "Quiet"));
}

TEST_F(MacroFiles, EnterTakesTheFirstMacroAndF1OpensTheHelp) {
    OnSelection([](FMacroSelect& d) {
        // F1 must leave the dialog open, because the Return that follows has to reach it. No row
        // is clicked, so Return takes the first macro, Quiet.
        QTest::keyClick(&d, Qt::Key_F1);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // The user confirms the parameters unchanged, so ch stays 2 and level stays -10.
    app->editParameters = [](const platform::XmlNode&) {};
    EXPECT_TRUE(device->LoadMacroFromFile(File("room.mwm", kRoomMacros)));
    EXPECT_TRUE(device->Value("Label").Identical(vb::Variant("Gain2 at -10 dB")));
    EXPECT_THAT(app->helpTopics, ElementsAre("finder"));
}

TEST_F(MacroFiles, TheSelectionDialogLaysItsControlsOutFromItsInside) {
    OnSelection([](FMacroSelect& d) {
        // The second size is wider but lower than the first, so both directions of resizing are
        // covered. The expected places are worked out from the inside of the form, because Move
        // sets the outer size including the frame.
        for (auto [width, height] : {std::pair{7000.0, 5000.0}, std::pair{9000.0, 3000.0}}) {
            d.Move(0, 0, width, height);
            const double w = d.ScaleWidth(), h = d.ScaleHeight();
            auto* list = d.lvMacros;
            EXPECT_NEAR(list->Left(), 100, 15);
            EXPECT_NEAR(list->Top(), 100, 15);
            // With the list starting at 100, this width puts its right edge 200 before the inner
            // edge, and the Cancel button ends at the same place. In height, the list ends 700
            // plus one button height above the bottom, so the buttons, 100 below it, leave 600
            // free underneath.
            EXPECT_NEAR(list->Width(), w - 300, 15);
            EXPECT_NEAR(list->Height(), h - (d.cmdSelect->Height() + 800), 15);
            EXPECT_NEAR(d.cmdCancel->Top(), list->Top() + list->Height() + 100, 15);
            EXPECT_NEAR(d.cmdCancel->Left() + d.cmdCancel->Width(), list->Left() + list->Width(), 15);
            EXPECT_NEAR(d.cmdSelect->Top(), d.cmdCancel->Top(), 15);
            EXPECT_NEAR(d.cmdSelect->Left() + d.cmdSelect->Width() + 100, d.cmdCancel->Left(), 15);
        }
        // The dialog has to be closed here, or the load that opened it would wait forever.
        d.cmdCancel->click();
    });
    EXPECT_TRUE(device->LoadMacroFromFile(File("room.mwm", kRoomMacros)));
    EXPECT_EQ(selections, 1);
}

TEST_F(MacroFiles, PlaceholdersThatNeverEndStopAndUnknownOnesStay) {
    // The parameter self brings itself back with one more "a" each round, and twice puts two of
    // itself in the place of one, so neither would ever be finished. The value for Gain2 mixes a
    // single "$", an unknown name and a known one.
    const char* text = "<macros><macro><name>M</name>"
                       "<parameter><name>self</name><value>a$self$</value></parameter>"
                       "<parameter><name>twice</name><value>$twice$$twice$</value></parameter>"
                       "<parameter><name>x</name><value>3</value></parameter>"
                       "<attribute><name>Label</name><value>$self$</value></attribute>"
                       "<attribute><name>Gain1</name><value>$twice$</value></attribute>"
                       "<attribute><name>Gain2</name><value>cost $5 and $nope$ and $x$</value></attribute>"
                       "<command>GAIN$$x$</command></macro></macros>";
    UserChooses("M");
    EXPECT_TRUE(device->LoadMacroFromFile(File("loop.mwm", text)));
    const std::string self = device->Value("Label").GetString();
    // The exact length at which the expansion stops is left open. The test asks for a text that
    // has clearly grown and is still bounded.
    EXPECT_GT(self.size(), 100u);
    EXPECT_LT(self.size(), 100'000u);
    EXPECT_EQ(self.substr(0, 5), "aaaaa");
    const std::string twice = device->Value("Gain1").GetString();
    EXPECT_LT(twice.size(), 200'000u) << "a value that doubles is stopped too";
    // A "$" or a name that matches no parameter stays as written and does not keep the known $x$
    // behind it from being filled in.
    EXPECT_TRUE(device->Value("Gain2").Identical(vb::Variant("cost $5 and $nope$ and 3")));
    EXPECT_THAT(device->lines, ElementsAre("GAIN$$x$")) << "\"$$\" ends the text's placeholders";
}

TEST_F(MacroFiles, AMacroThatLacksAPartStopsThereAndKeepsWhatWasSet) {
    struct Case {
        const char* What;
        const char* Macro;
        // In the first case Label is set before Gain1 turns out to have no value. In the second
        // the parameter fails before any attribute is reached, so Label keeps its empty default.
        const char* Label;  // what the attributes before the fault set
    };
    const Case cases[] = {
        {"an attribute without value",
         "<attribute><name>Label</name><value>set</value></attribute><attribute><name>Gain1</name></attribute>"
         "<attribute><name>Gain2</name><value>9</value></attribute>",
         "set"},
        {"a parameter without value",
         "<parameter><name>x</name></parameter>"
         "<attribute><name>Label</name><value>set</value></attribute>"
         "<attribute><name>Gain2</name><value>$x$</value></attribute>",
         ""},
    };
    for (const auto& c : cases) {
        // A new document for each case, so that a Label set by the first case cannot pass for a
        // result of the second.
        auto fresh = Make<MacroDevice>("Fresh", "CMacroDevice", app);
        UserChooses("M");
        app->editParameters = [](const platform::XmlNode&) {};
        const std::string text = std::string("<macros><macro><name>M</name>") + c.Macro + "</macro></macros>";
        // Stays 0 if nothing is thrown, so the comparison with 91 below also fails when the load
        // ends without an error.
        int number = 0;
        try {
            fresh->LoadMacroFromFile(File("part.mwm", text));
        } catch (const vb::VBError& e) {
            number = e.Number;
        }
        EXPECT_EQ(number, 91) << c.What;
        // Gain2 comes after the fault in both cases, so its unchanged 0 shows that nothing further
        // was applied.
        EXPECT_TRUE(fresh->Value("Gain2").Identical(vb::Integer(0))) << c.What;
        EXPECT_TRUE(fresh->Value("Label").Identical(vb::Variant(c.Label))) << c.What;
    }
}

TEST_F(MacroFiles, AFileThatCannotBeReadOffersNoMacroAndSaysWhereItIsBroken) {
    const std::filesystem::path log = Folders().Root() / "trace.log";
    // The load reports a broken file through the log, not through its result, so logging is turned
    // on and sent to a file the test can read.
    SetLogLevel(1);
    ASSERT_TRUE(OpenLogFile(vb::FromPath(log)));
    // Whatever the user does, an empty list chooses nothing.
    OnSelection([](FMacroSelect& d) {
        EXPECT_FALSE(d.lvMacros->SelectedItem());
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // The end tag that does not match stands on the second line of the text, which is the line the
    // log has to name.
    EXPECT_TRUE(device->LoadMacroFromFile(File("broken.mwm", "<macros>\n<macro><name>Quiet</nam></macro>\n")));
    EXPECT_EQ(caption, "Select Macro");
    EXPECT_THAT(offered, IsEmpty());
    EXPECT_TRUE(device->LoadMacroFromFile(PathOf("missing.mwm")));
    EXPECT_TRUE(device->LoadMacroFromFile(File("none.mwm", "<macros><macro><description>x</description></macro></macros>")));
    // The dialog opens each time, with an empty list: for the broken file, for the missing one and
    // for the one whose macro has no name.
    EXPECT_EQ(selections, 3);
    // The log is closed before it is read, so that its text is complete, and the level is put back
    // because it is shared with the tests that run later.
    CloseLogFile();
    SetLogLevel(0);
    EXPECT_THAT(mwtest::ReadWholeFile(log), HasSubstr("(line 2, position"));
    EXPECT_THAT(device->lines, IsEmpty());
    EXPECT_FALSE(device->Dirty());
}

TEST_F(MacroFiles, CommandsReachOnlyDevicesAndParametersNeedAnApplicationToAskIn) {
    auto plain = Make<MacroDocument>("Plain", "CMacroDocument", app);
    UserChooses("Loud");
    EXPECT_TRUE(plain->LoadMacroFromFile(File("room.mwm", kRoomMacros)));
    EXPECT_TRUE(plain->Value("Label").Identical(vb::Variant("loud")));

    auto alone = std::make_shared<MacroDocument>();  // no factory, so no application to ask in
    // Without the factory the test has to attach the store and add the attributes itself, and take
    // the store down again at the end.
    alone->IAttributeStore::Create(alone.get());
    alone->CreateAttributes();
    UserChooses("Quiet");
    int number = 0;
    try {
        // This reads the file that the first half of the test has written.
        alone->LoadMacroFromFile(PathOf("room.mwm"));
    } catch (const vb::VBError& e) {
        number = e.Number;
    }
    // Quiet has parameters, and there is no application whose dialog could show them. The load
    // stops before the first attribute, so Label stays empty.
    EXPECT_EQ(number, vb::errInvalidCall) << "values the user never saw are not applied";
    EXPECT_TRUE(alone->Value("Label").Identical(vb::Variant("")));
    alone->IAttributeStore::Destroy();
}

TEST(MacroFileTest, CommandTextsSplitIntoTrimmedLines) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    };
    // In the second text, blank lines vanish, the blank inside "A 1" stays, and the control
    // character after B is trimmed like a blank. The last case matters because char may be signed:
    // 0xE9 is then negative and would look smaller than a space if compared as it is.
    const Case cases[] = {
        {"GAINI1\r\nGAINI2", {"GAINI1", "GAINI2"}},
        {"\n   A 1  \n\n \t \n\tB\x01\n", {"A 1", "B"}},
        {"", {}},
        {"\xE9x\xE9", {"\xE9x\xE9"}},  // bytes above 127 are characters, not blanks
    };
    for (const auto& c : cases) EXPECT_EQ(MacroCommandLines(c.Text), c.Lines) << c.Text;
}

// A value that brings an unknown "$" pair with every placeholder it fills in: each round of the rule (start
// again at the beginning) reads one more such pair before it reaches the placeholder. Filling it in must not
// cost time in the square of its rounds, nor the elements that use it add that up.
TEST_F(MacroFiles, PlaceholdersThatKeepBringingUnknownPairsAreFilledInAtOnce) {
    // After n rounds the text is n times "$u$ " followed by $x$. A search that starts at the
    // beginning each time passes n unknown pairs to get there, which adds up to about 5000 pairs
    // after 100 rounds.
    std::string text = "<macros><macro><name>M</name>"
                       "<parameter><name>x</name><value>$u$ $x$</value></parameter>";
    // With the attribute added below, the same parameter is expanded 21 times in one load, so a
    // cost that repeats for each element would show.
    for (int i = 0; i < 20; ++i) text += "<command>GAIN$x$</command>";
    text += "<attribute><name>Label</name><value>$x$</value></attribute></macro></macros>";
    UserChooses("M");
    {
        // The meter is made right before the load and read right after it, so that building the
        // text and the checks further down do not count.
        HeapMeter meter;
        EXPECT_TRUE(device->LoadMacroFromFile(File("unknown-pairs.mwm", text)));
        ExpectLinearHeapUse(meter.Used(), text.size(), "a macro whose value keeps bringing unknown pairs");
    }
    const std::string label = device->Value("Label").GetString();
    // Twelve characters are three rounds of "$u$ ", enough to show that the expansion went on and
    // left the unknown pairs in place.
    EXPECT_EQ(label.substr(0, 12), "$u$ $u$ $u$ ") << "the text stays as far as the bound let it get";
    ASSERT_EQ(device->lines.size(), 20u);
    EXPECT_EQ(device->lines[0].substr(0, 11), "GAIN$u$ $u$");
}

// Files made from good macro files by the mutations of FileFuzz.h, each opened as the program opens it with
// its first macro chosen: it applies, or stops with the error the rules give for a macro that lacks a part,
// and never holds the program. A file above the size limit offers nothing.
TEST_F(MacroFiles, MutatedFilesApplyOrStopWithTheirErrorAndNeverHold) {
    // The parameter a brings b twice and b brings a back, so the text branches as well as loops,
    // while c repeats itself with an unknown pair. There is no parameter ch, so the first
    // attribute's name keeps its placeholder.
    std::string chains = "<macros><name>Chains</name><macro><name>C</name>"
                         "<parameter><name>a</name><value>$b$$b$</value></parameter>"
                         "<parameter><name>b</name><value>x$a$ $u$ $c$</value></parameter>"
                         "<parameter><name>c</name><value>$u$ $c$</value></parameter>"
                         "<attribute><name>Gain$ch$</name><value>$a$</value></attribute>"
                         "<attribute><name>Label</name><value>$c$ and $b$</value></attribute>"
                         "<command>GAINI1$c$\nGAINI2$a$\n</command></macro></macros>";
    const std::vector<std::string> good = {kRoomMacros, chains};
    FileMutator mutator(1114, {"<macro>", "</macro>", "<parameter>", "</parameter>", "<name>", "</name>",
                               "<value>", "</value>", "<attribute>", "</attribute>", "<command>", "</command>",
                               "$level$", "$ch$", "$a$", "$c$", "$$", "<macros>"});
    // A mutated file may offer no macro at all, in which case the dialog is cancelled. Either way
    // it is closed, so that the load can return.
    OnSelection([](FMacroSelect& d) {
        if (d.lvMacros->ListItems().Count() > 0)
            d.cmdSelect->click();
        else
            d.cmdCancel->click();
    });
    app->editParameters = [](const platform::XmlNode&) {};
    const std::filesystem::path path = folder / "mutated.mwm";
    RunFileFuzz(mutator.MakeMany(good, 300), path, [&](const FuzzFile& file) {
        // Emptied for each file, so that the lines of hundreds of macros do not pile up on the one
        // device they share.
        device->lines.clear();
        try {
            EXPECT_TRUE(device->LoadMacroFromFile(vb::FromPath(path))) << file.How;
        } catch (const vb::VBError& e) {
            // A mutation may take away a name or a value, so error 91 is accepted as an outcome.
            // Any other error number fails the test and names the mutation.
            EXPECT_EQ(e.Number, 91) << file.How << ": " << e.Description;
        }
    });

    std::string huge = kRoomMacros;
    // The spaces go in before the closing tag, so the file is still well formed and too large by
    // the length of the original text. If it were read, its three named macros would be offered.
    huge.insert(huge.find("</macros>"), std::string(kMacroFileSizeLimit, ' '));
    selections = 0;
    // A row put in by hand: the list can be empty afterwards only if the dialog really opened and
    // the hook cleared it.
    offered.push_back({"x", ""});
    EXPECT_TRUE(device->LoadMacroFromFile(File("huge.mwm", huge)));
    EXPECT_EQ(selections, 1);
    EXPECT_THAT(offered, IsEmpty()) << "a file above the limit is not read";
}

} // namespace
} // namespace mwtest
