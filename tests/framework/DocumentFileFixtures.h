#pragma once
// Documents that keep attributes and write records of their own, an application root that answers the file
// dialogs from a script, and a factory with their templates, for the tests of document files.
//
// The layout mirrors the program's: a shelf (children in files of their own, like a workspace) holds books
// (children inline, like a project), which hold pages.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkHost.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Files.h"
#include "platform/xml/XmlNode.h"
#include "tests/support/TempFolders.h"

namespace mwtest {

// A document with an attribute store and, when it has a tag, one record of its own ("TAG","1.0") after its
// attributes. failSave makes its own record fail to write, as a full disk would.
class RecordDocument : public IDocument, public IAttributeStore {
public:
    explicit RecordDocument(std::string tag = {}) : mTag(std::move(tag)) {}

    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override {
        if (IsCreated()) return;
        IAttributeStore::Create(this);
        CreateAttributes();
        IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    }
    void Destroy() override {
        IDocument::Destroy();
        IAttributeStore::Destroy();
    }
    bool Load(CRecordFile& file) override {
        if (!IDocument::Load(file) || !IAttributeStore::Load(file, false)) return false;
        if (mTag.empty()) return true;
        try {
            if (file.InputTag() != mTag || file.InputText() != "1.0") return false;
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < RecordFields().size(); ++i) fields.push_back(file.InputText());
            TakeRecordFields(fields);
            return true;
        } catch (const vb::VBError&) {
            return false;
        }
    }
    bool Save(CRecordFile& file) override {
        if (!IDocument::Save(file) || !IAttributeStore::Save(file) || failSave) return false;
        if (mTag.empty()) return true;
        auto fields = RecordFields();
        file.WriteField(vb::Variant(mTag), true);
        file.WriteField(vb::Variant("1.0"), !fields.empty());
        for (std::size_t i = 0; i < fields.size(); ++i) file.WriteField(vb::Variant(fields[i]), i + 1 < fields.size());
        return true;
    }
    bool Dump(CRecordFile& file) override {
        if (!IDocument::Dump(file)) return false;
        if (!mTag.empty()) file.PrintLine("   " + mTag);
        return IAttributeStore::Dump(file);
    }
    bool Compare(CRecordFile& file) override {
        if (!IDocument::Compare(file) || !IAttributeStore::Compare(file)) return false;
        if (mTag.empty()) return true;
        try {
            if (file.InputText() != mTag || file.InputText() != "1.0") return false;
            for (std::size_t i = 0; i < RecordFields().size(); ++i) file.InputText();
            return true;
        } catch (const vb::VBError&) {
            return false;
        }
    }
    void ResetCompare() override {
        IAttributeStore::ResetCompare();
        IDocument::ResetCompare();
    }
    vb::Variant Value(const std::string& name) { return GetValue(name); }
    vb::Variant CompareValue(const std::string& name) { return Store()->GetCompareValue(name); }

    bool failSave = false;

protected:
    // The fields of the document's own record after its tag and version.
    virtual std::vector<std::string> RecordFields() const { return {}; }
    virtual void TakeRecordFields(const std::vector<std::string>&) {}

    std::string mTag;
};

class TestShelf : public RecordDocument {
public:
    TestShelf() : RecordDocument("SHELF") {}
    void CreateAttributes() override { Add("Title", vb::Variant(""), CAttribute::kSaved, "Title"); }
};

class TestBook : public RecordDocument {
public:
    TestBook() : RecordDocument("BOOK") {}
    void CreateAttributes() override {
        Add("Pages", vb::Integer(0), CAttribute::kSaved, "Pages");
        Add("Open", vb::Variant(false), 0, "");
    }
};

class TestPage : public RecordDocument {
public:
    void CreateAttributes() override { Add("Text", vb::Variant(""), CAttribute::kSaved, "Text"); }
};

