// The main road through a real workspace, project and device chain on the virtual clock: the project's
// autoscan finds a simulated device behind the test serial transport, creates its model document by class
// name and downloads it, on each of the six models; after an offline change a synchronise "Compare" re-scans
// the chain and finds that one setting.

#include "ModelDocumentFixture.h"
#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "comm/FProgress.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/ui/CommandButton.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {


using Lines = std::vector<std::string>;

class ProjectRoundTest : public ProjectFixture {
protected:
    // The project tests' classes, with the model documents under their own names.
    bool RealModels() const override { return true; }
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        RegisterModelDocumentClasses(*factory);
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        Workspace()->SetActiveProject(project);
    }

    // The offline change is the gain of the input with that channel title.
    void Round(devsim::Model model, const std::string& className, const std::string& instanceName, int attributes,
               const std::string& channel = "3") {
        auto& device = portDevices.Add(model, 3, "2.5.0");
        devsim::LoadSettingsProfile(device, false);
        auto comm1 = Serial(1);
        comm1->Wire(portLink);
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

        project->SetOnline(false);
        auto& store = *doc->AttributeStore();
        const std::string deviceGain = device.Get("GAINI" + channel);
        store.SetControlValue("Input" + channel + "Gain", vb::Integer(deviceGain == "-7" ? -8 : -7));
        EXPECT_EQ(device.Get("GAINI" + channel), deviceGain);
        EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
        Lines different;
        for (const auto& attribute : store.Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
                different.push_back(attribute->Name());
        EXPECT_EQ(different, Lines{"Input" + channel + "Gain"});
    }

    devsim::SimChain portDevices;
    devsim::SimLink portLink{portDevices};
    std::shared_ptr<CProject> project;
};

// The user stops a project's transfer in the device's progress window while the model's own transfer is
// under way: the project does not go online as if the device were in step.
TEST_F(ProjectRoundTest, ATransferStoppedInTheProgressWindowLeavesTheProjectOffline) {
    portDevices.Add(devsim::Model::DQ5790, 3, "2.5.0");
    auto comm1 = Serial(1);
    comm1->Wire(portLink);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    auto doc = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
    auto device = std::dynamic_pointer_cast<IDevice>(doc);
    ASSERT_TRUE(device);
    ASSERT_EQ(doc->ClassName(), "CDQ5790");
    ASSERT_TRUE(project->Online()) << "the autoscan's download ran to its end";
    for (const char* direction : {"Download", "Upload"}) {
        SCOPED_TRACE(direction);
        project->SetOnline(false);
        int positions = 0;
        const auto cancelling = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [&](const DocumentRef& source, const std::string& name, const vb::Variant&) {
                if (source != doc || name != "AutoscanDevicePosition" || ++positions != 20) return;
                platform::Post([device] {
                    device->StartProgress(100, "Transfer");
                    if (auto* window = device->ProgressWindow()) window->cbCancel->Click.Raise();
                });
            });
        EXPECT_EQ(project->Synchronize(nullptr, direction), direction);
        EXPECT_GE(positions, 20) << "the transfer was under way";
        EXPECT_FALSE(device->CommandSequenceRunning());
        EXPECT_FALSE(project->Online());
        EXPECT_FALSE(vb::CBool(chain->GetValue("ProjectOnline")));
    }
}

// A real chain makes the document of an address by its letter, named by the model and the identifier.
TEST_F(ProjectRoundTest, AChainCreatingQ04MakesADQ5712WhoseDumpBeginsWithItsModel) {
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    struct Row {
        std::string Address, ClassName, Name;
    };
    for (const Row& row : {Row{"Q04", "CDQ5712", "DQ5712:04"}, Row{"S04", "CDQ5713", "DQ5713:04"},
                           Row{"T04", "CDQ5705", "DQ5705:04"}}) {
        SCOPED_TRACE(row.Address);
        std::string address = row.Address;
        std::string name;
        auto doc = chain->CreateDevice(address, name);
        ASSERT_TRUE(doc);
        EXPECT_EQ(address, row.Address);
        EXPECT_EQ(doc->ClassName(), row.ClassName);
        EXPECT_EQ(doc->InstanceName(), row.Name);
        EXPECT_EQ(dynamic_cast<IDevice&>(*doc).Address(), row.Address);
        CRecordFile file(CRecordFile::Mode::Output);
        ASSERT_TRUE(factory->DumpDocument(doc, file));
        const std::string text = file.Text();
        EXPECT_EQ(text.substr(0, text.find("\r\n", 2) + 2), "\r\n" + row.ClassName.substr(1) + " v(1.0)\r\n");
    }
}

TEST_F(ProjectRoundTest, TheDQ5790) { Round(devsim::Model::DQ5790, "CDQ5790", "DQ5790:03", 3674); }
TEST_F(ProjectRoundTest, TheDQ5746e) { Round(devsim::Model::DQ5746e, "CDQ5746e", "DQ5746e:03", 3150); }
TEST_F(ProjectRoundTest, TheDQ5746) { Round(devsim::Model::DQ5746, "CDQ5746", "DQ5746:03", 3163); }
TEST_F(ProjectRoundTest, TheDQ5713) { Round(devsim::Model::DQ5713, "CDQ5713", "DQ5713:03", 2122, "1"); }
TEST_F(ProjectRoundTest, TheDQ5712) { Round(devsim::Model::DQ5712, "CDQ5712", "DQ5712:03", 1924, "1"); }
TEST_F(ProjectRoundTest, TheDQ5705) { Round(devsim::Model::DQ5705, "CDQ5705", "DQ5705:03", 1487, "T"); }

} // namespace
} // namespace mwtest
