// The wizard's two files as a user might hand them over: templates and signal libraries made from good ones by
// the mutations of FileFuzz.h, each read by the model as the dialog reads it. A file is read or refused with
// a message, never raises, never holds the program, and a template that is read keeps the design's limits.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FileFuzz.h"
#include "support/FileText.h"
#include "support/TempFolders.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "WizardFileFixtures.h"
#include "WizardLargestDesign.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

std::string SavedTemplate(CProjectWizard& wizard, const std::string& name) {
    const fs::path path = Folders().Root() / name;
    EXPECT_TRUE(wizard.SaveToFile(path.string()));
    return ReadWholeFile(path);
}

// The largest design with and without zones, with two devices, and a small one of user types.
std::vector<std::string> GoodTemplates() {
    std::vector<std::string> good;
    for (bool zones : {true, false}) {
        CProjectWizard wizard;
        BuildLargestWizardDesign(wizard, zones);
        for (const char* address : {"F00", "T01"}) {
            auto device = wizard.AddDeviceList.Item(address[0] == 'F' ? 1 : 5)->Copy();
            device->SetAddress(address);
            wizard.UserDeviceList.Add(device, device->Key());
        }
        good.push_back(SavedTemplate(wizard, zones ? "zones.pmt" : "plain.pmt"));
    }
    CProjectWizard wizard;
    FillWizardCatalogue(wizard);
    auto own = wizard.FindInput(2000)->Copy();
    own->sig = 0x20009C41;
    own->Name = "Podium";
    wizard.UserDefinedInputList.Add(own, std::to_string(own->sig));
    std::shared_ptr<CInputSpec> input;
    wizard.AddMonoInput(own->sig, "Podium", "", input);
    wizard.AddMonoInput(2000, "Table", " 1", input);
    std::shared_ptr<COutputSpec> output;
    wizard.AddMonoOutput(10, "Amp", "", output);
    good.push_back(SavedTemplate(wizard, "own.pmt"));
    return good;
}

TEST(WizardFilesFuzz, MutatedTemplatesAreReadOrRefusedWithAMessage) {
    FileMutator mutator(18105, {"<input ", "<output ", "<device ", "<zone ", "sig=\"", "key=\"", "name=\"",
                                "sigclass=\"", "channel=\"", "<inputs>", "</inputs>", "<params>",
                                "<param name=\"MappingType\" value=\"1\"/>", "<usersig:signal ", "version=\"",
                                "\"536870913\"", "\"1073741824\""});
    const fs::path path = Folders().Root() / "mutated.pmt";
    int readCount = 0;
    RunFileFuzz(mutator.MakeMany(GoodTemplates(), 300), path, [&](const FuzzFile& file) {
        CProjectWizard wizard;
        FillWizardCatalogue(wizard);
        std::string message;
        bool read = false;
        EXPECT_NO_THROW(read = wizard.ReadFromFile(path.string(), message)) << file.How;
        if (read) {
            ++readCount;
            std::string limit;
            EXPECT_TRUE(wizard.DesignFitsLimits(limit)) << file.How << ": " << limit;
        } else {
            EXPECT_FALSE(message.empty()) << file.How;
        }
    });
    RecordProperty("templates_read", readCount);
}

// Libraries: every class of signal, stereo and mono, with gains in and out of range.
std::vector<std::string> GoodLibraries() {
    const char* classes[] = {"wired-mic", "wireless-mic", "line-in", "line-out", "external-amplifier", "codec",
                             "analog-telephone"};
    std::string library = "<?xml version=\"1.0\"?>\n<wizard-signals xmlns=\"urn:sig-schema.xdr\">\n";
    int n = 0;
    for (const char* cls : classes)
        for (const char* channels : {"mono", "stereo"}) {
            ++n;
            library += std::string("  <signal name=\"Own ") + std::to_string(n) + "\" class=\"" + cls +
                       "\" channels=\"" + channels + "\" input-gain=\"" + std::to_string(n * 7 - 40) +
                       "\" output-gain=\"" + std::to_string(30 - n * 9) +
                       "\" level=\"mic\" phantom-power=\"true\" default-label=\"L\" group-name=\"G\""
                       " category-name=\"C\" description=\"D\"/>\n";
        }
    library += "</wizard-signals>\n";
    return {library, "<?xml version=\"1.0\"?>\n<wizard-signals xmlns=\"x-schema:sig-schema.xdr\">\n"
                     "  <signal name=\"Room codec\" class=\"codec\" channels=\"stereo\"/>\n</wizard-signals>\n"};
}

TEST(WizardFilesFuzz, MutatedSignalLibrariesAreReadOrRefusedWithAMessage) {
    FileMutator mutator(18107, {"<signal ", "class=\"", "sig=\"", "channels=\"stereo\"", "input-gain=\"",
                                "output-gain=\"", "name=\"", "</wizard-signals>", "<wizard-signals>"});
    const fs::path path = Folders().AppData() / "usersigs.xml";
    fs::create_directories(path.parent_path());
    int readCount = 0;
    RunFileFuzz(mutator.MakeMany(GoodLibraries(), 300), path, [&](const FuzzFile& file) {
        CProjectWizard wizard;
        FillWizardCatalogue(wizard);
        std::string message;
        bool read = false;
        EXPECT_NO_THROW(read = wizard.ReadUserDefinedSignals(message)) << file.How;
        if (read)
            ++readCount;
        else
            EXPECT_FALSE(message.empty()) << file.How;
    });
    RecordProperty("libraries_read", readCount);
}

}  // namespace
}  // namespace mwtest
