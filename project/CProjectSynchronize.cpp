// The project's side of a transfer of all settings: the chains' reports at the end of their sequences.

#include <algorithm>
#include <filesystem>

#include "comm/IDevice.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/Global.h"
#include "framework/IApplication.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Form.h"
#include "platform/ui/UnloadAtScopeEnd.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"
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
        const platform::UnloadAtScopeEnd unload(*dialog);
        platform::Load(*dialog);
        dialog->SetCaption(deviceDoc ? "Transfer Device Settings: " + deviceDoc->InstanceName() + " On " + chainName
                                     : "Transfer Project Settings: " + InstanceName());
        QWidget* owner = nullptr;
        if (auto app = GetApplication()) owner = app->DialogOwner();
        dialog->Show(platform::vbModal, owner);
        direction = dialog->Result();
    }
    if (direction == "Cancel") {
        SetDeviceValue("Synchronize", vb::Variant(false));
        if (deviceDoc && deviceDoc->AttributeStore()) deviceDoc->AttributeStore()->SetDeviceValue("Online", vb::Variant(false));
        return direction;
    }
    if (direction != "Download" && direction != "Upload" && direction != "Compare") return direction;
    // Only what the devices answer in this compare is compared: what no device reports (the chains' own
    // settings, whatever an earlier compare or a compared file left) compares as equal.
    if (direction == "Compare") IgnoreErrors(kClass, "Synchronize()", [&] { ResetCompare(); });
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
    const bool synchronized = ScanThenSynchronize(device);
    // The user's Cancel ends the wait at once, while a device may still owe the answer to its last command:
    // the transfer ends now rather than at that device's next time-out, with its progress window.
    if (auto app = GetApplication(); app && app->AutoscanCancel()) {
        for (const auto& child : Children())
            if (auto chain = std::dynamic_pointer_cast<CDeviceChain>(child))
                IgnoreErrors(kClass, "Synchronize()", [&] { chain->CancelCommandSequence(); });
    }
    if (!synchronized) {
        SetControlValue("Online", vb::Variant(false));
        // The user's Cancel, their Abort and the scan's own boxes have said why already; a scan that found
        // nobody to transfer with would otherwise leave the project offline without a word.
        auto app = GetApplication();
        if (!mScanTold && !(app && app->AutoscanCancel())) ReportNothingTransferred(chainName);
    }
    return direction;
}

void CProject::ReportNothingTransferred(const std::string& chainName) {
    std::string where = chainName;
    if (where.empty()) {
        for (const auto& child : Children()) {
            if (!std::dynamic_pointer_cast<CDeviceChain>(child)) continue;
            where += (where.empty() ? "" : ", ") + child->InstanceName();
        }
    }
    WriteLog(LogAutoscan, kClass, "Synchronize()", "No device could be reached; nothing was transferred");
    const std::string text =
        where.empty() ? InstanceName() + " has no device chain, so no settings were transferred and it is offline.\r\r"
                                         "Add a device chain to the project, or scan for devices with Autoscan."
                      : "No device could be reached on " + where + ", so no settings were transferred and " + InstanceName() +
                            " is offline.\r\rCheck that the devices are switched on and check the cable or the "
                            "network connection, then go online again.";
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "Synchronization Error");
}

void CProject::TellRestoreUnanswered(const CDeviceChain& chain) {
    platform::MsgBox("No response from the devices on " + chain.InstanceName() +
                         " while their ports were set back after the settings transfer, so the project is offline: "
                         "a device may not keep the settings it was sent when it is switched off.\r\r"
                         "Check device ID's and cable, then take the project online again.",
                     platform::vbOKOnly | platform::vbExclamation, IDevice::kCommunicationsProblemTitle);
}

void CProject::ForgetChainReports() {
    mReportedChains.clear();
    mChainReportIncomplete = false;
}

