// The document-file records of a model document: saving, loading back, dumping, and loads that fail.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "models/CDQ5705.h"
#include "models/CDQ5713.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

using Values = std::vector<std::pair<std::string, vb::Variant>>;

// Cuts the text at each CR LF and drops the break, so text that ends in a break yields no empty
// last entry, while a break at the start or two in a row do: "\r\na\r\n" gives "" and "a". Empty
// text gives no lines. The tests rely on both, taking back() as the last record and checking for
// an empty first line in a dump.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without a break runs to the end of the text; start then lands past the size
        // and the loop ends.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A model whose attribute-store part fails or raises while loading.
template <class Model>
class FailingLoad : public Model {
public:
    // Fail runs the model's real store load and then reports failure; Raise throws before the
    // store has read anything.
    enum class How { Fail, Raise };
    // Static, so it is shared by the documents of one Model and separate for each Model. It keeps
    // its last value, so a test has to set it before each load.
    static inline How how = How::Fail;
    // Counts the calls that reach the device record; zero after a load shows that the load stopped
    // at the store.
    int deviceLoads = 0;

protected:
    bool IAttributeStore_Load(CRecordFile& file, bool loadAll) override {
        if (how == How::Raise) throw vb::VBError(vb::errInvalidCall, "broken store", "test");
        // The result is dropped on purpose: the values from the file are read as usual, and only
        // the answer to the caller says that the load failed.
        Model::IAttributeStore_Load(file, loadAll);
        return false;
    }
    bool IDevice_Load(CRecordFile& file) override {
        ++deviceLoads;
        return Model::IDevice_Load(file);
    }
};

// Saves and loads go through strings in memory, so a test can cut up or alter the records before
// they are read back.
class FilesTest : public ModelDocumentFixture {
protected:
    // Each failing class needs a template as well as a registered class, because FailingLoadRound
    // looks the template up by the failing class's name.
    void RegisterClasses() override {
        ModelDocumentFixture::RegisterClasses();
        factory->AddDocumentTemplate("DQ5746", "Failing5746");
        factory->RegisterDocumentClass<FailingLoad<CDQ5746>>("Failing5746");
        factory->AddDocumentTemplate("DQ5713", "Failing5713");
        factory->RegisterDocumentClass<FailingLoad<CDQ5713>>("Failing5713");
    }
    // A file of the model read by the class whose store fails, then by the one whose store raises: the first
    // still aligns the bus reference with the chain's holder (at 2), the second does not.
    template <class Model>
    void FailingLoadRound(const std::string& className, const std::string& failingClass, const std::string& address) {
        SCOPED_TRACE(className);
        auto source = Make(className, address);
        std::string text = Save(source);
        // The quotes are part of the search, so a whole field has to match and a longer class name
        // that starts the same does not. If the field were absent, find would give npos and
        // replace would throw.
        const std::string from = "\"" + className + "\"";
        text.replace(text.find(from), from.size(), "\"" + failingClass + "\"");

        using Failing = FailingLoad<Model>;
        struct Row {
            typename Failing::How How;
            std::vector<std::string> Heard;
        };
        // The 2 in the first row is the value the calling test gives its holder before the round,
        // so the two have to change together.
        for (const Row& row : {Row{Failing::How::Fail, {"DQBusRef=0", "DQBusRef=2"}}, Row{Failing::How::Raise, {}}}) {
            SCOPED_TRACE(row.How == Failing::How::Fail ? "fails" : "raises");
            Failing::how = row.How;
            // Made directly and not through the factory's loading, which keeps the typed pointer
            // needed to read deviceLoads. Create and Destroy are therefore called by hand.
            auto made = std::make_shared<Failing>();
            made->Create("Failing", factory->DocumentTemplates().Item(failingClass), chain, factory);
            chain->listen = {"DQBusRef"};
            // Cleared after Create, so that only what the chain hears during Load is compared.
            chain->heard.clear();
            CRecordFile file(CRecordFile::Mode::Input, text);
            // The factory has read the record's first five fields before the document reads on.
            for (int i = 0; i < 5; ++i) file.InputText();
            // False is expected for both rows: an error raised in the store must come out of Load
            // as a plain failure, not as an exception.
            EXPECT_FALSE(made->Load(file));
            EXPECT_EQ(made->deviceLoads, 0);
            EXPECT_EQ(chain->heard, row.Heard);
            made->Destroy();
        }
        factory->DestroyDocument(source);
    }
    // Uses EXPECT_TRUE because the ASSERT macros can only stand in functions that return void;
    // after a failed save the test goes on with whatever text there is.
    std::string Save(const DocumentRef& doc) {
        CRecordFile file(CRecordFile::Mode::Output);
        EXPECT_TRUE(factory->SaveDocument(doc, file));
        return file.Text();
    }
    // The loaded document joins the same chain as the one it was saved from. The caller checks the
    // pointer and destroys the document.
    DocumentRef Load(const std::string& text) {
        CRecordFile file(CRecordFile::Mode::Input, text);
        DocumentRef parent = chain;
        return factory->LoadDocument(file, "", parent);
    }
};

