/*
 * Builds an application for a test, hands out design records, and compares the device documents a
 * generation produced with hand-written golden files. A golden file becomes a map of attribute
 * names to text, which is checked against the device's attribute store; whatever the map does not
 * name is checked against a freshly made document of the same model. The application and its
 * document factory are the shared state: they are set up before the test body and torn down after
 * it, and reopening a saved project goes through that same application. Mismatches come back as
 * lines of text, so one run shows them together.
 */
#include "GenerationFixture.h"

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ5790.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/TempFolders.h"
#include "support/wizard/GenerationDesigns.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"

namespace mwtest {

// The ASSERT lines leave SetUp at once, so Create is not called on a null application. GoogleTest
// then skips the test body but still runs TearDown.
void GenerationFixture::SetUp() {
    factory = std::make_shared<CDocViewFactory>();
    RegisterTemplates(*factory);
    factory->CreateDocument("Application", "CApplication");
    app = ApplicationDocument();
    ASSERT_TRUE(app);
    app->Create();
    ASSERT_TRUE(app->Created());
}

void GenerationFixture::TearDown() {
    // Both pointers are tested because SetUp may have stopped halfway, with a factory but no
    // application, or with one that was not created.
    if (app && app->Created()) app->DestroyApplication();
    if (factory) factory->Clean();
    app.reset();
    factory.reset();
    // Qt objects released with deleteLater wait for an event loop, and none runs between tests.
    // The null receiver delivers the pending deletions for all objects, so none reach into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<CDeviceSpec> GenerationFixture::Device(DQ57xxModel model, const std::string& address) {
    return DesignDevice(model, address);
}

std::shared_ptr<CInputSpec> GenerationFixture::Input(const std::string& name, std::int32_t sig,
                                                     std::int32_t signalClass, std::int16_t channel) {
    return DesignInput(name, sig, signalClass, channel);
}

std::shared_ptr<COutputSpec> GenerationFixture::Output(const std::string& name, std::int32_t sig,
                                                       std::int32_t signalClass, std::int16_t channel) {
    return DesignOutput(name, sig, signalClass, channel);
}

void GenerationFixture::Pair(const std::shared_ptr<CInputSpec>& left, const std::shared_ptr<CInputSpec>& right) {
    PairInputs(left, right);
}

void GenerationFixture::Pair(const std::shared_ptr<COutputSpec>& left, const std::shared_ptr<COutputSpec>& right) {
    PairOutputs(left, right);
}

// A refused placement is recorded as a failure with its address and channel, and the test carries
// on.
void GenerationFixture::Map(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input, const std::string& channel) {
    EXPECT_TRUE(PlaceInput(device, input, channel)) << device.Address() << " " << channel;
}

void GenerationFixture::Map(CDeviceSpec& device, const std::shared_ptr<COutputSpec>& output,
                            const std::string& channel) {
    EXPECT_TRUE(PlaceOutput(device, output, channel)) << device.Address() << " " << channel;
}

// Documents in the chain that are not devices fail the cast and are passed over. The first match
// wins; a null chain or an unknown address gives null.
DocumentRef GenerationFixture::DocumentAt(const std::shared_ptr<CDeviceChain>& chain, const std::string& address) {
    if (!chain) return nullptr;
    for (const auto& device : chain->Devices())
        if (auto* asDevice = dynamic_cast<IDevice*>(device.get()); asDevice && asDevice->Address() == address)
            return device;
    return nullptr;
}

std::string GenerationFixture::Text(const DocumentRef& device, const std::string& key) {
    return vb::CStr(device->AttributeStore()->GetValue(key));
}

namespace {

// A new document of the device's model, in no chain, at its address, with its matrix cleared.
std::shared_ptr<IDocument> Reference(const DocumentRef& doc) {
    std::shared_ptr<IDocument> reference;
    const std::string& className = doc->ClassName();
    if (className == "CDQ5790") reference = std::make_shared<CDQ5790>();
    else if (className == "CDQ5746e") reference = std::make_shared<CDQ5746e>();
    else if (className == "CDQ5713") reference = std::make_shared<CDQ5713>();
    else if (className == "CDQ5712") reference = std::make_shared<CDQ5712>();
    else if (className == "CDQ5705") reference = std::make_shared<CDQ5705>();
    else reference = std::make_shared<CDQ5746>();
    reference->Create("Reference", doc->Template(), nullptr, doc->DocViewFactory());
    dynamic_cast<IDevice&>(*reference).SetAddress(dynamic_cast<IDevice&>(*doc).Address());
    // Golden files describe unlisted crosspoints as cleared, so the baseline must be cleared too.
    // Otherwise a crosspoint whose initial value differs would be reported as not in the golden
    // file.
    dynamic_cast<IDQ57xx&>(*reference).ClearMatrix();
    return reference;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The carriage return is stripped only at the end, for files with Windows line ends.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "-15mg" as gain, mute and gate.
// Only microphone inputs have gates; a row of any other input leaves the gate out.
void Route(const std::string& input, const std::string& output, const std::string& route,
           std::map<std::string, std::string>& values, IAttributeStore* store) {
    // The leading run of minus signs and digits is the gain and the rest is flags: "-15mg" stops
    // at 3, giving gain "-15", Mute True and Gate True. A bare "m" stops at 0, giving gain "0" and
    // Mute True.
    std::size_t at = 0;
    while (at < route.size() && (route[at] == '-' || std::isdigit(static_cast<unsigned char>(route[at])))) ++at;
    const std::string gain = at == 0 ? "0" : route.substr(0, at);
    const std::string flags = route.substr(at);
    const std::string key = "Matrix" + input + output;
    values[key + "Gain"] = gain;
    values[key + "Mute"] = flags.find('m') != std::string::npos ? "True" : "False";
    const bool gate = flags.find('g') != std::string::npos;
    // A "g" is kept even where the device has no such attribute, so that the comparison reports
    // it. Without a store there is nothing to ask, and the gate is written regardless.
    if (gate || !store || !store->GetValue(key + "Gate").IsEmpty()) values[key + "Gate"] = gate ? "True" : "False";
}

}  // namespace

std::map<std::string, std::string> GenerationFixture::ReadGolden(const std::string& goldenName,
                                                                const DocumentRef& device) {
    IAttributeStore* store = device ? device->AttributeStore() : nullptr;
    std::map<std::string, std::string> values;
    std::ifstream file(std::string(MW_WIZARD_GOLDEN) + "/" + goldenName);
    // A file that cannot be opened fails the test here, and the loop below then reads nothing,
    // leaving the map empty.
    EXPECT_TRUE(file) << goldenName;
    std::string line;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("row ", 0) == 0) {
            const auto colon = line.find(':');
            // In "row A1: B1=-15m B2=0" the colon is at 6, so the input is the two characters from
            // position 4. Each route after the colon is split at its first equals sign.
            const std::string input = Trim(line.substr(4, colon - 4));
            std::istringstream routes(line.substr(colon + 1));
            std::string item;
            while (routes >> item) {
                const auto equals = item.find('=');
                Route(input, item.substr(0, equals), item.substr(equals + 1), values, store);
            }
            continue;
        }
        // The blanks belong to the separator, and the first one found counts, so a value may
        // itself contain " = ".
        const auto equals = line.find(" = ");
        EXPECT_NE(equals, std::string::npos) << line;
        if (equals == std::string::npos) continue;
        std::string value = Trim(line.substr(equals + 3));
        // The length test keeps a lone quote from counting as both opening and closing. Only
        // quoted values have "|" turned into carriage returns; in unquoted ones it stays as
        // written.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
            for (char& c : value)
                if (c == '|') c = '\r';
        }
        // Assignment lets a later line replace an earlier one, so a single key written after a row
        // overrides that part of a crosspoint.
        values[Trim(line.substr(0, equals))] = value;
    }
    return values;
}

