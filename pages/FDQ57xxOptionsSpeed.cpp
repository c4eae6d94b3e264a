// The speed and the flow control of the device on the Options page. For the device the computer talks to
// directly, a change cuts the line unless the port follows: on a serial port the transport moves device and
// port together and checks the link; over TCP/IP the user is warned that a serial bridge in between would
// lose the device. Every other device of the chain takes the change as an ordinary setting.
//
// Only the user's own choice starts any of it: a binding that moves the list or the switch (the device
// reporting its settings during a download) must not reopen the port in the middle of the transfer.

#include "comm/IDevice.h"
#include "comm/ISerialLink.h"
#include "comm/ITransport.h"
#include "controls/KIRVSwitchSlider.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/FDQ57xxOptions.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Focus.h"
#include "project/CDeviceChain.h"
#include "project/ChainTables.h"

namespace {

const char* const kSpeedCheckConnection = "\r\rPlease check the RS232 connection to the device and try again.";

std::int16_t SpeedHandshakingOf(const std::string& flow) { return flow == "1" ? 2 : 0; }

// The rate at the front of a port's settings text ("38400,N,8,1").
std::string SpeedRateOf(const std::string& settings) { return settings.substr(0, settings.find(',')); }

} // namespace

struct FDQ57xxOptions::SpeedChange {
    bool Flow = false;
    const char* ErrorText;
    const char* ErrorTitle;
    const char* WarningText;
    const char* WarningTitle;
};

std::shared_ptr<IDevice> FDQ57xxOptions::PageDevice() const {
    IView* parent = Parent();
    return parent ? std::dynamic_pointer_cast<IDevice>(parent->Document()) : nullptr;
}

std::shared_ptr<CDeviceChain> FDQ57xxOptions::PageChain() const {
    IView* parent = Parent();
    auto doc = parent ? parent->Document() : nullptr;
    return doc ? std::dynamic_pointer_cast<CDeviceChain>(doc->Parent()) : nullptr;
}

void FDQ57xxOptions::ShowWaiting(bool waiting) {
    auto app = GetApplication();
    if (!app) return;
    if (IAttributeStore* store = app->AttributeStore()) store->SetControlValue("WaitingForAck", vb::Variant(waiting));
    if (auto* frame = dynamic_cast<QWidget*>(app->MainFrame())) frame->repaint();
    repaint();
}

void FDQ57xxOptions::CheckAttachedDevice() {
    auto device = PageDevice();
    if (!device) return;
    auto chain = PageChain();
    IAttributeStore* deviceStore = Parent()->Document()->AttributeStore();
    auto transport = chain ? chain->TransportObject() : nullptr;
    auto* transportStore = transport ? dynamic_cast<IAttributeStore*>(transport.get()) : nullptr;
    if (!deviceStore || !transportStore) return;
    bool attached = false;
    try {
        const std::int16_t id = vb::CInt(transportStore->GetValue("AttachedDeviceID"));
        const std::string address = device->Address();
        const vb::Variant online = deviceStore->GetValue("Online");
        const bool isOnline = !online.IsNull() && !online.IsEmpty() && vb::CBool(online);
        attached = address.size() > 1 && vb::IsNumeric(vb::Variant(address.substr(1))) &&
                   id == vb::CInt(vb::Variant(address.substr(1))) && isOnline;
    } catch (const vb::VBError&) {
        attached = false;
    }
    mAttachedDevice = attached;
}

void FDQ57xxOptions::SaveLineSettings() {
    mSavedBaud = cbBaudSetting->Text();
    try {
        mSavedFlow = vb::CInt(ssFlowControl->Value());
    } catch (const vb::VBError&) {
        mSavedFlow = 0;
    }
}

void FDQ57xxOptions::cbBaudSetting_Click() {
    if (mBaudRevert) {
        mBaudRevert = false;
        ShowWaiting(false);
        return;
    }
    // What the device reports is what it runs at: a later refused change goes back to that.
    if (!UserOperation()) {
        SaveLineSettings();
        return;
    }
    ChangeLineSetting({false,
                       "Could not establish the new baud rate setting on the device.",
                       "Error Setting Device Baud Rate",
                       "If you are connected to this device via an RS-232-to-Ethernet bridge,\rchanging the baud rate "
                       "will result in losing communications with the device.\r\rDo you still want to change the baud "
                       "rate?",
                       "Baud Rate Change - Warning"});
}

