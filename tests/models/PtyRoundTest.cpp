// The main road over a real serial line: the project's autoscan through the serial transport on a port that
// the port mapping points at a pty, where a simulated device at 03 (firmware 2.5, its settings profile)
// answers: a DQ5790 and a DQ5713. The simulator runs in-process from the virtual clock's pumps, so the transport's waits move
// virtual time and the device answers within them as on a cable.

#include "ModelDocumentFixture.h"
#include "ProjectFixture.h"
#include "PtyProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/RegisterCommClasses.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {
namespace {

class PtyRoundTest : public PtyProjectFixture {
protected:
    // Files of the workspace and project, and the chain's accessory documents, as the program has them.
    void RegisterClasses() override {
        PtyProjectFixture::RegisterClasses();
        factory->DocumentTemplates().Item("CWorkspace")->SetFileNameExt("mww");
        factory->DocumentTemplates().Item("CProject")->SetFileNameExt("mwp");
        factory->AddDocumentTemplate("Bus AutoMixer", "CDQ57xxBusAutoMixer");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxBusAutoMixer");
        factory->AddDocumentTemplate("Quiblet", "CDQ57xxQuiblet");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxQuiblet");
    }

    // Autoscan finds the device, creates its document and downloads it; an offline change of the gain of the
    // input with that channel title is then what a synchronise "Compare" finds, alone.
    void Round(devsim::Model model, const std::string& className, const std::string& instanceName, int attributes,
               const std::string& channel);
};

void PtyRoundTest::Round(devsim::Model model, const std::string& className, const std::string& instanceName,
                         int attributes, const std::string& channel) {
    auto& device = sim.Add(model, 3, "2.5.0");
    devsim::LoadSettingsProfile(device, false);
    // A pty carries no modem lines, so the cable test finds no hardware flow control: the transfer runs at
    // 9,600 baud without it.
    Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
    ASSERT_TRUE(workspace->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    auto doc = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ClassName(), className);
    EXPECT_EQ(doc->InstanceName(), instanceName);
    EXPECT_TRUE(dynamic_cast<IDQ57xx&>(*doc).SupportsSegmentedDownload());
    auto& store = *doc->AttributeStore();
    EXPECT_EQ(store.Store()->Count(), attributes);
    EXPECT_EQ(DifferencesFromSim(doc, device), std::vector<std::string>{});

    project->SetOnline(false);
    const std::string word = "GAINI" + channel;
    const std::string key = "Input" + channel + "Gain";
    const std::string deviceGain = device.Get(word);
    store.SetControlValue(key, vb::Integer(deviceGain == "-7" ? -8 : -7));
    EXPECT_EQ(device.Get(word), deviceGain);
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    std::vector<std::string> different;
    for (const auto& attribute : store.Store()->Attributes())
        if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
            different.push_back(attribute->Name());
    EXPECT_EQ(different, std::vector<std::string>{key});
}

TEST_F(PtyRoundTest, AutoscanFindsTheDQ5790CreatesItsDocumentAndDownloadsIt) {
    Round(devsim::Model::DQ5790, "CDQ5790", "DQ5790:03", 3674, "3");
}

TEST_F(PtyRoundTest, AutoscanFindsTheDQ5713CreatesItsDocumentAndDownloadsIt) {
    Round(devsim::Model::DQ5713, "CDQ5713", "DQ5713:03", 2122, "1");
}

} // namespace
} // namespace mwtest
