// The device chain's reactions: to changes of its own attributes (going online and offline, following its
// transport), to the notifications of the document tree, and to documents of the DQ57xx line created or
// destroyed under it.

#include "comm/CDataComm.h"
#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "comm/ISession.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "framework/CAttribute.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {


// Keeps the chain's state in step with its project, its transport and its children. Changes of the
// chain's attributes arrive in mIAttributeStore_DataChanged, which picks the reaction by name;
// Notify turns much of what the document tree reports into changes of those same attributes. Going
// online or offline can therefore lead back into OnlineChanged, and mOnlineGuard keeps the inner
// call from repeating the work. The two factory handlers keep a Bus AutoMixer beside the chain's
// devices of the line.
bool IsOfTheLine(const DocumentRef& document) { return dynamic_cast<IDQ57xxLine*>(document.get()) != nullptr; }

} // namespace

// --- The chain's own attributes ---

void CDeviceChain::mIAttributeStore_DataChanged(const std::string& name, const std::shared_ptr<CAttribute>& attribute) {
    const vb::Variant value = attribute ? attribute->Value() : vb::Variant();
    if (name == "Online") {
        OnlineChanged(AsBool(value));
    } else if (name == "Offline") {
        // Offline mirrors Online: setting Offline to False asks for Online True, and OnlineChanged
        // writes the mirror back at its end.
        SetDeviceValue("Online", vb::Variant(!AsBool(value)));
    } else if (name == "ProjectOnline") {
        if (auto* project = ProjectStore()) project->SetControlValue("Online", value);
    } else if (name == "Synchronize") {
        // Only True is handed down. The False that OnlineChanged writes when the chain goes
        // offline stays with the chain.
        if (AsBool(value)) ToEveryDevice("Synchronize", value);
    } else if (name == "SynchronizeDirection" || name == "ForceOnline") {
        ToEveryDevice(name, value);
    } else if (name == "Transport") {
        TransportChanged(AsText(value));
    } else if (name == "TCPIPHost" || name == "TCPIPPort") {
        TcpIpChanged(name, value);
    } else if (name == "Session") {
        mSession = AsText(value);
    }
}

// Reaches each child of the chain, accessories included, not only those that are an IDevice.
void CDeviceChain::ToEveryDevice(const std::string& name, const vb::Variant& value) {
    auto self = Self();
    for (const auto& child : Children()) child->ParentNotify(self, name, value);
}

void CDeviceChain::OnlineChanged(bool online) {
    // A change of Online made by the steps below skips this block and only brings Offline up to
    // date.
    if (!mOnlineGuard) {
        mOnlineGuard = true;
        auto self = Self();
        if (online) {
            // The project goes online before the children hear of it. Both force flags are set
            // ahead of its Online, so they are already in place when that value changes.
            if (auto* project = ProjectStore(); project && !AsBool(project->GetValue("Online"))) {
                project->SetControlValue("ForceOnlineProjectOnly", vb::Variant(true));
                project->SetControlValue("ForceOnline", vb::Variant(true));
                project->SetControlValue("Online", vb::Variant(true));
            }
            SendNotify(self, "Online", vb::Variant(true));
            // ForceOnline serves for one time: it is cleared here, and the chain goes online
            // without starting a transfer.
            if (Flag("ForceOnline")) {
                SetControlValue("ForceOnline", vb::Variant(false));
            } else if (!Flag("Synchronize")) {
                Synchronize();
            } else {
                // Synchronize is already set, so the direction alone picks the sequence; a
                // direction other than these three starts none.
                const std::string direction = AsText(GetValue("SynchronizeDirection"));
                // A compare reads the devices as a download does.
                if (direction == "Download" || direction == "Compare") StartCommandSequence("DownloadAttributes", nullptr);
                else if (direction == "Upload") StartCommandSequence("UploadAttributes", nullptr);
            }
        } else {
            auto transport = TransportObject();
            if (chaintables::IsSerialTransport(transport.get()) || chaintables::IsTcpIpTransport(transport.get())) {
                if (auto* store = dynamic_cast<IAttributeStore*>(transport.get())) store->ResetValue("AttachedDevice");
            }
            // Left set, this flag would send the next going online straight to a transfer in the
            // old direction instead of through Synchronize().
            SetDeviceValue("Synchronize", vb::Variant(false));
            SendNotify(self, "Online", vb::Variant(false));
        }
        mOnlineGuard = false;
    }
    // Reads Online() afresh instead of using the argument, since the steps above may have changed
    // the state again.
    SetDeviceValue("Offline", vb::Variant(!Online()));
}

// The live transport's host and port where the chain has one, else those the chain keeps.
std::string CDeviceChain::ReadableTransport() {
    // Other transports show their name as it stands. For TCP/IP, host "rack" and port 4000 give
    // "TCP/IP:rack:4000".
    if (!vb::StartsWith(mTransport, "TCP/IP")) return mTransport;
    if (auto* tcp = dynamic_cast<ITcpIpTransport*>(TransportObject().get()))
        return "TCP/IP:" + tcp->Host() + ":" + std::to_string(tcp->Port());
    return "TCP/IP:" + AsText(GetValue("TCPIPHost")) + ":" + AsText(GetValue("TCPIPPort"));
}

void CDeviceChain::TransportChanged(const std::string& transport) {
    // Must come first: ReadableTransport() builds the instance name from mTransport.
    mTransport = transport;
    SetInstanceName(ReadableTransport());
}

