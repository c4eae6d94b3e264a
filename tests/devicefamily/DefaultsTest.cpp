// The model defaults files: the six the build writes beside the program, what LoadDefaults does with a
// file, with an edited copy and without one, and the reset of a document that ends in its defaults file;
// copies mutated by FileFuzz.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "support/FileFuzz.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "ModelClassDocuments.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

class Defaults : public DQ57xxFixture {
protected:
    void TearDown() override {
        platform::SetProgramFolder(mBuiltProgramFolder);
        DQ57xxFixture::TearDown();
    }

    // The program folder of the build, where the generated files are.
    const fs::path& BuiltProgramFolder() const { return mBuiltProgramFolder; }
    // A program folder of the test's own, empty; the test's folders hold it.
    fs::path UseEmptyProgramFolder(const std::string& name) {
        const fs::path folder = Folders().Root() / name;
        fs::create_directories(folder);
        platform::SetProgramFolder(folder);
        return folder;
    }

    std::shared_ptr<TestModelDocument> MakeTableDocument(Model model) {
        return MakeDocument(model, {}, TestModelDocument::ModelSettingsTable);
    }

    // Every value of the document, to see that nothing changed.
    static std::map<std::string, vb::Variant> Values(TestModelDocument& doc) {
        std::map<std::string, vb::Variant> values;
        for (const auto& attribute : doc.Store()->Attributes())
            values[attribute->Name()] = attribute->Value();
        return values;
    }
    // The keys whose value is not their default, with its exact type.
    static std::set<std::string> AwayFromDefault(TestModelDocument& doc) {
        std::set<std::string> keys;
        for (const auto& attribute : doc.Store()->Attributes())
            if (!attribute->Value().Identical(attribute->DefaultValue())) keys.insert(attribute->Name());
        return keys;
    }
    // Writes one attribute-store block through the store's own save: the attributes given, each saved, with
    // its value.
    static void WriteBlock(const fs::path& path, const std::vector<std::pair<std::string, vb::Variant>>& records) {
        fs::create_directories(path.parent_path());
        IAttributeStore store;
        store.Create(nullptr);
        for (const auto& [key, value] : records)
            store.Add(key, value, CAttribute::kSaved, "");
        CRecordFile file = CRecordFile::OpenOutput(path);
        ASSERT_TRUE(store.Save(file));
        file.Close();
        store.Destroy();
    }

private:
    fs::path mBuiltProgramFolder = platform::ProgramFolder();
};

// The build writes one file per model, under its exact name, in the store's own format: each is the save of a
// fresh document of its model, byte for byte, so it holds exactly the saved attributes in table order, and
// loading it changes nothing.
TEST_F(Defaults, TheBuildWritesEachModelsFileAndItChangesNothing) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(BuiltProgramFolder() / "defaults"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"DQ5790.def", "DQ5746e.def", "DQ5746.def", "DQ5713.def",
                                            "DQ5712.def", "DQ5705.def"}));

    for (const auto& fixture : AllModelFixtures()) {
        const std::string fileName = DQ57xxDefaultsFileName(fixture.Id);
        SCOPED_TRACE(fileName);
        // The creation has loaded it already; the test document then gives itself an address and goes
        // online, which is all that differs from the table.
        auto doc = MakeTableDocument(fixture.Id);
        EXPECT_EQ(AwayFromDefault(*doc), (std::set<std::string>{"Address", "Online"}));
        doc->sends.clear();
        EXPECT_TRUE(doc->LoadDefaults(fileName));
        // "Address" is a saved attribute, so the file holds it at its default, as the reset before it sets it.
        EXPECT_EQ(AwayFromDefault(*doc), (std::set<std::string>{"Online"}));

        // Back to the table's values: the document's own save is the file.
        for (const auto& attribute : doc->Store()->Attributes())
            attribute->SetValue(attribute->DefaultValue());
        CRecordFile saved;
        ASSERT_TRUE(static_cast<IAttributeStore&>(*doc).Save(saved));
        std::string text;
        ASSERT_TRUE(platform::ReadFile(BuiltProgramFolder() / "defaults" / fileName, text));
        EXPECT_TRUE(saved.Text() == text) << "the file is not the store's save of the model's table";

        // Only saved attributes, beginning with the four of stage 1 that are saved.
        CRecordFile in(CRecordFile::Mode::Input, text);
        ASSERT_EQ(in.InputTag(), "ATTRIBUTE_STORE");
        in.InputText();
        const int count = vb::CLng(in.InputField());
        std::vector<std::string> records;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(in.InputTag(), "ATTRIBUTE");
            records.push_back(in.InputText());
            in.InputText();
            in.InputField();
            const auto attribute = doc->Store()->GetAttribute(records.back());
            ASSERT_TRUE(attribute && attribute->Saved()) << records.back();
        }
        EXPECT_TRUE(in.EndOfFile());
        ASSERT_GE(records.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(records.begin(), records.begin() + 4),
                  (std::vector<std::string>{"Name", "DeviceLabel", "Address", "GlobalMute"}));
        int savedAttributes = 0;
        for (const auto& attribute : doc->Store()->Attributes())
            savedAttributes += attribute->Saved() ? 1 : 0;
        EXPECT_EQ(count, savedAttributes);
        line->factory->DestroyDocument(doc);
    }
}

