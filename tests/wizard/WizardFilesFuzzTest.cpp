// The wizard's two files as a user might hand them over: templates and signal libraries made from good ones by
// the mutations of FileFuzz.h, each read by the model as the dialog reads it. A file is read or refused with
// a message, never raises, never holds the program, and a template that is read keeps the design's limits:
// templates of any number and class of signals among them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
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

// The number and the class of a template's signals: one "input" or "output" line copied n times, each copy
// with a key of its own, n near a limit or up to the largest fuzz file; the copies of any class or of none,
// added to the signals of their section or in place of them all.
FuzzFile VarySignals(const std::vector<std::string>& good, int n) {
    std::mt19937 random(18105u + static_cast<std::uint32_t>(n) * 7919u);
    const auto below = [&](std::size_t k) { return static_cast<std::size_t>(random() % k); };
    FuzzFile file{good[below(good.size())], "file " + std::to_string(n) + ": signals:"};
    const bool output = below(2) == 1;
    const std::string tag = output ? "<output " : "<input ";
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // start and end (past the line break)
    for (std::size_t at = file.Bytes.find(tag); at != std::string::npos; at = file.Bytes.find(tag, at + 1)) {
        const std::size_t from = file.Bytes.rfind('\n', at) + 1;
        lines.emplace_back(from, file.Bytes.find('\n', at) + 1);
    }
    if (lines.empty()) return file;
    const auto [from, end] = lines[below(lines.size())];
    std::string line = file.Bytes.substr(from, end - from);

    const int sigclass = static_cast<int>(below(10));  // 0: none
    const std::size_t classAt = line.find(" sigclass=\"");
    if (classAt != std::string::npos) line.erase(classAt, line.find('"', classAt + 11) + 1 - classAt);
    if (sigclass > 0) line.insert(line.find(tag) + tag.size(), "sigclass=\"" + std::to_string(sigclass) + "\" ");
    const std::size_t key = line.find(" key=\"");
    if (key == std::string::npos) return file;
    const std::size_t keyAt = key + 6;
    line.erase(keyAt, line.find('"', keyAt) - keyAt);

    static const std::size_t kCounts[] = {1, 2, 7, 8, 9, 31, 32, 33, 63, 64, 65, 95, 96, 97, 0};
    std::size_t count = kCounts[below(std::size(kCounts))];
    if (count == 0) count = kFuzzLargestFile / line.size();
    const bool replace = below(2) == 1;
    std::string copies;
    for (std::size_t i = 0; i < count; ++i) {
        std::string copy = line;
        copy.insert(keyAt, "V" + std::to_string(i));
        copies += copy;
    }
    file.How += std::string(output ? " output" : " input") + " line at " + std::to_string(from) + " class " +
                std::to_string(sigclass) + " x" + std::to_string(count) + (replace ? " in place of all" : " added");
    if (replace) {
        file.Bytes.replace(lines.front().first, lines.back().second - lines.front().first, copies);
    } else {
        file.Bytes.insert(end, copies);
    }
    return file;
}

// What of the limits a design that was read breaks, counted here apart from the model's own count: the
// signals the pages let a user add, by class, and their largest numbers; "" when it keeps them all.
std::string BrokenLimit(const CProjectWizard& wizard) {
    int mics = 0, lines = 0, orbs = 0, telIns = 0, handsetIns = 0;
    for (const auto& input : wizard.UserInputList.Items()) {
        switch (input->SignalClass) {
        case 1:
        case 2: ++mics; break;
        case 9: ++orbs; [[fallthrough]];
        case 3:
        case 4: ++lines; break;
        case 5: ++telIns; break;
        case 6: ++handsetIns; break;
        default: return "an input of class " + std::to_string(input->SignalClass);
        }
    }
    int lineOuts = 0, telOuts = 0, handsetOuts = 0, amps = 0;
    for (const auto& output : wizard.UserOutputList.Items()) {
        switch (output->SignalClass) {
        case 3:
        case 4:
        case 7:
        case 9: ++lineOuts; break;
        case 5: ++telOuts; break;
        case 6: ++handsetOuts; break;
        case 8: ++amps; break;
        default: return "an output of class " + std::to_string(output->SignalClass);
        }
    }
    const std::pair<bool, const char*> limits[] = {
        {mics > 64, "64 microphones"},          {mics + lines > 96, "96 microphone and line inputs"},
        {orbs > 32, "32 ORB 3300 inputs"},      {telIns > 8, "8 telephone inputs"},
        {handsetIns > 8, "8 IP handset inputs"}, {lineOuts > 96, "96 line outputs"},
        {telOuts > 8, "8 telephone outputs"},   {handsetOuts > 8, "8 IP handset outputs"},
        {amps > 8, "8 internal amplifiers"},
    };
    for (const auto& [broken, limit] : limits)
        if (broken) return "more than " + std::string(limit);
    return "";
}

TEST(WizardFilesFuzz, MutatedTemplatesAreReadOrRefusedWithAMessage) {
    FileMutator mutator(18105, {"<input ", "<output ", "<device ", "<zone ", "sig=\"", "key=\"", "name=\"",
                                "sigclass=\"", "channel=\"", "<inputs>", "</inputs>", "<params>",
                                "<param name=\"MappingType\" value=\"1\"/>", "<usersig:signal ", "version=\"",
                                "\"536870913\"", "\"1073741824\""});
    const fs::path path = Folders().Root() / "mutated.pmt";
    const std::vector<std::string> good = GoodTemplates();
    std::vector<FuzzFile> files = mutator.MakeMany(good, 300);
    for (int n = 300; n < 450; ++n) files.push_back(VarySignals(good, n));
    int readCount = 0;
    RunFileFuzz(files, path, [&](const FuzzFile& file) {
        CProjectWizard wizard;
        FillWizardCatalogue(wizard);
        std::string message;
        bool read = false;
        EXPECT_NO_THROW(read = wizard.ReadFromFile(path.string(), message)) << file.How;
        if (read) {
            ++readCount;
            EXPECT_EQ(BrokenLimit(wizard), "") << file.How;
        } else {
            EXPECT_FALSE(message.empty()) << file.How;
            // A signal past a limit is met while it is read, and named by its line.
            const bool limit = message.find("Maximum number of") != std::string::npos ||
                               message.find("signal class") != std::string::npos;
            if (limit) {
                EXPECT_EQ(message.rfind("Error reading template file: " + path.string() + "\rLine ", 0), 0u)
                    << file.How << ": " << message;
            }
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