void FDQ57xxOptions::ssFlowControl_Scroll() {
    if (mFlowRevert) {
        mFlowRevert = false;
        ShowWaiting(false);
        return;
    }
    if (!UserOperation()) {
        SaveLineSettings();
        return;
    }
    ChangeLineSetting({true,
                       "Could not establish the new flow control setting on the device.",
                       "Error Setting Device Flow Control",
                       "If you are connected to this device via an RS-232-to-Ethernet bridge,\rchanging the flow "
                       "control will result in losing communications with the device.\r\rDo you still want to change "
                       "the flow control?",
                       "Flow Control Change - Warning"});
}

void FDQ57xxOptions::ChangeLineSetting(const SpeedChange& change) {
    repaint();
    auto device = PageDevice();
    if (!device) return;
    QWidget* control = change.Flow ? static_cast<QWidget*>(ssFlowControl) : static_cast<QWidget*>(cbBaudSetting);
    // The binding writes what the control shows into the attribute, which the device family sends.
    auto ordinary = [this, control] {
        if (!control->hasFocus() && !control->isAncestorOf(platform::FocusWidget())) control->setFocus();
        ValidateControls();
    };
    auto putBack = [this, &change] {
        const ProgramWrite writing(*this);
        if (change.Flow) {
            mFlowRevert = true;
            ssFlowControl->SetValue(vb::Variant(mSavedFlow));
            mFlowRevert = false;
        } else {
            mBaudRevert = true;
            cbBaudSetting->SetText(mSavedBaud);
            mBaudRevert = false;
        }
        ShowWaiting(false);
    };
    auto keep = [this, &change] {
        if (change.Flow) mSavedFlow = vb::CInt(ssFlowControl->Value());
        else mSavedBaud = cbBaudSetting->Text();
    };
    const std::string baud = cbBaudSetting->Text();
    const std::string flow = vb::CStr(ssFlowControl->Value());

    auto chain = PageChain();
    auto transport = chain ? chain->TransportObject() : nullptr;
    if (!transport) {
        ordinary();
        return;
    }
    if (chaintables::IsSerialTransport(transport.get())) {
        auto* link = dynamic_cast<ISerialLink*>(transport.get());
        if (!link || !mAttachedDevice) {
            ordinary();
            return;
        }
        ShowWaiting(true);
        bool moved = link->SetBaudRateAndHandshaking(device->Address(), baud, flow);
        // False also comes back when the device answered at the new settings with something else first; the
        // port then runs at them, and so does the device.
        if (!moved) moved = SpeedRateOf(link->Settings()) == baud && link->Handshaking() == SpeedHandshakingOf(flow);
        if (moved) {
            // The device holds the new value: a later synchronise must not switch device and port back.
            if (IAttributeStore* store = Parent()->Document()->AttributeStore())
                store->SetDeviceValue(change.Flow ? "FlowSetting" : "BaudSetting",
                                      change.Flow ? vb::Variant(vb::CInt(ssFlowControl->Value())) : vb::Variant(baud));
            keep();
        } else {
            platform::MsgBox(std::string(change.ErrorText) + kSpeedCheckConnection, platform::vbOKOnly,
                             change.ErrorTitle);
            putBack();
        }
        ShowWaiting(false);
        if (!change.Flow) CheckAttachedDevice();
        return;
    }
    if (chaintables::IsTcpIpTransport(transport.get())) {
        if (!mAttachedDevice) {
            ordinary();
            return;
        }
        const int answer = platform::MsgBox(change.WarningText, platform::vbYesNo | platform::vbDefaultButton2,
                                            change.WarningTitle);
        if (answer == platform::vbYes) {
            ordinary();
            keep();
        } else {
            putBack();
        }
        ShowWaiting(false);
        if (!change.Flow) CheckAttachedDevice();
    }
}
