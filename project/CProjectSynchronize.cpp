// The project's side of a transfer of all settings: the chains' reports at the end of their sequences.

#include <filesystem>

#include "app/CApplication.h"
#include "app/Global.h"
#include "framework/CDocViewFactory.h"
#include "framework/Global.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/LenientValues.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "comm/IDevice.h"
#include "platform/ui/Form.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FSynchronizeDialog.h"

namespace {

const char* const kDone = "DeviceChainCommandSequenceDone()";

} // namespace

std::string CProject::Synchronize(const std::shared_ptr<IDevice>& device, const std::string& given) {
    const auto self = Self();
    auto deviceDoc = std::dynamic_pointer_cast<IDocument>(device);
    const std::string chainName = deviceDoc && deviceDoc->Parent() ? deviceDoc->Parent()->InstanceName() : std::string();
    std::string direction = given;
    if (direction.empty()) {
        auto* dialog = new FSynchronizeDialog();
        platform::Load(*dialog);
        dialog->SetCaption(deviceDoc ? "Transfer Device Settings: " + deviceDoc->InstanceName() + " On " + chainName
                                     : "Transfer Project Settings: " + InstanceName());
        QWidget* owner = nullptr;
        if (auto app = GetApplication()) owner = dynamic_cast<QWidget*>(app->MainFrame());
        dialog->Show(platform::vbModal, owner);
        direction = dialog->Result();
        if (dialog->Loaded()) platform::Unload(*dialog);
    }
    if (direction == "Cancel") {
        SetDeviceValue("Synchronize", vb::Variant(false));
        if (deviceDoc && deviceDoc->AttributeStore()) deviceDoc->AttributeStore()->SetDeviceValue("Online", vb::Variant(false));
        return direction;
    }
    if (direction != "Download" && direction != "Upload" && direction != "Compare") return direction;
    SetControlValue("SynchronizeDirection", vb::Variant(direction));
    SetControlValue("Synchronize", vb::Variant(true));
    SendNotify(self, "AutoscanActive", vb::Variant(true));
    std::string caption;
    if (deviceDoc) {
        caption = (direction == "Upload" ? "Uploading " : "Downloading ") + deviceDoc->InstanceName() + " On " + chainName;
    } else {
        caption = (direction == "Download" ? "Download " : direction == "Upload" ? "Uploading " : "Downloading ") +
                  InstanceName();
    }
    SendNotify(self, "AutoscanCaption", vb::Variant(caption));
    if (!ScanThenSynchronize(device)) SetControlValue("Online", vb::Variant(false));
    return direction;
}

void CProject::DeviceChainCommandSequenceDone(CDeviceChain* chain, bool completed) {
    if (!chain) return;
    const auto self = Self();
    IgnoreErrors(kClass, kDone, [&] {
        if (!chaintables::IsSerialTransport(chain->TransportObject().get())) return;
        if (!chain->RestoreDevicesAfterSynchronization())
            WriteLog(LogAutoscan, kClass, kDone, "Failed to restore device settings!");
    });
    bool compare = false;
    IgnoreErrors(kClass, kDone, [&] {
        compare = AsText(GetValue("SynchronizeDirection")) == "Compare" && AsBool(GetValue("Synchronize"));
    });
    if (compare) {
        if (chain->LastDeviceChainToSynch()) {
            IgnoreErrors(kClass, kDone, [&] { SetDeviceValue("Online", vb::Variant(false)); });
            IgnoreErrors(kClass, kDone, [&] { OpenCompareResults(*chain); });
        }
    } else if (completed) {
        IgnoreErrors(kClass, kDone, [&] { chain->SetControlValue("ProjectOnline", vb::Variant(true)); });
    } else if (chain->LastDeviceChainToSynch()) {
        IgnoreErrors(kClass, kDone, [&] { SetDeviceValue("Online", vb::Variant(false)); });
    }
    if (chain->LastDeviceChainToSynch()) {
        chain->SetLastDeviceChainToSynch(false);
        SendNotify(self, "AutoscanActive", vb::Variant(false));
    }
    chain->SetDeviceThatRequestedSynch(nullptr);
}

void CProject::OpenCompareResults(CDeviceChain& chain) {
    auto factory = DocViewFactory();
    auto app = GetApplication();
    if (!factory || !app) return;
    auto* dialog = dynamic_cast<FCompareDialog*>(
        factory->CreateView("FCompareDialog", std::dynamic_pointer_cast<IDocument>(app)));
    if (!dialog) return;
    dialog->SetLocalName(std::filesystem::path(FileName()).stem().string());
    dialog->SetRemoteName("Attached Device");
    dialog->SetSettingsCache(&chain.SettingsCache());
    dialog->SetCompareCache(&chain.CompareCache());
    dialog->Show(std::string());
    dialog->DisplayDocument(Self());
}