TEST_F(FilesTest, OneDeviceOfEachModelSavesLoadsBackEqualAndAlignsTheBusReference) {
    auto holder = Make("CDQ5790", "F01");
    auto dq5746e = Make("CDQ5746e", "H02");
    auto dq5746 = Make("CDQ5746", "B03");
    Store(holder).SetDeviceValue("DQBusRef", vb::Integer(1));
    Store(dq5746e).SetDeviceValue("HeadsetInterface", vb::Integer(1));
    // The comma in the label shows that a separator inside a quoted field does not split it.
    Store(dq5746).SetDeviceValue("Input2Label", vb::Variant("Pulpit, left"));
    Store(dq5746).SetDeviceValue("NVPassword", vb::Variant("s3cret"));

    struct Row {
        DocumentRef Doc;
        std::string Address;
    };
    for (const Row& row : {Row{holder, "F01"}, Row{dq5746e, "H02"}, Row{dq5746, "B03"}}) {
        SCOPED_TRACE(row.Doc->ClassName());
        const std::string text = Save(row.Doc);
        const auto lines = SplitLines(text);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front(), "\"DOCUMENT\",\"" + row.Doc->InstanceName() + "\",\"" + row.Doc->ClassName() +
                                     "\",\"" + row.Doc->Key() + "\",\"" + chain->Key() + "\",\"1.0\",\"" + row.Doc->FileName() + "\"");
        int saved = 0;
        // The count comes from the live store, one for each attribute marked as saved, so the same
        // check fits models with different numbers of attributes.
        for (const auto& attribute : Store(row.Doc).Store()->Attributes()) saved += attribute->Saved();
        EXPECT_EQ(lines[1], "\"ATTRIBUTE_STORE\",\"1.0\"," + std::to_string(saved));
        // The three extra lines are the document record, the store's head and the device record.
        // With 10 saved attributes there are 13 lines: attributes at 2 to 11, the device at 12.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(saved) + 3);
        for (int i = 0; i < saved; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i) + 2].rfind("\"ATTRIBUTE\",", 0), 0u);
        EXPECT_EQ(lines.back(), "\"DEVICE\",\"1.0\",\"" + row.Address + "\"");

        chain->listen = {"DQBusRef"};
        chain->heard.clear();
        auto loaded = Load(text);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), row.Doc->ClassName());
        // The original is still alive while its copy is loaded, so the copy has to take a key of
        // its own instead of the one in the record.
        EXPECT_NE(loaded->Key(), row.Doc->Key());
        EXPECT_EQ(Device(loaded).Address(), row.Address);
        int differing = 0;
        for (const auto& attribute : Store(row.Doc).Store()->Attributes())
            if (attribute->Saved() && !vb::VarEquals(Value(loaded, attribute->Name()), attribute->Value())) ++differing;
        EXPECT_EQ(differing, 0);
        // The holder of the reference in the chain reported it again for the newcomer.
        ASSERT_GE(chain->heard.size(), 2u);
        // Only the last two reports count, since the load may cause others before them; the size
        // check above keeps end() - 2 inside the vector.
        EXPECT_EQ(std::vector<std::string>(chain->heard.end() - 2, chain->heard.end()),
                  (std::vector<std::string>{"DQBusRef=0", "DQBusRef=1"}));
        // The copy goes before the next row, so that it cannot take part in the next load.
        factory->DestroyDocument(loaded);
        chain->listen.clear();
    }
}