// Works in two passes: golden keys against the device, then the device's remaining attributes
// against a new document. The second pass catches values the generation changed without the golden
// file saying so.
std::vector<std::string> GenerationFixture::GoldenDifferences(const DocumentRef& device, const std::string& goldenName) {
    const auto expected = ReadGolden(goldenName, device);
    std::vector<std::string> out;
    auto* store = device->AttributeStore();
    // Turns carriage returns back into "|", so a difference stays on one line and reads as the
    // golden file spells it.
    auto shown = [](std::string text) {
        for (char& c : text)
            if (c == '\r') c = '|';
        return text;
    };
    for (const auto& [key, value] : expected) {
        const vb::Variant actual = store->GetValue(key);
        if (actual.IsEmpty()) {
            out.push_back("no attribute " + key);
            continue;
        }
        // Both sides are compared as text, so a golden entry must be spelled the way CStr writes
        // the stored value.
        if (vb::CStr(actual) != value)
            out.push_back(key + " = " + shown(vb::CStr(actual)) + ", golden " + shown(value));
    }
    const auto reference = Reference(device);
    auto* referenceStore = reference->AttributeStore();
    // The preset's settings text is checked through what it restores; the address and the telephone country
    // come from the chain that made the document, not from the generation.
    static const std::set<std::string> kNotCompared = {"Address", "Country", "Preset16Contents"};
    for (const auto& attribute : store->Store()->Attributes()) {
        const std::string& name = attribute->Name();
        // Keys in the golden file were already judged above and would otherwise be reported twice.
        if (expected.count(name) || kNotCompared.count(name)) continue;
        const vb::Variant old = referenceStore->GetValue(name);
        if (!DataSourceValuesEqual(attribute->Value(), old))
            out.push_back("not in golden: " + name + " = " + shown(vb::CStr(attribute->Value())) + " (was " +
                          shown(vb::CStr(old)) + ")");
    }
    reference->Destroy();
    return out;
}

