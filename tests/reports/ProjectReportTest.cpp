// The project and device-chain reports on the program's documents: their summary pages and lists, the
// merged pages of the chains and devices in order with their own footers, and the direct print.

#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/ITransport.h"
#include "reports/RDeviceChainMain.h"
#include "reports/RProjectMain.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

class ProjectReportTest : public ReportFixture {
protected:
    // Project "P": chain "C1" on "Local"/"Comm #1" with a DQ5790 F00, a DQ5746e H01, an infrared-remote
    // receiver and a DQ3612; chain "C2" on a TCP/IP transport to 10.0.0.5:10001 with a DQ5705 T00.
    void MakeProject() {
        project = NewProject("P");
        c1 = NewChain(project, "C1", "Comm #1");
        f00 = NewDevice(c1, "CDQ5790", "F00", "Lab");
        h01 = NewDevice(c1, "CDQ5746e", "H01", "Desk");
        factory->CreateDocument("Remote", "CDQ57xxQuiblet", c1);
        NewDevice(c1, "CDQ3612", "C00");
        c2 = NewTcpIpChain(project, "C2", "10.0.0.5", "10001");
        t00 = NewDevice(c2, "CDQ5705", "T00", "Phone");
    }

    // A chain on a TCP/IP transport as the chain's page makes one: the host and port the user typed, and the
    // local session's transport to them, which the chain names by its routing key.
    std::shared_ptr<CDeviceChain> NewTcpIpChain(const std::shared_ptr<CProject>& project, const std::string& name,
                                                const std::string& host, const std::string& port) {
        auto chain = NewChain(project, name, "Comm #1");
        chain->SetControlValue("TCPIPHost", vb::Variant(host));
        chain->SetControlValue("TCPIPPort", vb::Variant(port));
        if (!app->DataComm()) app->CreateDataComm();
        auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
        auto local = std::dynamic_pointer_cast<CLocalSession>(dataComm ? dataComm->FindSession("Local") : nullptr);
        if (!local && dataComm)
            local = std::dynamic_pointer_cast<CLocalSession>(
                factory->CreateDocument("Local", "CLocalSession", app->DataComm()));
        EXPECT_TRUE(local);
        auto transport = local ? local->CreateTelnetTransport(host, port) : nullptr;
        EXPECT_TRUE(transport);
        if (transport) chain->SetControlValue("Transport", vb::Variant(transport->Name()));
        chain->SetInstanceName(name);
        return chain;
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> c1, c2;
    DocumentRef f00, h01, t00;
};

TEST_F(ProjectReportTest, PrintsItsTablesThenEveryChainAndDeviceInOrderWithTheirOwnFooters) {
    MakeProject();
    reports::RProjectMain report;
    report.SetDocument(project);
    report.Run();
    const fs::path pdf = temp.Root() / "project.pdf";
    ASSERT_TRUE(report.ExportPDF(pdf.string()));
    EXPECT_EQ(PdfPages(pdf), report.Pages().Count());
    EXPECT_EQ(report.LastPageToPrint, report.Pages().Count());

    const std::string first = PdfText(pdf, 1);
    for (const char* text : {"Project Settings", "Project", "Settings Document", "Project Name", "Report Date",
                             "Device Chains", "Name", "Session", "Transport"})
        EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
    EXPECT_TRUE(std::regex_search(first, std::regex("C1 +Local +Comm #1"))) << first;
    // The TCP/IP chain's transport as the user chose it, not the key it is routed by.
    ASSERT_TRUE(vb::StartsWith(c2->Transport(), "TCP/IP&")) << c2->Transport();
    EXPECT_TRUE(std::regex_search(first, std::regex("C2 +Local +TCP/IP:10.0.0.5:10001\\s"))) << first;
    EXPECT_EQ(first.find("TCP/IP&"), std::string::npos) << first;

    // The footers tell whose pages follow: the project's, each chain's, then the chain's devices that have a
    // report (not the remote receiver), each numbered on its own.
    std::vector<std::string> owners;
    for (const std::string& footer : PageFooters(report)) {
        const std::string owner = footer.substr(0, footer.find(" | "));
        if (owners.empty() || owners.back() != owner) owners.push_back(owner);
    }
    EXPECT_EQ(owners, (std::vector<std::string>{
                          "Project: P",
                          "Chain: C1     Project: P",
                          "Device: Lab:F00     Chain: C1     Project: P",
                          "Device: Desk:H01     Chain: C1     Project: P",
                          "Device: My Name:C00     Chain: C1     Project: P",
                          "Chain: C2     Project: P",
                          "Device: Phone:T00     Chain: C2     Project: P",
                      }));
    const auto chainPage = FindPageText(report, "Device Chain Settings");
    ASSERT_GE(chainPage.Page, 1);
    EXPECT_EQ(PageFooter(report, chainPage.Page), "Chain: C1     Project: P | 1 of 1");
    const std::string chainText = PdfText(pdf, chainPage.Page + 1);
    for (const char* text : {"Device Chain Settings", "Chain Name", "Devices", "Type", "Device ID", "DQ5790 Halvin",
                             "DQ5746e Halvin", "DQ3612", "Halvin Bus IR Remote"})
        EXPECT_NE(chainText.find(text), std::string::npos) << text << "\n" << chainText;
    EXPECT_TRUE(std::regex_search(chainText, std::regex("DQ5790 Halvin +F00"))) << chainText;
    EXPECT_TRUE(std::regex_search(chainText, std::regex("Remote +Halvin Bus IR Remote"))) << chainText;
    // A device report's pages count themselves, not the project's.
    const auto device = FindPageText(report, "Tonevale DQ5790 Halvin");
    ASSERT_GT(device.Page, chainPage.Page);
    EXPECT_NE(PageFooter(report, device.Page).find(" | 1 of "), std::string::npos);
}

TEST_F(ProjectReportTest, AnEmptyProjectOrChainPrintsOnlyItsOwnPages) {
    project = NewProject("Bare");
    reports::RProjectMain bare;
    bare.SetDocument(project);
    bare.Run();
    EXPECT_EQ(PageFooters(bare), std::vector<std::string>{"Project: Bare | 1 of 1"});

    auto chain = NewChain(project, "Empty", "Comm #2");
    factory->CreateDocument("Remote", "CDQ57xxQuiblet", chain);
    reports::RDeviceChainMain alone;
    alone.SetDocument(chain);
    alone.Run();
    EXPECT_EQ(PageFooters(alone), std::vector<std::string>{"Chain: Empty     Project: Bare | 1 of 1"});
    EXPECT_TRUE(PageHas(alone, 0, "Halvin Bus IR Remote"));
}

TEST_F(ProjectReportTest, AChainReportMergesTheOlderModelsPagesInChainOrderWithTheirFilterCharts) {
    MakeProject();
    LoadProfile(f00, devsim::Model::DQ5790);
    // The two six-model devices and the DQ3612 each merge a report; the remote receiver prints none.
    EXPECT_EQ(reports::MergedReportCount(c1), 3);
    EXPECT_EQ(reports::MergedReportCount(project), 2 + 3 + 1);
    for (const bool presets : {false, true}) {
        auto report = reports::NewMasterReport(c1);
        ASSERT_TRUE(report);
        report->ReportPresetContents = presets;
        report->Run();
        const fs::path pdf = temp.Root() / (std::string("chain-") + (presets ? "presets" : "plain") + ".pdf");
        ASSERT_TRUE(report->ExportPDF(pdf.string()));
        EXPECT_EQ(PdfPages(pdf), report->Pages().Count());
        const std::string text = PdfText(pdf);
        const auto dq5790 = text.find("Tonevale DQ5790 Halvin");
        const auto dq5746e = text.find("Tonevale DQ5746e Halvin");
        const auto dq3612 = text.find("Tonevale DQ3612 Settings");
        ASSERT_NE(dq5790, std::string::npos);
        ASSERT_NE(dq3612, std::string::npos) << text;
        EXPECT_LT(dq5790, dq5746e);
        EXPECT_LT(dq5746e, dq3612);
        // The DQ3612's own page: its identity rows and its two sections, numbered on its own.
        EXPECT_TRUE(std::regex_search(text.substr(dq3612), std::regex("Device Name +My Name"))) << text.substr(dq3612);
        EXPECT_NE(text.find("Echo and Noise Cancellation", dq3612), std::string::npos);
        const auto own = FindPageText(*report, "Tonevale DQ3612 Settings");
        ASSERT_GE(own.Page, 1);
        EXPECT_EQ(PageFooter(*report, own.Page), "Device: My Name:C00     Chain: C1     Project: P | 1 of 1");
        // The DQ5790's filter charts print beside their tables, one per channel and kind.
        int charts = 0;
        for (std::size_t at = text.find("Combined Graph"); at != std::string::npos; at = text.find("Combined Graph", at + 1))
            ++charts;
        EXPECT_GE(charts, 24) << "the DQ5790 has 12 inputs and 12 outputs";
    }
}

TEST_F(ProjectReportTest, TheDirectPrintPrintsEveryMergedPageWithoutPresetsAndCancelPrintsNothing) {
    MakeProject();
    LoadProfile(f00, devsim::Model::DQ5790);
    bool stored = false;
    for (int n = 16; n <= 47; ++n) stored = stored || !Text(f00, "Preset" + std::to_string(n) + "Contents").empty();
    ASSERT_TRUE(stored) << "the profile stores a user preset";
    const auto before = DocumentState(f00);

    const fs::path printed = temp.Root() / "printer.pdf";
    Prompter().ExpectPrint(printed.string());
    project->PrintReport();
    Prompter().VerifyAndReset();
    reports::RProjectMain shown;
    shown.SetDocument(project);
    shown.Run();
    EXPECT_EQ(PdfPages(printed), shown.Pages().Count());
    const std::string text = PdfText(printed);
    EXPECT_FALSE(std::regex_search(text, std::regex("User Preset [0-9]+: ")));
    EXPECT_NE(text.find("Current Device Settings"), std::string::npos);
    EXPECT_EQ(StateChanges(before, DocumentState(f00)), std::vector<std::string>{});

    const fs::path cancelled = temp.Root() / "cancelled.pdf";
    Prompter().ExpectPrint("");
    c1->PrintReport();
    Prompter().ExpectPrint("");
    dynamic_cast<IDQ57xx&>(*f00).PrintReport();
    Prompter().VerifyAndReset();
    EXPECT_FALSE(fs::exists(cancelled));
}

} // namespace
} // namespace mwtest
