// The older models through a real workspace, project and device chain on the virtual clock: the project's
// autoscan finds a DQ310 (attached) and a DQ3612 behind the test serial transport, creates their documents and
// downloads both, the DQ3612 with its presets; offline changes then go up with an upload, after which a compare
// finds nothing different.

#include "ModelDocumentFixture.h"
#include "OlderModelFixture.h"
#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/IDevice.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ3612.h"
#include "models/RegisterModelClasses.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Clock.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {
namespace {

// Runs the tests against a project made active in SetUp, with the real model classes registered on
// top of the project ones. The simulated devices sit in portDevices and are reached through a
// serial port, so each test adds its devices and wires a link before it scans.
class OlderProjectRoundTest : public ProjectFixture {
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

    // Owns the simulated devices; the references a test gets from AddDevice are valid for as long
    // as this member lives.
    devsim::SimChain portDevices;
    std::shared_ptr<CProject> project;
};

// Each stage relies on the state the one before it left: the scan creates the documents, the
// upload needs their offline changes, and the compare needs document and device to agree again.
TEST_F(OlderProjectRoundTest, AutoscanDownloadOfflineChangesUploadAndCompare) {
    auto& phone = portDevices.AddDevice(std::make_unique<devsim::Dq310Device>(8));
    auto& mixer = portDevices.AddDevice(std::make_unique<devsim::Dq3612Device>(9));
    // Both devices get their settings before the scan. The later comparisons prove a transfer only
    // where a device's settings differ from those of a new document.
    phone.MoveOffDefaults(8);
    mixer.LoadProfile();
    devsim::SimLink portLink(portDevices);
    auto comm1 = Serial(1);
    comm1->Wire(portLink);

    // Declared ahead of the subscription that fills it, so that it is destroyed after the handler
    // has been disconnected.
    std::vector<std::string> statuses;
    const auto watching = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
        factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "AutoscanStatus") statuses.push_back(vb::CStr(value));
        });
    // The answer has to be queued before the scan starts, because the question comes up while
    // Autoscan is running. The compare further down queues it again; the upload in between queues
    // none.
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Found DQ310 at A08 on " + chain->InstanceName() + "."),
              statuses.end());
    DocumentRef phoneDoc, mixerDoc;
    // The documents are told apart by class name, so the test does not depend on the order in
    // which the scan added them.
    for (const auto& d : chain->Devices()) {
        auto doc = std::dynamic_pointer_cast<IDocument>(d);
        if (doc && doc->ClassName() == "CDQ310") phoneDoc = doc;
        if (doc && doc->ClassName() == "CDQ3612") mixerDoc = doc;
    }
    ASSERT_TRUE(phoneDoc && mixerDoc);
    EXPECT_EQ(phoneDoc->InstanceName(), "DQ310:08");
    EXPECT_EQ(mixerDoc->InstanceName(), "DQ3612:09");
    EXPECT_EQ(OlderDifferencesFromSim(phoneDoc, phone, factory, chain), std::vector<std::string>{});
    EXPECT_EQ(OlderDifferencesFromSim(mixerDoc, mixer, factory, chain), std::vector<std::string>{});
    // Downloading the presets makes the mixer recall each of the four, 0 to 3, once and in
    // ascending order.
    EXPECT_EQ(mixer.Recalled(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(vb::CStr(mixerDoc->AttributeStore()->GetValue("Version")), mixer.Firmware());
    EXPECT_EQ(vb::CStr(phoneDoc->AttributeStore()->GetValue("Version")), phone.Firmware());

    // Offline changes and an offline store, then the upload.
    project->SetOnline(false);
    // The new value is chosen to differ from the device's present one: a gain of -3 becomes -4,
    // and any other becomes -3. The mixer's gain below works alike, with 30 becoming 29 and any
    // other value becoming 30. Otherwise the upload might have nothing to change.
    phoneDoc->AttributeStore()->SetControlValue("PhoneInputGain", vb::Integer(phone.Get("GAINA") == "-3" ? -4 : -3));
    mixerDoc->AttributeStore()->SetControlValue("Input3Gain", vb::Integer(mixer.Get("GAINI3") == "30" ? 29 : 30));
    // Stores preset 2 after the gain was changed and while offline, so the preset in the device
    // can only get the new gain through the upload.
    std::dynamic_pointer_cast<CDQ3612>(mixerDoc)->SaveToNV(2);
    EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
    EXPECT_EQ(OlderDifferencesFromSim(phoneDoc, phone, factory, chain), std::vector<std::string>{});
    EXPECT_EQ(OlderDifferencesFromSim(mixerDoc, mixer, factory, chain), std::vector<std::string>{});
    // The stored preset and the live setting must both hold the gain that was set offline; the
    // live one was compared with the document just above.
    EXPECT_EQ(mixer.Preset(2).at("GAINI3"), mixer.Get("GAINI3"));

    project->SetOnline(false);
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    // Names are collected instead of a flag being tested, so a failure shows which attributes the
    // compare marked as different.
    std::vector<std::string> different;
    for (const auto& doc : {phoneDoc, mixerDoc})
        for (const auto& attribute : doc->AttributeStore()->Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware()) different.push_back(attribute->Name());
    EXPECT_EQ(different, std::vector<std::string>{});
}

} // namespace
} // namespace mwtest
