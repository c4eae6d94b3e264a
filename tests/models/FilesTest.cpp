// The document-file records of a model document: saving, loading back, dumping, and loads that fail.

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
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
    enum class How { Fail, Raise };
    static inline How how = How::Fail;
    int deviceLoads = 0;

protected:
    bool IAttributeStore_Load(CRecordFile& file, bool loadAll) override {
        if (how == How::Raise) throw vb::VBError(vb::errInvalidCall, "broken store", "test");
        Model::IAttributeStore_Load(file, loadAll);
        return false;
    }
    bool IDevice_Load(CRecordFile& file) override {
        ++deviceLoads;
        return Model::IDevice_Load(file);
    }
};

class FilesTest : public ModelDocumentFixture {
protected:
    void RegisterClasses() override {
        ModelDocumentFixture::RegisterClasses();
        factory->AddDocumentTemplate("DQ5746", "Failing5746");
        factory->RegisterDocumentClass<FailingLoad<CDQ5746>>("Failing5746");
    }
    std::string Save(const DocumentRef& doc) {
        CRecordFile file(CRecordFile::Mode::Output);
        EXPECT_TRUE(factory->SaveDocument(doc, file));
        return file.Text();
    }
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
        for (const auto& attribute : Store(row.Doc).Store()->Attributes()) saved += attribute->Saved();
        EXPECT_EQ(lines[1], "\"ATTRIBUTE_STORE\",\"1.0\"," + std::to_string(saved));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(saved) + 3);
        for (int i = 0; i < saved; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i) + 2].rfind("\"ATTRIBUTE\",", 0), 0u);
        EXPECT_EQ(lines.back(), "\"DEVICE\",\"1.0\",\"" + row.Address + "\"");

        chain->listen = {"DQBusRef"};
        chain->heard.clear();
        auto loaded = Load(text);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), row.Doc->ClassName());
        EXPECT_NE(loaded->Key(), row.Doc->Key());
        EXPECT_EQ(Device(loaded).Address(), row.Address);
        int differing = 0;
        for (const auto& attribute : Store(row.Doc).Store()->Attributes())
            if (attribute->Saved() && !vb::VarEquals(Value(loaded, attribute->Name()), attribute->Value())) ++differing;
        EXPECT_EQ(differing, 0);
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
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "DQ5790 v(1.0)");
    EXPECT_EQ(lines[2], "DOCUMENT v(1.0)");
    EXPECT_EQ(lines.back(), "   Address: F04");
    EXPECT_EQ(file.Text().find("hush1234"), std::string::npos);
    // An attribute's own line hides a password's value.
    CRecordFile one(CRecordFile::Mode::Output);
    Store(doc).Store()->GetAttribute("FrontPassword")->Dump(one);
    EXPECT_EQ(one.Text(), "   FrontPassword: <hidden>\r\n");
}

TEST_F(FilesTest, ALoadWhoseStoreFailsStopsBeforeTheDeviceRecord) {
    auto holder = Make("CDQ5790", "F01");
    Store(holder).SetDeviceValue("DQBusRef", vb::Integer(2));
    auto source = Make("CDQ5746", "B05");
    std::string text = Save(source);
    // The same file read by the class whose store fails.
    const std::string from = "\"CDQ5746\"";
    text.replace(text.find(from), from.size(), "\"Failing5746\"");

    struct Row {
        FailingLoad<CDQ5746>::How How;
        std::vector<std::string> Heard;
    };
    for (const Row& row : {Row{FailingLoad<CDQ5746>::How::Fail, {"DQBusRef=0", "DQBusRef=2"}},
                           Row{FailingLoad<CDQ5746>::How::Raise, {}}}) {
        SCOPED_TRACE(row.How == FailingLoad<CDQ5746>::How::Fail ? "fails" : "raises");
        FailingLoad<CDQ5746>::how = row.How;
        auto made = std::make_shared<FailingLoad<CDQ5746>>();
        made->Create("Failing", factory->DocumentTemplates().Item("Failing5746"), chain, factory);
        chain->listen = {"DQBusRef"};
        chain->heard.clear();
        CRecordFile file(CRecordFile::Mode::Input, text);
        // The factory has read the record's first five fields before the document reads on.
        for (int i = 0; i < 5; ++i) file.InputText();
        EXPECT_FALSE(made->Load(file));
        EXPECT_EQ(made->deviceLoads, 0);
        EXPECT_EQ(chain->heard, row.Heard);
        made->Destroy();
    }
}

} // namespace
} // namespace mwtest
