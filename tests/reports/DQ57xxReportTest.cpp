// The device report of the six-model line on each model with its simulated settings profile: the title
// block, identity, the settings section with the headings the model has, logic, macros and presets, the
// preset sections on request, and the document put back as it was on every way out of the run.

#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDQ57xxSettings.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

struct DQ57xxReportModel {
    const char* ClassName;
    const char* Model;
    devsim::Model Sim;
    const char* Address;
    bool Telephone;
    bool Automixer;
};

const DQ57xxReportModel kReportModels[] = {
    {"CDQ5790", "DQ5790", devsim::Model::DQ5790, "F03", false, true},
    {"CDQ5746e", "DQ5746e", devsim::Model::DQ5746e, "H03", true, true},
    {"CDQ5746", "DQ5746", devsim::Model::DQ5746, "B03", true, true},
    {"CDQ5713", "DQ5713", devsim::Model::DQ5713, "S03", true, true},
    {"CDQ5712", "DQ5712", devsim::Model::DQ5712, "Q03", false, true},
    {"CDQ5705", "DQ5705", devsim::Model::DQ5705, "T03", true, false},
};

class DQ57xxReportTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
    }

    DocumentRef Model(const DQ57xxReportModel& m) {
        DocumentRef doc = NewDevice(chain, m.ClassName, m.Address);
        LoadProfile(doc, m.Sim);
        return doc;
    }

    // Empties every user preset but those given, which get contents and labels of their own.
    static void StoreUserPresets(const DocumentRef& doc, const std::vector<int>& numbers) {
        auto& store = *doc->AttributeStore();
        for (int n = 16; n <= 47; ++n) store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(""));
        for (int n : numbers) {
            store.SetDeviceValue("Preset" + std::to_string(n) + "Label", vb::Variant("Scene " + std::to_string(n)));
            // A gain, and settings a saved-settings text leaves out.
            store.SetDeviceValue("Preset" + std::to_string(n) + "Contents",
                                 vb::Variant("GAINI1-" + std::to_string(n - 10) + "\rCOUNTRY5\rFAN1\r"));
        }
        store.Store()->SetDirty(false);
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
};

TEST_F(DQ57xxReportTest, EachModelPrintsItsTitleIdentityAndTheSectionsItHas) {
    for (const DQ57xxReportModel& m : kReportModels) {
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        const auto before = DocumentState(doc);
        reports::RDQ57xxMain report;
        report.SetDocument(doc);
        report.Run();
        const fs::path pdf = temp.Root() / (std::string(m.Model) + ".pdf");
        ASSERT_TRUE(report.ExportPDF(pdf.string()));
        EXPECT_EQ(PdfPages(pdf), report.Pages().Count());
        const std::string text = PdfText(pdf);
        const std::string label = Text(doc, "DeviceLabel");
        for (const std::string& t :
             {"Tonevale " + std::string(m.Model) + " Halvin", "Tonevale " + std::string(m.Model), std::string("Settings Document"),
              std::string("Current Device Settings"), std::string("Mic/Line Inputs"), std::string("Input Filters"),
              std::string("DQ Bus"), std::string("Not Muted"), std::string("Muted"), std::string("Fixed"),
              std::string("Matrix Mixer"), std::string("Automixer"), std::string("Output Filters"),
              std::string("Outputs"), std::string("Logic Input"), std::string("Underline indicates reversed polarity."),
              std::string("Logic Output"), std::string("Macros"), std::string("Presets"), std::string("Power on Preset")})
            EXPECT_NE(text.find(t), std::string::npos) << t;
        EXPECT_TRUE(std::regex_search(text, std::regex("Device Name +" + label))) << label;
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string("Device ID +") + m.Address)));
        EXPECT_EQ(text.find("Telephone") != std::string::npos, m.Telephone);
        EXPECT_EQ(text.find("Automixers / Gating") != std::string::npos, m.Automixer);
        EXPECT_EQ(report.Pages().Count(), PdfPages(pdf));
        EXPECT_EQ(PageFooter(report, 0), "Device: " + label + ":" + m.Address + "     Chain: C     Project: P | 1 of " +
                                             std::to_string(report.Pages().Count()));
        // Without preset contents the document is only read.
        EXPECT_EQ(StateChanges(before, DocumentState(doc)), std::vector<std::string>{});
        factory->DestroyDocument(doc);
    }
}

TEST_F(DQ57xxReportTest, ThePowerOnPresetNamesAFactoryOrAUserPreset) {
    DocumentRef doc = NewDevice(chain, "CDQ5790", "F00", "Lab");
    auto& store = *doc->AttributeStore();
    store.SetDeviceValue("Preset15Label", vb::Variant("Quiet"));
    store.SetDeviceValue("Preset16Label", vb::Variant("Loud"));
    for (const auto& [preset, text] : std::vector<std::pair<int, std::string>>{{15, "Factory Preset 15:Quiet"},
                                                                                {16, "User Preset 16:Loud"}}) {
        store.SetDeviceValue("PresetPowerUp", vb::Variant(static_cast<double>(preset)));
        reports::RDQ57xxMain report;
        report.SetDocument(doc);
        report.Run();
        EXPECT_EQ(vb::CStr(report.Field("PowerOnPreset")), text);
        EXPECT_NE(FindPageText(report, text).Page, -1);
    }
}