// Reads the bytes without translating line ends. A file that cannot be opened gives an empty
// string, which then fails the comparison with the golden text.
std::string FilesGoldenText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One device of each model in one chain. The golden file holds, per device, its records without the keys
// that every run makes afresh: the document record, the store's head, every attribute record that is not
// what a fresh document of the model saves in its place, and the device record.
TEST_F(FilesTest, SixModelsSaveToGoldenLinesAndLoadBackEqualWithTheBusReferenceAligned) {
    struct Row {
        std::string ClassName;
        std::string Address;
        Values Changes;
    };
    // The comma, the inner quotes and the negative gain bring the quoting and the number format of
    // the records into the golden file.
    const std::vector<Row> rows = {
        {"CDQ5790", "F01", {{"DQBusRef", vb::Integer(1)}, {"Input5Label", vb::Variant("Choir")}}},
        {"CDQ5746e", "H02", {{"Input4Label", vb::Variant("Lectern")}}},
        {"CDQ5746", "B03", {{"Input2Label", vb::Variant("Pulpit, left")}}},
        {"CDQ5713", "S04", {{"InputTLabel", vb::Variant("Phone \"main\"")}, {"Input1Gain", vb::Integer(-9)}}},
        {"CDQ5712", "Q05", {{"OutputWLabel", vb::Variant("Zone 1")}, {"Macro3Contents", vb::Variant("MUTEI1,1")}}},
        {"CDQ5705", "T06", {{"OutputPLabel", vb::Variant("Telephone")}, {"InputTGain", vb::Integer(4)}}},
    };
    // All devices first: a sub-mix label reaches the bus labels of every device already in the chain.
    std::vector<DocumentRef> docs;
    for (const Row& row : rows) docs.push_back(Make(row.ClassName, row.Address));
    for (std::size_t i = 0; i < docs.size(); ++i)
        for (const auto& [key, value] : rows[i].Changes) {
            ASSERT_TRUE(Store(docs[i]).Store()->GetAttribute(key)) << key;
            Store(docs[i]).SetDeviceValue(key, value);
        }
    std::string golden;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const DocumentRef& doc = docs[i];
        texts.push_back(Save(doc));
        // The unchanged document is the baseline for this model's records; it is destroyed before
        // the next device is saved.
        auto fresh = Make(rows[i].ClassName);
        const auto lines = SplitLines(texts.back());
        const auto freshLines = SplitLines(Save(fresh));
        factory->DestroyDocument(fresh);
        // Lines are compared by position below, so a different count would pair up unrelated
        // attributes or read past the end of freshLines.
        ASSERT_EQ(lines.size(), freshLines.size()) << rows[i].ClassName;
        std::string head = lines.front();
        for (const auto& [key, label] : {std::pair{doc->Key(), std::string("<key>")}, std::pair{chain->Key(), std::string("<chain>")}})
            head.replace(head.find(key), key.size(), label);
        golden += head + "\n" + lines[1] + "\n";
        // Starts after the two head lines and stops before the last one, the device record, which
        // is always added below. With 6 lines, n takes 2, 3 and 4.
        for (std::size_t n = 2; n + 1 < lines.size(); ++n)
            if (lines[n] != freshLines[n]) golden += lines[n] + "\n";
        golden += lines.back() + "\n\n";
    }
    const std::filesystem::path goldenFile = std::filesystem::path(MW_MODELS_GOLDEN) / "SixModels.txt";
    // With the variable set, the file is rewritten first and then compared with the text just
    // written to it, so such a run does not test the records against the earlier file. The stream
    // closes at the end of the block, before the file is read.
    if (std::getenv("MW_WRITE_GOLDEN")) {
        std::ofstream out(goldenFile, std::ios::binary);
        out << golden;
    }
    EXPECT_EQ(golden, FilesGoldenText(goldenFile));

    // Loading starts only after every device is saved, so no loaded copy can influence a saved
    // text.
    for (std::size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(rows[i].ClassName);
        chain->listen = {"DQBusRef"};
        chain->heard.clear();
        auto loaded = Load(texts[i]);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), rows[i].ClassName);
        EXPECT_NE(loaded->Key(), docs[i]->Key());
        EXPECT_EQ(Device(loaded).Address(), rows[i].Address);
        // Collects names instead of a count, so a failure shows which attributes did not survive
        // the round trip.
        std::vector<std::string> differing;
        for (const auto& attribute : Store(docs[i]).Store()->Attributes())
            if (attribute->Saved() && !vb::VarEquals(Value(loaded, attribute->Name()), attribute->Value()))
                differing.push_back(attribute->Name());
        EXPECT_EQ(differing, std::vector<std::string>{});
        // The holder of the reference in the chain reported it again for the newcomer.
        ASSERT_GE(chain->heard.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(chain->heard.end() - 2, chain->heard.end()),
                  (std::vector<std::string>{"DQBusRef=0", "DQBusRef=1"}));
        factory->DestroyDocument(loaded);
        chain->listen.clear();
    }
}

TEST_F(FilesTest, TheDumpBeginsWithTheModelAndKeepsPasswordsOut) {
    auto doc = Make("CDQ5790", "F04");
    Store(doc).SetDeviceValue("FrontPassword", vb::Variant("hush1234"));
    CRecordFile file(CRecordFile::Mode::Output);
    ASSERT_TRUE(factory->DumpDocument(doc, file));
    const auto lines = SplitLines(file.Text());
    ASSERT_GE(lines.size(), 3u);
    // The dump opens with a line break, so the model's line is the second entry.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "DQ5790 v(1.0)");
    EXPECT_EQ(lines[2], "DOCUMENT v(1.0)");
    EXPECT_EQ(lines.back(), "   Address: F04");
    // Searches the whole dump, so the password may not turn up under another heading either.
    EXPECT_EQ(file.Text().find("hush1234"), std::string::npos);
    // An attribute's own line hides a password's value.
    CRecordFile one(CRecordFile::Mode::Output);
    Store(doc).Store()->GetAttribute("FrontPassword")->Dump(one);
    EXPECT_EQ(one.Text(), "   FrontPassword: <hidden>\r\n");
}

TEST_F(FilesTest, ALoadWhoseStoreFailsStopsBeforeTheDeviceRecord) {
    auto holder = Make("CDQ5790", "F01");
    // Has to be set before the rounds, which expect the chain to report exactly this value when
    // the store fails.
    Store(holder).SetDeviceValue("DQBusRef", vb::Integer(2));
    FailingLoadRound<CDQ5746>("CDQ5746", "Failing5746", "B05");
    FailingLoadRound<CDQ5713>("CDQ5713", "Failing5713", "S05");
}

} // namespace
} // namespace mwtest
