// Persistent attributes in the settings store: defaults on a first run, texts back after a restart, one
// section per document, and a pass that stops at its first failure.

#include <gtest/gtest.h>

#include "framework/AttributeEventLog.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IPersist.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"

namespace mwtest {
namespace {

constexpr std::int32_t kPersistant = CAttribute::kPersistant;

// A document with settings of the kinds the application keeps, and one that is not persistent.
class SettingsDocument : public IDocument, public IAttributeStore {
public:
    explicit SettingsDocument(const std::string& name) {
        SetInstanceName(name);
        // The attributes can be added once the store is created, and persist is attached last,
        // when the document already has its instance name, which later serves as the section name,
        // and its attributes.
        IAttributeStore::Create(this);
        Add("Country", vb::Integer(0), kPersistant, "");
        Add("CountryNag", vb::Variant(true), kPersistant | CAttribute::kSaved, "");
        Add("TCPIPHost", vb::Variant("192.168.0.10"), kPersistant, "");
        Add("Online", vb::Variant(false), 0, "");
        persist.Create(this);
    }
    // Taken down in the reverse order of the constructor: persist lets go of the document while
    // its store still exists.
    ~SettingsDocument() override {
        persist.Destroy();
        IAttributeStore::Destroy();
    }
    vb::Variant Value(const std::string& name) { return GetValue(name); }
    IPersist persist;
};

// Documents live in shared pointers, as everywhere in the program.
std::shared_ptr<SettingsDocument> MakeDocument(const std::string& name) {
    return std::make_shared<SettingsDocument>(name);
}

std::string IniText() {
    // The result of ReadFile is not looked at. Where no settings were written the text simply
    // stays empty, which the last test counts on.
    std::string text;
    platform::ReadFile(platform::ConfigFolder() / "MixWeaver.ini", text);
    return text;
}

TEST(IPersistTest, FirstRunGivesDefaultsAsTextsAndARestartGivesTheSavedTexts) {
    {
        auto app = MakeDocument("Application");
        AttributeEventLog log;
        log.Follow(*app->Store());
        app->persist.Load();
        // Loading replaces even a default by its text form: the integer 0 becomes "0" and the
        // boolean becomes "True". Online is not persistent and keeps its boolean type.
        EXPECT_TRUE(app->Value("Country").Identical(vb::Variant("0"))) << "the default, as text";
        EXPECT_TRUE(app->Value("CountryNag").Identical(vb::Variant("True")));
        EXPECT_TRUE(app->Value("TCPIPHost").Identical(vb::Variant("192.168.0.10")));
        EXPECT_TRUE(app->Value("Online").Identical(vb::Variant(false)));
        EXPECT_TRUE(log.Lines.empty()) << "loading is no change the data source reports";
        EXPECT_FALSE(app->Dirty());

        app->SetControlValue("Country", vb::Integer(7));
        app->SetControlValue("CountryNag", vb::Variant(false));
        app->SetControlValue("Online", vb::Variant(true));
        // The document goes out of scope right after this, so that the second half of the test
        // starts as a new run would, with nothing but the file.
        app->persist.Save();
    }
    EXPECT_EQ(IniText(), "[Application]\nCountry=7\nCountryNag=False\nTCPIPHost=192.168.0.10\n")
        << "only persistent attributes are written";

    platform::ResetSettingsCache();  // a new run reads the file afresh
    auto again = MakeDocument("Application");
    // Set to something other than its default before loading, so that a Load that touched Online
    // would be noticed.
    again->SetControlValue("Online", vb::Variant(true));
    again->persist.Load();
    EXPECT_TRUE(again->Value("Country").Identical(vb::Variant("7")));
    EXPECT_TRUE(again->Value("CountryNag").Identical(vb::Variant("False")));
    EXPECT_TRUE(again->Value("Online").Identical(vb::Variant(true))) << "not persistent: left alone";
}

TEST(IPersistTest, EachDocumentKeepsItsSettingsInTheSectionOfItsInstanceName) {
    auto a = MakeDocument("Application");
    auto b = MakeDocument("Other");
    a->SetControlValue("Country", vb::Integer(3));
    b->SetControlValue("Country", vb::Integer(5));
    a->persist.Save();
    b->persist.Save();
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "Country"), "3");
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Other", "Country"), "5");

    auto c = MakeDocument("other");
    c->persist.Load();
    EXPECT_TRUE(c->Value("Country").Identical(vb::Variant("5"))) << "sections are found without regard to case";
}

TEST(IPersistTest, APassEndsAtTheFirstValueWithoutText) {
    auto app = MakeDocument("Application");
    // An object has no text form: the pass stops there; the attributes before it are handled, those after not.
    app->SetControlValue("CountryNag", vb::Variant(std::make_shared<vb::CObject>()));
    app->SetControlValue("Country", vb::Integer(9));
    app->SetControlValue("TCPIPHost", vb::Variant("host"));
    app->persist.Save();
    EXPECT_EQ(IniText(), "[Application]\nCountry=9\n");

    // With a saved text in place for TCPIPHost, a Load that went on after the failure would show
    // "saved.host" instead of the default.
    platform::SaveSetting("MixWeaver", "Application", "TCPIPHost", "saved.host");
    auto fresh = MakeDocument("Application");
    // The failed Save left no text for CountryNag, so Load falls back to its default. Making that
    // default an object is what stops the pass at this attribute.
    fresh->Store()->GetAttribute("CountryNag")->SetDefaultValue(vb::Variant(std::make_shared<vb::CObject>()));
    fresh->persist.Load();
    EXPECT_TRUE(fresh->Value("Country").Identical(vb::Variant("9")));
    EXPECT_TRUE(fresh->Value("TCPIPHost").Identical(vb::Variant("192.168.0.10"))) << "after the failure: untouched";
}

TEST(IPersistTest, WithoutAnOwnerNothingHappens) {
    // Create was not called, so there is no document whose attributes could be read or written.
    // Both calls return quietly and no settings file content appears.
    IPersist persist;
    persist.Load();
    persist.Save();
    EXPECT_EQ(IniText(), "");
}

} // namespace
} // namespace mwtest