// A site edits one record of a copy: the document takes that value when it is created and again after each
// reset, which runs with data transmission blocked, so nothing reaches the device.
TEST_F(Defaults, AnEditedRecordGivesItsValueAfterADocumentReset) {
    std::string text;
    ASSERT_TRUE(platform::ReadFile(BuiltProgramFolder() / "defaults" / "DQ5790.def", text));
    const std::string record = "\"ATTRIBUTE\",\"Input1Gain\",\"1.2\",0\r\n";
    const std::size_t at = text.find(record);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, record.size(), "\"ATTRIBUTE\",\"Input1Gain\",\"1.2\",6\r\n");
    const fs::path folder = UseEmptyProgramFolder("site");
    fs::create_directories(folder / "defaults");
    ASSERT_TRUE(platform::AtomicWriteFile(folder / "defaults" / "DQ5790.def", text));

    // On the test document with the model's table, and on the model's class.
    auto check = [&](auto& doc) {
        EXPECT_TRUE(doc.GetValue("Input1Gain").Identical(vb::Integer(6)));
        Store(doc, "Input1Gain", vb::Integer(-3));
        Store(doc, "Input2Gain", vb::Integer(-3));
        chain->TakeWire();

        doc.ResetAttributes();
        EXPECT_TRUE(doc.GetValue("Input1Gain").Identical(vb::Integer(6)));
        EXPECT_TRUE(doc.GetValue("Input2Gain").Identical(vb::Integer(0)));
        EXPECT_TRUE(chain->TakeWire().empty());
        EXPECT_FALSE(doc.BlockDataTransmit());
        doc.Destroy();
    };
    check(*MakeTableDocument(Model::DQ5790));
    check(*MakeClassDocument<CDQ5790>(*line, {}));
}

