// The telephone table of the models with a telephone line, on the program's own documents: the texts of
// each setting, odd stored values printing an empty cell, the model that holds only two of the keys, and
// the table under its heading in the device report, read back from the PDF and pictured.

#include <algorithm>
#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDQ57xxTelephone.h"
#include "reports/ReportDocuments.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// Runs the telephone table against documents with default, odd and missing settings and compares
// the text of its cells. Print runs a fresh report on a document, optionally exports it and keeps
// the PDF's text in pdfText, then returns the cell texts in the order of this array. That order is
// shared by the expected lists and by the Field index of the odd-value cases, so a field moved
// here shifts them all. The last test runs the whole device report instead and looks for the table
// in its PDF.
const char* const kTelephoneFields[] = {"AutoAnswer", "AutoHangupCP",  "AutoHangupLD",     "LECEnable",
                                        "LECSuppression", "EntryExitTones", "RingTones",   "Country",
                                        "UserToneGainFrom", "UserToneGainTo", "DTMFGain",  "DialToneGain"};

// Reads the fields after the report has run, one text per name: index 4 is LECSuppression, index 7
// Country.
std::vector<std::string> TelephoneTexts(const reports::RDQ57xxTelephone& report) {
    std::vector<std::string> texts;
    for (const char* f : kTelephoneFields) texts.push_back(vb::CStr(report.Field(f)));
    return texts;
}

class DQ57xxTelephoneTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
    }

    // A null document runs the report with no data source. Without a pdfName nothing is exported
    // and pdfText keeps what an earlier call left there, so tests that search pdfText must pass a
    // name.
    std::vector<std::string> Print(const DocumentRef& doc, const std::string& pdfName = {}) {
        reports::RDQ57xxTelephone report;
        report.DataSource = doc ? reports::ReportStore(doc) : nullptr;
        report.Run();
        if (!pdfName.empty()) {
            const fs::path pdf = temp.Root() / (pdfName + ".pdf");
            EXPECT_TRUE(report.ExportPDF(pdf.string()));
            pdfText = PdfText(pdf);
        }
        return TelephoneTexts(report);
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    // Text of the PDF from the last Print call that was given a name.
    std::string pdfText;
};

TEST_F(DQ57xxTelephoneTest, ADeviceAtItsDefaultsPrintsEachSettingsTextUnderItsCaption) {
    DocumentRef doc = NewDevice(chain, "CDQ5746", "B00");
    EXPECT_EQ(Print(doc, "telephone-defaults"), (std::vector<std::string>{"Off", "Off", "Off", "On", "Normal", "On", "On",
                                                                          "Undefined", "0", "0", "0", "0"}));
    // Group captions above their columns, then each block's captions and values on one line, in order.
    EXPECT_TRUE(std::regex_search(pdfText, std::regex(R"(LEC *\n)")));
    // The adjoining literals join into one pattern, so the eight captions must share a line,
    // parted by spaces only.
    EXPECT_TRUE(std::regex_search(pdfText, std::regex("Auto Answer +Auto Hangup \\(CP\\) +Auto Hangup \\(LD\\) +Enable "
                                                      "+Suppress\\. +Entry/Exit Tones +Ring Tones +Country /Region\n")))
        << pdfText;
    // Anchored at both ends: Off must begin the line and Undefined must end it, so an extra or
    // missing cell fails.
    EXPECT_TRUE(std::regex_search(pdfText, std::regex(R"(\n *Off +Off +Off +On +Normal +On +On +Undefined\n)")));
    EXPECT_TRUE(std::regex_search(pdfText, std::regex(R"(User Tone Gain *\n)")));
    EXPECT_TRUE(std::regex_search(pdfText, std::regex(R"(From +To +DTMF Gain +Dial Tone Gain\n *0 +0 +0 +0\n)")));
    // The eight-column block prints above the gains.
    EXPECT_LT(pdfText.find("Undefined"), pdfText.find("User Tone Gain"));
}

TEST_F(DQ57xxTelephoneTest, ModesAndCountriesPrintTheirTextsAndAnOddValueAnEmptyCellWhileTheRestPrints) {
    DocumentRef doc = NewDevice(chain, "CDQ5746", "B00");
    auto& store = *doc->AttributeStore();
    // Key names the stored setting and Field the cell it shows in; the names can differ, as
    // LineEchoCancelMode prints in cell 4, LECSuppression.
    struct Case {
        const char* Key;
        vb::Variant Stored;
        int Field;
        const char* Printed;
    };
    // Unlisted values are not treated alike: modes 0 and 5 print an empty cell, while countries 17
    // and -1 print "Unknown Code". A country that is text, or as large as 70000, prints empty.
    for (const Case& c : {Case{"LineEchoCancelMode", vb::Variant(1.0), 4, "None"},
                          Case{"LineEchoCancelMode", vb::Variant(3.0), 4, "Heavy"},
                          Case{"LineEchoCancelMode", vb::Variant(4.0), 4, "Yikes!"},
                          Case{"LineEchoCancelMode", vb::Variant(0.0), 4, ""},
                          Case{"LineEchoCancelMode", vb::Variant(5.0), 4, ""},
                          Case{"Country", vb::Variant(9.0), 7, "United Kingdom"},
                          Case{"Country", vb::Variant(16.0), 7, "India"},
                          Case{"Country", vb::Variant(17.0), 7, "Unknown Code"},
                          Case{"Country", vb::Variant(-1.0), 7, "Unknown Code"},
                          Case{"Country", vb::Variant("nine"), 7, ""},
                          Case{"Country", vb::Variant(70000.0), 7, ""},
                          Case{"AutoAnswer", vb::Variant("perhaps"), 0, ""},
                          Case{"AutoAnswer", vb::Variant(true), 0, "On"},
                          Case{"DTMFGain", vb::Variant(-6.0), 10, "-6"}}) {
        SCOPED_TRACE(std::string(c.Key) + "=" + vb::CStr(c.Stored));
        // The cases share one document, so the old value is put back at the end of each pass and
        // only one key at a time differs from the defaults.
        const vb::Variant before = store.GetValue(c.Key);
        store.SetDeviceValue(c.Key, c.Stored);
        const auto texts = Print(doc);
        EXPECT_EQ(texts[static_cast<std::size_t>(c.Field)], c.Printed);
        // The other cells print as at the defaults.
        EXPECT_EQ(texts[5], "On");
        EXPECT_EQ(texts[8], "0");
        store.SetDeviceValue(c.Key, before);
    }
}

