// The main road through a real workspace, project and device chain on the virtual clock: the project's
// autoscan finds a simulated device behind a serial port, creates its model document by class name and
// downloads it; a change made while the project is offline is what a synchronise "Compare" then finds.

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "comm/CDataComm.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/RegisterModelClasses.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

// The label of the device's own contribution to a bus: the document keeps it equal to its own mix output's
// label, while the simulator reports a label of its own store there.
bool OwnBusLabel(const DocumentRef& doc, const std::string& name) {
    const std::string own = vb::CStr(doc->AttributeStore()->GetValue("NumericalAddress"));
    return name.size() == 12 + own.size() && name.rfind("DQBus", 0) == 0 && name[6] == 'B' &&
           name.compare(7, own.size(), own) == 0 && name.compare(7 + own.size(), 5, "Label") == 0;
}

using Lines = std::vector<std::string>;

bool IsModelClass(const std::string& className) {
    return className == "CDQ5790" || className == "CDQ5746e" || className == "CDQ5746";
}

class ProjectRoundTest : public ProjectFixture {
protected:
    // The project tests' classes, with the model documents under their own names.
    void RegisterClasses() override {
        factory->AddDocumentTemplate("Workspace", "CWorkspace")->SetIncludeChildren(false);
        factory->DocumentTemplates().Item("CWorkspace")->SetFileNameExt("mww");
        factory->AddDocumentTemplate("Project", "CProject")->SetFileNameExt("mwp");
        factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
        RegisterProjectDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->RegisterDocumentClass<CDataComm>("CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->RegisterDocumentClass<TestLocalSession>("CLocalSession");
        factory->AddDocumentTemplate("Serial Port", "CRS232Transport");
        factory->RegisterDocumentClass<LinkTransport>("CRS232Transport");
        factory->AddDocumentTemplate("TCP/IP", "CTelnetTransport");
        factory->RegisterDocumentClass<TcpTransport>("CTelnetTransport");
        for (const auto& model : chaintables::kModels) {
            factory->AddDocumentTemplate(model.Name, model.ClassName);
            if (IsModelClass(model.ClassName)) continue;
            if (model.OfTheLine) factory->RegisterDocumentClass<LineStandIn>(model.ClassName);
            else factory->RegisterDocumentClass<ModelStandIn>(model.ClassName);
        }
        RegisterModelDocumentClasses(*factory);
        factory->AddDocumentTemplate("Bus AutoMixer", "CDQ57xxBusAutoMixer");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxBusAutoMixer");
        factory->AddDocumentTemplate("Quiblet", "CDQ57xxQuiblet");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxQuiblet");
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        Workspace()->SetActiveProject(project);
    }

    // Differences between the document and what the device holds, read into a fresh document of the model.
    Lines DifferencesFromSim(const DocumentRef& doc, devsim::Dq57xxDevice& device) {
        // Outside the chain: the bus labels it copies must not reach the document.
        auto reference = factory->CreateDocument("Reference", doc->ClassName());
        auto& referenceDevice = dynamic_cast<IDevice&>(*reference);
        referenceDevice.SetAddress(dynamic_cast<IDevice&>(*doc).Address());
        std::string text = "SWVER" + device.Firmware() + "\r";
        for (const auto& line : device.SettingsLines()) text += line + "\r";
        for (const auto& line : device.LabelLines()) text += line + "\r";
        referenceDevice.RestoreSettingsFromString(text);
        auto& store = *reference->AttributeStore();
        for (int n = 16; n <= 47; ++n) {
            std::string preset;
            for (const auto& line : device.Preset(n)) preset += line + "\r";
            store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(preset));
        }
        for (int n = 0; n <= 255; ++n) {
            std::string macro;
            for (const auto& line : device.Macro(n)) macro += (macro.empty() ? "" : "\r") + line;
            store.SetDeviceValue("Macro" + std::to_string(n) + "Contents", vb::Variant(macro));
        }
        Lines differences;
        for (const auto& attribute : doc->AttributeStore()->Store()->Attributes()) {
            const std::string& name = attribute->Name();
            // The document's place and state, which the device does not keep.
            if (name == "Address" || name == "Online" || name == "Offline" || name == "Synchronize" ||
                name == "SynchronizeDirection" || name == "ForceOnline" || name == "StatusText")
                continue;
            if (OwnBusLabel(doc, name)) continue;
            const vb::Variant expected = store.GetValue(name);
            if (!DataSourceValuesEqual(attribute->Value(), expected))
                differences.push_back(name + ": " + vb::CStr(attribute->Value()) + " against " + vb::CStr(expected));
        }
        factory->DestroyDocument(reference);
        return differences;
    }

    void Round(devsim::Model model, const std::string& className, const std::string& instanceName, int attributes) {
        auto& device = portDevices.Add(model, 3, "2.5.0");
        device.Seed(26, 3, 4);
        auto comm1 = Serial(1);
        comm1->Wire(portLink);
        // Known fault, outside the model documents: the chain restores the port while the device still waits
        // for the echo of its last macro request, the restore's own exchange reads that echo, and the
        // handshake gives up on it. The download itself is whole; the question is answered to go on.
        Prompter().ExpectMsgBox("No response from device", platform::vbIgnore);
        ASSERT_TRUE(Workspace()->Autoscan(nullptr));
        auto chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
        std::string devices;
        for (const auto& d : chain->Devices()) devices += " " + d->ClassName() + "@" + d->InstanceName();
        ASSERT_EQ(chain->RealDeviceCount(), 1) << devices;
        auto doc = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->ClassName(), className);
        EXPECT_EQ(doc->InstanceName(), instanceName);
        EXPECT_TRUE(dynamic_cast<IDQ57xx&>(*doc).SupportsSegmentedDownload());
        EXPECT_EQ(doc->AttributeStore()->Store()->Count(), attributes);
        EXPECT_EQ(DifferencesFromSim(doc, device), Lines{});

        // Offline, the gain changes in the document only; a compare finds that one setting.
        project->SetOnline(false);
        auto& store = *doc->AttributeStore();
        const std::string deviceGain = device.Get("GAINI3");
        store.SetControlValue("Input3Gain", vb::Integer(deviceGain == "-7" ? -8 : -7));
        EXPECT_EQ(device.Get("GAINI3"), deviceGain);
        EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
        Lines different;
        for (const auto& attribute : store.Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
                different.push_back(attribute->Name());
        EXPECT_EQ(different, Lines{"Input3Gain"});
    }

    devsim::SimChain portDevices;
    devsim::SimLink portLink{portDevices};
    std::shared_ptr<CProject> project;
};

TEST_F(ProjectRoundTest, TheDQ5790) { Round(devsim::Model::DQ5790, "CDQ5790", "DQ5790:03", 3674); }
TEST_F(ProjectRoundTest, TheDQ5746e) { Round(devsim::Model::DQ5746e, "CDQ5746e", "DQ5746e:03", 3150); }
TEST_F(ProjectRoundTest, TheDQ5746) { Round(devsim::Model::DQ5746, "CDQ5746", "DQ5746:03", 3163); }

} // namespace
} // namespace mwtest