std::map<std::string, std::map<std::string, std::string>> GenerationFixture::Snapshot(
    const std::shared_ptr<CDeviceChain>& chain) {
    std::map<std::string, std::map<std::string, std::string>> out;
    if (!chain) return out;
    for (const auto& device : chain->Devices()) {
        auto* asDevice = dynamic_cast<IDevice*>(device.get());
        if (!asDevice) continue;  // the chain's bus automixer holds no generated value
        // Devices are keyed by address, so two with the same address would share one entry, the
        // later values replacing the earlier.
        auto& values = out[asDevice->Address()];
        for (const auto& attribute : device->AttributeStore()->Store()->Attributes())
            values[attribute->Name()] = vb::CStr(attribute->Value());
    }
    return out;
}

std::shared_ptr<CProject> GenerationFixture::SaveAndReopen(const std::shared_ptr<CProject>& project) {
    const auto folder = Folders().Root() / "rooms";
    std::filesystem::create_directories(folder);
    project->SetFileName((folder / "Room.mwp").string());
    project->SetFileNameSelected(true);
    // An open workspace is required here, since the result of the cast is used directly.
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    workspace->SetFileName((folder / "Site.mww").string());
    workspace->SetFileNameSelected(true);
    std::string name;
    EXPECT_TRUE(app->SaveWorkspace(name));
    EXPECT_FALSE(project->Dirty());
    // Closing the workspace first means the project returned is read from the file, not the one
    // still in memory.
    app->DestroyWorkspace();
    auto* frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
    // ASSERT macros return no value and cannot be used in this function, hence the separate null
    // test.
    EXPECT_TRUE(frame);
    if (!frame) return nullptr;
    auto& commands = dynamic_cast<CMainWindowCommands&>(*frame->CommandSet());
    EXPECT_TRUE(commands.OpenFile((folder / "Room.mwp").string()));
    // The workspace is fetched again because the earlier pointer belongs to the one just closed.
    // Projects count from 1, and anything but exactly one gives null.
    workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    return workspace && workspace->ProjectCount() == 1 ? workspace->Project(1) : nullptr;
}

// Restores the preset text into a separate document and reads the key there, so the device keeps
// its current settings. This covers the preset contents that GoldenDifferences leaves out.
std::string GenerationFixture::PresetValue(const DocumentRef& device, const std::string& key) {
    const auto reference = Reference(device);
    dynamic_cast<IDQ57xx&>(*reference).RestoreSettingsFromString(Text(device, "Preset16Contents"));
    const std::string value = vb::CStr(reference->AttributeStore()->GetValue(key));
    reference->Destroy();
    return value;
}

}  // namespace mwtest