TEST_F(DQ57xxTelephoneTest, MissingKeysPrintOffUndefinedAndEmptyCells) {
    // With no data source the switches fall back to Off and the country to Undefined, while the
    // suppression and the four gains stay empty.
    EXPECT_EQ(Print(nullptr), (std::vector<std::string>{"Off", "Off", "Off", "Off", "", "Off", "Off", "Undefined", "",
                                                        "", "", ""}));
    // The model that holds only the user tone gains of these keys.
    DocumentRef doc = NewDevice(chain, "CDQ5746e", "H00");
    ASSERT_TRUE(doc);
    auto& store = *doc->AttributeStore();
    // Two different gains, so that swapped From and To cells would show.
    store.SetDeviceValue("UserToneGainFrom", vb::Variant(-3.0));
    store.SetDeviceValue("UserToneGainTo", vb::Variant(2.0));
    EXPECT_EQ(Print(doc, "telephone-5746e"), (std::vector<std::string>{"Off", "Off", "Off", "Off", "", "Off", "Off",
                                                                       "Undefined", "-3", "2", "", ""}));
    EXPECT_EQ(std::regex_search(pdfText, std::regex("Auto Answer")), true);
    // pdftotext ends each page with a form feed, so their count is the page count.
    EXPECT_EQ(std::count(pdfText.begin(), pdfText.end(), '\f'), 1) << "one record, one page";
}

TEST_F(DQ57xxTelephoneTest, TheDeviceReportPrintsTheTableUnderItsHeadingOnlyOnModelsWithALine) {
    struct Row {
        const char* ClassName;
        devsim::Model Sim;
        const char* Address;
        bool Telephone;
    };
    for (const Row& r : {Row{"CDQ5746", devsim::Model::DQ5746, "B03", true}, Row{"CDQ5705", devsim::Model::DQ5705, "T03", true},
                         Row{"CDQ5790", devsim::Model::DQ5790, "F03", false}}) {
        SCOPED_TRACE(r.ClassName);
        DocumentRef doc = NewDevice(chain, r.ClassName, r.Address);
        LoadProfile(doc, r.Sim);
        // Stored after the profile is loaded, so that 9, United Kingdom, is the last value
        // written.
        doc->AttributeStore()->SetDeviceValue("Country", vb::Variant(9.0));
        reports::RDQ57xxMain report;
        report.SetDocument(doc);
        report.Run();
        const fs::path pdf = temp.Root() / (std::string(r.ClassName) + ".pdf");
        ASSERT_TRUE(report.ExportPDF(pdf.string()));
        const std::string text = PdfText(pdf);
        const auto heading = text.find("Telephone");
        // Comparing the two flags checks both ways: the word must be found for the DQ5746 and
        // DQ5705, and be nowhere in the DQ5790's report.
        EXPECT_EQ(heading != std::string::npos, r.Telephone);
        EXPECT_EQ(text.find("Country /Region") != std::string::npos, r.Telephone);
        // The order checks below need positions that exist, so a model without the table stops
        // here.
        if (!r.Telephone) continue;
        // Together these fix the order: heading, captions, values, then the Input Filters text.
        EXPECT_LT(heading, text.find("Auto Answer"));
        EXPECT_LT(text.find("Auto Answer"), text.find("United Kingdom"));
        EXPECT_LT(text.find("United Kingdom"), text.find("Input Filters"));
        // The telephone heading's page, pictured.
        const PageTextAt at = FindPageText(report, "Telephone");
        ASSERT_NE(at.Page, -1);
        fs::create_directories(MW_BUILD_DIR "/screenshots");
        const std::string picture = std::string(MW_BUILD_DIR "/screenshots/report-telephone-") + r.ClassName;
        // FindPageText counts pages from 0 and pdftoppm from 1, hence the + 1. With -singlefile no
        // page number is added to the name, so the file is exactly picture + ".png", as the next
        // check expects.
        RunProcess("pdftoppm", {"-png", "-r", "72", "-singlefile", "-f", std::to_string(at.Page + 1), "-l",
                                std::to_string(at.Page + 1), pdf.string(), picture},
                   mwtest::kProcessLimitMs);
        EXPECT_TRUE(fs::exists(picture + ".png"));
    }
}

} // namespace
} // namespace mwtest