void CProject::DeviceChainCommandSequenceDone(CDeviceChain* chain, bool completed) {
    if (!chain) return;
    const auto self = Self();
    IgnoreErrors(kClass, kDone, [&] {
        if (!chaintables::IsSerialTransport(chain->TransportObject().get())) return;
        if (!chain->RestoreDevicesAfterSynchronization())
            WriteLog(LogAutoscan, kClass, kDone, "Failed to restore device settings!");
    });
    // The transfer came whole, but a device that did not answer when its port was set back is not there to
    // be in step with, and may not keep what it was sent. (A transfer that did not come whole has told why;
    // a compare ends offline and sent nothing.)
    bool comparing = false;
    IgnoreErrors(kClass, kDone, [&] { comparing = AsText(GetValue("SynchronizeDirection")) == "Compare"; });
    if (completed && !comparing && chain->RestoreUnanswered()) {
        completed = false;
        TellRestoreUnanswered(*chain);
    }
    const auto reported = std::dynamic_pointer_cast<CDeviceChain>(chain->weak_from_this().lock());
    if (reported && std::none_of(mReportedChains.begin(), mReportedChains.end(),
                                 [&](const std::weak_ptr<CDeviceChain>& c) { return c.lock() == reported; }))
        mReportedChains.push_back(reported);
    if (!completed) mChainReportIncomplete = true;
    // One chain that did not complete leaves the project out of step with its devices, whichever chain
    // reports last.
    const bool whole = !mChainReportIncomplete;
    const bool last = chain->LastDeviceChainToSynch();
    bool compare = false;
    IgnoreErrors(kClass, kDone, [&] {
        compare = AsText(GetValue("SynchronizeDirection")) == "Compare" && AsBool(GetValue("Synchronize"));
    });
    if (compare) {
        if (last) {
            IgnoreErrors(kClass, kDone, [&] { SetDeviceValue("Online", vb::Variant(false)); });
            if (whole) {
                IgnoreErrors(kClass, kDone, [&] { OpenCompareResults(); });
            } else {
                // The compare values of a device that was not read whole are those of an earlier read or
                // none: a list of them would show differences that are not there and hide those that are.
                WriteLog(LogAutoscan, kClass, kDone, "Compare did not complete; no results are shown");
            }
        }
    } else if (completed && whole) {
        IgnoreErrors(kClass, kDone, [&] { chain->SetControlValue("ProjectOnline", vb::Variant(true)); });
    } else if (last) {
        IgnoreErrors(kClass, kDone, [&] { SetDeviceValue("Online", vb::Variant(false)); });
    }
    if (last) {
        chain->SetLastDeviceChainToSynch(false);
        ForgetChainReports();
        SendNotify(self, "AutoscanActive", vb::Variant(false));
    }
    chain->SetDeviceThatRequestedSynch(nullptr);
}

void CProject::ForgetUnkeptCompareValues(IDocument& document) {
    if (IAttributeStore* store = document.AttributeStore(); store && store->Store()) {
        for (const auto& attribute : store->Store()->Attributes())
            if (!attribute->Saved()) attribute->ResetCompare();
    }
    for (const auto& child : document.Children())
        if (child) ForgetUnkeptCompareValues(*child);
}

void CProject::OpenCompareResults() {
    auto factory = DocViewFactory();
    auto app = GetApplication();
    if (!factory || !app) return;
    IgnoreErrors(kClass, "OpenCompareResults()", [&] { ForgetUnkeptCompareValues(*this); });
    auto* dialog = dynamic_cast<FCompareDialog*>(
        factory->CreateView("FCompareDialog", std::dynamic_pointer_cast<IDocument>(app)));
    if (!dialog) return;
    dialog->SetLocalName(std::filesystem::path(FileName()).stem().string());
    dialog->SetRemoteName("Attached Device");
    for (const auto& weak : mReportedChains) {
        if (auto chain = weak.lock()) dialog->AddChainCaches(chain->Key(), &chain->SettingsCache(), &chain->CompareCache());
    }
    dialog->Show(std::string());
    dialog->DisplayDocument(Self());
}