// The root of the test trees: the application as the framework's host. Save and open dialogs take their
// answers from the script in order ("" cancels) and record their titles; a dialog the script does not
// expect fails the test.
class TestApplication : public IDocument, public IFrameworkHost {
public:
    std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override {
        return Answer("Open", title, fileName, filter);
    }
    std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override {
        return Answer("Save", title, fileName, filter);
    }
    void IncrementLineCount() override { ++lineCount; }
    void ShowHelp(const std::string& topic) override { helpTopics.push_back(topic); }
    void EditMacroParameters(const platform::XmlNode& macro) override {
        if (!editParameters) {
            ADD_FAILURE() << "unexpected macro parameters dialog";
            return;
        }
        editParameters(macro);
    }

    struct Dialog {
        std::string Kind, Title, FileName, Filter;
    };
    std::deque<std::string> answers;
    std::vector<Dialog> dialogs;
    std::vector<std::string> helpTopics;
    std::function<void(const platform::XmlNode&)> editParameters;
    std::int32_t lineCount = 0;

private:
    std::string Answer(const char* kind, const std::string& title, const std::string& fileName,
                       const std::string& filter) {
        dialogs.push_back({kind, title, fileName, filter});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << kind << " dialog \"" << title << "\"";
            return "";
        }
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    ASSERT_TRUE(platform::AtomicWriteFile(path, text)) << path;
}

class DocumentFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Application", "CTestApplication");
        auto shelf = factory->AddDocumentTemplate("Shelf", "CTestShelf");
        shelf->SetFileNameExt("tfo");
        shelf->SetFileNameFilter("Shelf (*.tfo)|*.tfo");
        shelf->SetIncludeChildren(false);
        auto book = factory->AddDocumentTemplate("Book", "CTestBook");
        book->SetFileNameExt("tbk");
        book->SetFileNameFilter("Book (*.tbk)|*.tbk");
        factory->AddDocumentTemplate("Page", "CTestPage");
        factory->RegisterDocumentClass<TestApplication>("CTestApplication");
        factory->RegisterDocumentClass<TestShelf>("CTestShelf");
        factory->RegisterDocumentClass<TestBook>("CTestBook");
        factory->RegisterDocumentClass<TestPage>("CTestPage");
        factory->AllowInFiles("CTestShelf", "CTestApplication");
        factory->AllowInFiles("CTestBook", "CTestShelf");
        factory->AllowInFiles("CTestBook", "CTestApplication");
        factory->AllowInFiles("CTestPage", "CTestBook");
        app = std::dynamic_pointer_cast<TestApplication>(factory->CreateDocument("Application", "CTestApplication"));
        ASSERT_TRUE(app);
        folder = Folders().Root() / "files";
        platform::CreateFolder(folder);
    }
    void TearDown() override {
        EXPECT_TRUE(app->answers.empty()) << "dialogs the test expected were not shown";
        app->editParameters = nullptr;
        factory->Clean();
        factory.reset();
    }

    template <typename T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className, const DocumentRef& parent) {
        return std::dynamic_pointer_cast<T>(factory->CreateDocument(name, className, parent));
    }
    // A document made with the given key, so that saved files come out the same on every run.
    template <typename T>
    std::shared_ptr<T> MakeWithKey(const std::string& name, const std::string& className, const DocumentRef& parent,
                                   const std::string& key) {
        auto document = std::make_shared<T>();
        document->Create(name, factory->DocumentTemplates().Item(className), parent, factory, nullptr, key);
        factory->Documents().Add(document, key);
        return document;
    }
    std::string PathOf(const std::string& name) const { return vb::FromPath(folder / name); }
    // The documents of the factory, as "instance name (class)".
    std::vector<std::string> DocumentList() const {
        std::vector<std::string> out;
        for (const auto& d : factory->Documents().Items())
            out.push_back(d->InstanceName() + " (" + d->Template()->ClassName() + ")");
        return out;
    }

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<TestApplication> app;
    std::filesystem::path folder;
};

} // namespace mwtest
