#pragma once
// The reports on the program's own documents: its templates and classes (RegisterTemplates, the report
// windows and the report printer among them), the application with its main window, a workspace, and
// projects, chains and model documents made as the program makes them. A model takes the settings profile
// of the simulated device of its model: the device's own setting, label, preset and macro lines read
// through the document's reply handling, as a download stores them.
//
// The PDF checks read the files with poppler's tools.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/MainWindowFixture.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/MHTMLHelp.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "reports/FReportWindow.h"
#include "reports/RDQ57xxSubReport.h"
#include "reports/ReportDocuments.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener = SetHelpOpener([this](const std::filesystem::path& page) {
            helpPages.push_back(page.filename().string());
            return true;
        });
        factory = std::make_shared<CDocViewFactory>();
        RegisterTemplates(*factory);
        // Where the build lacks the infrared-remote receiver's document, a plain one stands in for it.
        if (!factory->DocumentTemplates().Contains("CDQ57xxQuiblet")) {
            factory->AddDocumentTemplate("DQ57xxQuiblet", "CDQ57xxQuiblet");
            factory->RegisterDocumentClass<TreeTestDocument>("CDQ57xxQuiblet");
        }
        factory->CreateDocument("Application", "CApplication");
        app = ApplicationDocument();
        ASSERT_TRUE(app);
        app->Create();
        frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
        ASSERT_TRUE(frame);
        app->CreateWorkspace();
        QApplication::processEvents();
    }

    void TearDown() override {
        Prompter().VerifyAndReset();
        if (app && app->Created()) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        factory.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpOpener(previousOpener);
    }

    std::shared_ptr<CWorkspace> Workspace() const { return std::dynamic_pointer_cast<CWorkspace>(app->Workspace()); }

    std::shared_ptr<CProject> NewProject(const std::string& name) { return Workspace()->CreateProject(name); }

    std::shared_ptr<CDeviceChain> NewChain(const std::shared_ptr<CProject>& project, const std::string& name,
                                           const std::string& transport) {
        auto chain = project->CreateDeviceChain("Local", transport);
        chain->SetInstanceName(name);
        return chain;
    }

    // A device of the class at the address, its label set as a device reports it.
    DocumentRef NewDevice(const DocumentRef& chain, const std::string& className, const std::string& address,
                          const std::string& label = {}) {
        DocumentRef device = factory->CreateDocument(address, className, chain);
        EXPECT_TRUE(device) << className;
        if (!device) return device;
        if (auto* d = dynamic_cast<IDevice*>(device.get())) d->SetAddress(address);
        if (!label.empty()) device->AttributeStore()->SetDeviceValue("DeviceLabel", vb::Variant(label));
        return device;
    }

    // The settings profile of the model's simulated device numbered as the document's address; prepare,
    // when given, sets values in the simulated device first (settings by command form, presets, macros).
    static void LoadProfile(const DocumentRef& doc, devsim::Model model,
                            const std::function<void(devsim::Dq57xxDevice&)>& prepare = {}) {
        auto& device = dynamic_cast<IDevice&>(*doc);
        devsim::SimChain sim;
        auto& simulated = sim.Add(model, std::stoi(device.Address().substr(1)));
        devsim::LoadSettingsProfile(simulated, false);
        if (prepare) prepare(simulated);
        std::string text = "SWVER" + simulated.Firmware() + "\r";
        for (const auto& line : simulated.SettingsLines()) text += line + "\r";
        for (const auto& line : simulated.LabelLines()) text += line + "\r";
        device.RestoreSettingsFromString(text);
        auto& store = *doc->AttributeStore();
        for (int n = 16; n <= 47; ++n) {
            std::string preset;
            for (const auto& line : simulated.Preset(n)) preset += line + "\r";
            store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(preset));
        }
        for (int n = 0; n <= 255; ++n) {
            std::string macro;
            for (const auto& line : simulated.Macro(n)) macro += (macro.empty() ? "" : "\r") + line;
            store.SetDeviceValue("Macro" + std::to_string(n) + "Contents", vb::Variant(macro));
        }
        store.Store()->SetDirty(false);
    }

    // A device of the class at the address that took its model's simulated profile, adjusted as LoadProfile.
    DocumentRef ProfiledDevice(const DocumentRef& chain, const std::string& className, devsim::Model model,
                               const std::string& address,
                               const std::function<void(devsim::Dq57xxDevice&)>& adjust = {}) {
        DocumentRef doc = NewDevice(chain, className, address);
        if (doc) LoadProfile(doc, model, adjust);
        return doc;
    }

    // A detailed device report run on the document's data source and family engine.
    static void RunOnDevice(reports::RDQ57xxSubReport& report, const DocumentRef& doc) {
        report.DataSource = reports::ReportStore(doc);
        report.Device = dynamic_cast<IDQ57xx*>(doc.get());
        report.Run();
    }

    static std::string Text(const DocumentRef& doc, const std::string& key) {
        return vb::CStr(doc->AttributeStore()->GetValue(key));
    }

    // Every attribute's value, device value and compare value, and the changed flag, as one comparable text.
    static std::vector<std::string> DocumentState(const DocumentRef& doc) {
        std::vector<std::string> state;
        const auto& store = *doc->AttributeStore()->Store();
        for (const auto& a : store.Attributes())
            state.push_back(a->Name() + "=" + vb::CStr(a->Value()) + "|" + vb::CStr(a->DeviceValue()) + "|" +
                            vb::CStr(a->CompareValue()));
        state.push_back(std::string("Dirty=") + (store.Dirty() ? "1" : "0"));
        return state;
    }

    // The entries of the two states that differ, as "before -> after".
    static std::vector<std::string> StateChanges(const std::vector<std::string>& before,
                                                 const std::vector<std::string>& after) {
        std::vector<std::string> changes;
        for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            const std::string b = i < before.size() ? before[i] : "-";
            const std::string a = i < after.size() ? after[i] : "-";
            if (a != b) changes.push_back(b + " -> " + a);
        }
        return changes;
    }

    static std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
        std::vector<std::string> args{"-layout"};
        if (page > 0) args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
        args.insert(args.end(), {pdf.string(), "-"});
        return RunProcess("pdftotext", args, mwtest::kProcessLimitMs).Output;
    }

    // --- The report windows, as the main window's Print Preview opens them ---
    static constexpr const char* kPresetQuestion =
        "Would you like to include the contents of your Presets in your report?";

    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    void Select(const DocumentRef& d) { frame->TreeView->SetSelectedItem(d ? frame->TreeView->Nodes()(d->Key()) : nullptr); }

    reports::FReportWindow* Window(const char* viewClass, const DocumentRef& doc) {
        return dynamic_cast<reports::FReportWindow*>(factory->FindView(viewClass, doc));
    }

    // Print Preview on the document, answering the question; the window it opened.
    reports::FReportWindow* Preview(const DocumentRef& doc, const char* viewClass, int answer = platform::vbNo) {
        Select(doc);
        bool windowBeforeQuestion = false;
        Prompter().OnMsgBox([&](const PromptRecord& r) {
            EXPECT_NE(r.Text.find(kPresetQuestion), std::string::npos) << r.Text;
            windowBeforeQuestion = Window(viewClass, doc) != nullptr;
            return answer;
        });
        Commands().mnuFile_PrintPreview_Click();
        Prompter().VerifyAndReset();
        EXPECT_FALSE(windowBeforeQuestion);
        QApplication::processEvents();
        return Window(viewClass, doc);
    }

    static int PdfPages(const std::filesystem::path& pdf) {
        const std::string info = RunProcess("pdfinfo", {pdf.string()}, mwtest::kProcessLimitMs).Output;
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    static void SaveScreenshot(QWidget& widget, const std::string& name) {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        const QPixmap picture = widget.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(name)));
    }

    std::shared_ptr<CDocViewFactory> factory;
    std::shared_ptr<CApplication> app;
    FMainFrame2* frame = nullptr;
    TempFolders temp;
    std::vector<std::string> helpPages;
    HelpOpener previousOpener;
};

} // namespace mwtest