// Without the file nothing changes and the user is told where it was looked for, once per load: the path
// as opened. A folder standing where the file should be is no missing file: no message, and False too.
TEST_F(Defaults, AFileThatCannotBeOpenedChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& programFolder)> prepare;
        bool message;
    };
    const Case cases[] = {
        {"no defaults folder", [](const fs::path&) {}, true},
        {"no such file", [](const fs::path& p) { fs::create_directories(p / "defaults"); }, true},
        {"a folder in its place", [](const fs::path& p) { fs::create_directories(p / "defaults" / "DQ5790.def"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetProgramFolder(BuiltProgramFolder());
        auto doc = MakeTableDocument(Model::DQ5790);
        Store(*doc, "Input1Gain", vb::Integer(-3));
        const auto before = Values(*doc);

        const fs::path folder = UseEmptyProgramFolder(std::string("program ") + c.name);
        c.prepare(folder);
        const std::size_t shown = Prompter().History().size();
        if (c.message) Prompter().ExpectMsgBox("Could not open defaults file:", platform::vbOK);
        EXPECT_FALSE(doc->LoadDefaults("DQ5790.def"));
        ASSERT_EQ(Prompter().History().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            const PromptRecord& box = Prompter().History().back();
            EXPECT_EQ(box.Title, "File Not Found");
            EXPECT_EQ(box.Style, platform::vbOKOnly);
            EXPECT_EQ(box.Text, "Could not open defaults file:\r\n" + (folder / "defaults" / "DQ5790.def").string() +
                                    " .");
        }
        const auto after = Values(*doc);
        for (const auto& [key, value] : before)
            EXPECT_TRUE(after.at(key).Identical(value)) << key;
        line->factory->DestroyDocument(doc);
    }
}

// A broken installation: every device created there says so, once.
TEST_F(Defaults, EachDocumentCreatedWithoutItsFileSaysSoOnce) {
    const fs::path folder = UseEmptyProgramFolder("broken");
    for (Model model : {Model::DQ5712, Model::DQ5705}) {
        const std::string fileName = DQ57xxDefaultsFileName(model);
        Prompter().ExpectMsgBox("Could not open defaults file:", platform::vbOK);
        auto doc = MakeTableDocument(model);
        ASSERT_TRUE(doc);
        EXPECT_EQ(Prompter().History().back().Text,
                  "Could not open defaults file:\r\n" + (folder / "defaults" / fileName).string() + " .");
        EXPECT_EQ(Prompter().PendingCount(), 0);
        // The table is there all the same, at its defaults.
        EXPECT_TRUE(doc->GetValue("DeviceLabel").Identical(vb::Variant("Halvin")));
        line->factory->DestroyDocument(doc);
    }
}

// Any block loads: an empty one reads completely; a record of an attribute without the saved flag still
// sets it (the defaults take every attribute they name); a name the model lacks is passed over.
TEST_F(Defaults, AnyBlockLoadsAndSetsEveryAttributeItNames) {
    auto doc = MakeTableDocument(Model::DQ5790);
    Store(*doc, "Input1Gain", vb::Integer(-3));
    const auto before = Values(*doc);
    const fs::path file = UseEmptyProgramFolder("blocks") / "defaults" / "DQ5790.def";

    WriteBlock(file, {});
    EXPECT_TRUE(doc->LoadDefaults("DQ5790.def"));
    const auto afterEmpty = Values(*doc);
    for (const auto& [key, value] : before)
        EXPECT_TRUE(afterEmpty.at(key).Identical(value)) << key;

    ASSERT_FALSE(doc->Store()->GetAttribute("Levels")->Saved());
    WriteBlock(file, {{"Levels", vb::Variant(true)},
                      {"NoSuchAttribute", vb::Integer(1)},
                      {"Input1Gain", vb::Integer(6)},
                      {"DeviceLabel", vb::Variant("Boardroom")}});
    EXPECT_TRUE(doc->LoadDefaults("DQ5790.def"));
    EXPECT_TRUE(doc->GetValue("Levels").Identical(vb::Variant(true)));
    EXPECT_TRUE(doc->GetValue("Input1Gain").Identical(vb::Integer(6)));
    EXPECT_TRUE(doc->GetValue("DeviceLabel").Identical(vb::Variant("Boardroom")));
    EXPECT_FALSE(doc->Store()->GetAttribute("NoSuchAttribute"));
}

// Copies a site might make of the files, mutated: each is read as far as the store can read it, the records
// it can read set their attributes, no attribute comes or goes, and the only boxes are the attribute readers'
// for a version they do not know.
TEST_F(Defaults, MutatedFilesAreReadAsFarAsTheyCanBeAndAddNoAttribute) {
    std::vector<std::string> good;
    for (const char* name : {"DQ5790.def", "DQ5705.def"}) {
        std::string text;
        ASSERT_TRUE(platform::ReadFile(BuiltProgramFolder() / "defaults" / name, text)) << name;
        good.push_back(text);
    }
    auto doc = MakeTableDocument(Model::DQ5790);
    std::set<std::string> names;
    for (const auto& attribute : doc->Store()->Attributes()) names.insert(attribute->Name());
    const fs::path file = UseEmptyProgramFolder("mutated") / "defaults" / "DQ5790.def";
    fs::create_directories(file.parent_path());

    FileMutator mutator(1104, {"\"ATTRIBUTE_STORE\",\"1.0\",", "\"ATTRIBUTE\",", "\"1.0\",", "\"1.1\",",
                               "\"1.2\",", "\"3.0\",", "\"Input1Gain\",", "\"DeviceLabel\",", "\"Address\",",
                               "#TRUE#", "#FALSE#", "#NULL#", "#1999-01-01#", "\"\r\n"});
    RunFileFuzz(mutator.MakeMany(good, 300), file, [&](const FuzzFile& fuzz) {
        Prompter().SetAnswerUnexpectedWithDefault(true);
        bool loaded = false;
        EXPECT_NO_THROW(loaded = doc->LoadDefaults("DQ5790.def")) << fuzz.How;
        for (const auto& box : Prompter().History())
            EXPECT_EQ(box.Text.rfind("Bad attribute version number at line #", 0), 0u) << fuzz.How << ": " << box.Text;
        Prompter().VerifyAndReset();
        EXPECT_TRUE(loaded) << fuzz.How;
        std::set<std::string> after;
        for (const auto& attribute : doc->Store()->Attributes()) after.insert(attribute->Name());
        EXPECT_EQ(after, names) << fuzz.How;
    });
    line->factory->DestroyDocument(doc);
}

} // namespace
} // namespace mwtest