void CDeviceChain::TcpIpChanged(const std::string& name, const vb::Variant& value) {
    if (!vb::StartsWith(InstanceName(), "TCP/IP")) return;
    const bool host = name == "TCPIPHost";
    if (auto* tcp = dynamic_cast<ITcpIpTransport*>(TransportObject().get())) {
        // A port that is no number, or a value the transport refuses with an error, does not stop
        // the renaming below.
        IgnoreErrors(kClass, "mIAttributeStore_DataChanged()", [&] {
            if (host) tcp->SetHost(AsText(value));
            else tcp->SetPort(vb::CLng(value));
        });
    }
    // The changed half comes from the value just received, the other from the attributes: a new
    // port 5000 with the kept host "rack" gives "TCP/IP:rack:5000".
    const std::string hostText = host ? AsText(value) : AsText(GetValue("TCPIPHost"));
    const std::string portText = host ? AsText(GetValue("TCPIPPort")) : AsText(value);
    SetInstanceName("TCP/IP:" + hostText + ":" + portText);
}

// --- Notifications ---

void CDeviceChain::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    auto self = Self();
    if (name == "Address") {
        if (sender && sender->Parent() == self) {
            // The chain's own flags are put right before the other children are told of the new
            // address.
            RebuildDeviceFoundFlags();
            for (const auto& child : Children()) {
                if (child != sender) child->ParentNotify(sender, name, value);
            }
        }
    } else if (name == "ActiveProject") {
        // A chain that is going online makes its project active on the way, before its transport has
        // opened: that closed transport is no reason to take the chain offline again.
        auto project = Project();
        if (!mOnlineGuard && project && value.As<IDocument>() == std::static_pointer_cast<IDocument>(project)) {
            auto transport = TransportObject();
            if (transport && !transport->Online()) SetControlValue("Online", vb::Variant(false));
        }
    } else if (name == "Online") {
        if (auto* transport = dynamic_cast<ITransport*>(sender.get())) {
            auto session = transport->Session();
            // Session and transport name must both match, since another chain's transport can
            // report here too. Only a loss is acted on, and only while the project is active.
            if (session && session->Name() == mSession && transport->Name() == mTransport) {
                auto* project = ProjectStore();
                if (project && AsBool(project->GetValue("Active")) && !AsBool(value)) TransportLost();
            }
        } else if (sender && sender == Parent()) {
            // The parent going online is merely recorded in ProjectOnline; its going offline also
            // takes the chain offline.
            SetControlValue("ProjectOnline", value);
            if (!AsBool(value)) SetControlValue("Online", vb::Variant(false));
        }
    } else if (name == "Synchronize" || name == "SynchronizeDirection") {
        SetControlValue(name, value);
    } else if (name == "DeviceError") {
        if (sender && sender->Parent() == self) AppendError(AsText(value));
    } else if (name == "DQBusRef") {
        // Unlike Address, this is passed on whoever sent it; the sender is skipped if it is a
        // child.
        for (const auto& child : Children()) {
            if (child != sender) child->ParentNotify(sender, name, value);
        }
    }
}

void CDeviceChain::RebuildDeviceFoundFlags() {
    // The notification does not tell the old address, so all flags are cleared and set anew. A
    // device moved from A03 to A05 loses DeviceA03Found, unless another child still holds A03.
    for (const auto& key : DeviceFoundFlagKeys()) SetControlValue(key, vb::Variant(false));
    for (const auto& child : Children()) {
        auto* store = child->AttributeStore();
        if (!store) continue;
        // An address without a flag (a device in its boot loader, an identifier outside the table) sets none.
        SetControlValue("Device" + AsText(store->GetValue("Address")) + "Found", vb::Variant(true));
    }
}

// --- Documents of the line under the chain ---

void CDeviceChain::mDocViewFactory_DocumentCreated(const DocumentRef& document) {
    if (!document || !IsOfTheLine(document) || document->Parent() != Self()) return;
    bool hasBusAutoMixer = false;
    // The children are searched first, so a second device of the line does not bring a second Bus
    // AutoMixer.
    for (const auto& child : Children()) hasBusAutoMixer = hasBusAutoMixer || chaintables::IsBusAutoMixer(child);
    if (!hasBusAutoMixer) {
        if (auto factory = mDocViewFactory.lock()) {
            std::string name = "Bus AutoMixer";
            factory->CreateDocument(name, "CDQ57xxBusAutoMixer", Self(), "");
        }
    }
    // Comes after the Bus AutoMixer has been provided, and runs even where the factory is gone.
    // The cast cannot fail, as IsOfTheLine has passed.
    dynamic_cast<IDQ57xxLine*>(document.get())->UpdateDQBusRefNewDevice();
}

void CDeviceChain::mDocViewFactory_DocumentDestroyed(const DocumentRef& document) {
    if (!document || !IsOfTheLine(document) || document->Parent() != Self()) return;
    bool othersOfTheLine = false;
    // The document being destroyed is not counted, whether or not Children() still lists it;
    // otherwise the last device of the line would keep the Bus AutoMixer alive.
    for (const auto& child : Children()) othersOfTheLine = othersOfTheLine || (child != document && IsOfTheLine(child));
    if (!othersOfTheLine) {
        if (auto factory = mDocViewFactory.lock()) {
            for (const auto& child : Children()) {
                if (chaintables::IsBusAutoMixer(child)) factory->DestroyDocument(child);
            }
        }
    }
    dynamic_cast<IDQ57xxLine*>(document.get())->UpdateDQBusRefDeletedDevice();
}