TEST_F(DQ57xxReportTest, PresetSectionsFollowTheListInOrderEachButTheFirstOnANewPage) {
    DocumentRef doc = Model(kReportModels[0]);
    StoreUserPresets(doc, {20, 33});
    // Factory presets never get a section, whatever they hold.
    doc->AttributeStore()->SetDeviceValue("Preset3Contents", vb::Variant("GAINI1-3\r"));
    doc->AttributeStore()->SetDeviceValue("Preset47Label", vb::Variant("Last of the list"));
    doc->AttributeStore()->Store()->SetDirty(false);
    const auto before = DocumentState(doc);
    reports::RDQ57xxMain report;
    report.SetDocument(doc);
    report.ReportPresetContents = true;
    report.Run();
    const auto current = FindPageText(report, "Current Device Settings");
    const auto p20 = FindPageText(report, "User Preset 20: Scene 20");
    const auto p33 = FindPageText(report, "User Preset 33: Scene 33");
    ASSERT_NE(p20.Page, -1);
    ASSERT_NE(p33.Page, -1);
    EXPECT_EQ(FindPageText(report, "User Preset 3: ").Page, -1);
    EXPECT_GT(p20.Page, current.Page);
    EXPECT_GT(p33.Page, p20.Page);
    const double bodyTop = 500 + 720;
    // 20 follows the preset list: below its last row, or at the top of the next page when the list fills its own.
    const auto listEnd = FindPageText(report, "Last of the list");
    ASSERT_NE(listEnd.Page, -1);
    if (p20.Page == listEnd.Page) {
        EXPECT_GT(p20.Top, listEnd.Top);
    } else {
        EXPECT_EQ(p20.Page, listEnd.Page + 1);
        EXPECT_DOUBLE_EQ(p20.Top, bodyTop);
    }
    EXPECT_DOUBLE_EQ(p33.Top, bodyTop) << "33 starts a new page";
    // Restored at the end: values, device values, compare values and the changed flag, COUNTRY and FAN too.
    EXPECT_EQ(StateChanges(before, DocumentState(doc)), std::vector<std::string>{});

    // No user preset stored: no section, and the document is as it was.
    StoreUserPresets(doc, {});
    const auto none = DocumentState(doc);
    reports::RDQ57xxMain empty;
    empty.SetDocument(doc);
    empty.ReportPresetContents = true;
    empty.Run();
    for (int p = 0; p < empty.Pages().Count(); ++p)
        for (const auto& t : PageTexts(empty, p)) EXPECT_FALSE(std::regex_search(t, std::regex("^User Preset [0-9]+: "))) << t;
    EXPECT_EQ(StateChanges(none, DocumentState(doc)), std::vector<std::string>{});
}

// A settings section that fails as it formats, after its record step replayed its preset.
class FailingPresetSection : public reports::RDQ57xxSettings {
protected:
    void SectionFormat(platform::ReportSection&) override {
        if (PresetNumber == 33) vb::Raise(vb::errInvalidCall, "FailingPresetSection", "forced failure");
    }
};

class FailingInPresetReport : public reports::RDQ57xxMain {
protected:
    std::shared_ptr<reports::RDQ57xxSettings> NewSettingsSection() const override {
        return std::make_shared<FailingPresetSection>();
    }
};

TEST_F(DQ57xxReportTest, AFailureInsideAPresetSectionPutsTheLiveSettingsBack) {
    DocumentRef doc = Model(kReportModels[1]);
    StoreUserPresets(doc, {20, 33});
    // An offline edit: its value and device value differ, and the document is changed.
    doc->AttributeStore()->SetControlValue("Input1Gain", vb::Variant(static_cast<double>(-7)));
    const auto before = DocumentState(doc);
    auto& engine = dynamic_cast<IDQ57xx&>(*doc);
    FailingInPresetReport report;
    report.SetDocument(doc);
    report.ReportPresetContents = true;
    bool seenPreset = false;
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped watch(
        doc->AttributeStore()->DataChanged, [&](const std::string& name, const vb::Variant& value, const IAttributeStore::AttributeRef&) {
            seenPreset = seenPreset || (name == "Input1Gain" && vb::CStr(value) == "-23");
        });
    EXPECT_THROW(report.Run(), vb::VBError);
    EXPECT_TRUE(seenPreset) << "the failing section had replayed its preset";
    EXPECT_EQ(StateChanges(before, DocumentState(doc)), std::vector<std::string>{});
    EXPECT_FALSE(engine.LiveSettingsSaved());
}

} // namespace
} // namespace mwtest
