#include "comm/CTerminalLog.h"

#include "comm/AppendToTerminal.h"

#include "comm/CommControls.h"
#include "comm/DeviceApplication.h"
#include "framework/IControlHost.h"
#include "platform/system/Timer.h"
#include "platform/ui/RichTextBox.h"

namespace {

// A step that the control refuses is left out and the log goes on with the next one; without a control every
// step is left out.
template <typename Step>
void Try(platform::RichTextBox* control, Step step) {
    if (!control) return;
    try {
        step(*control);
    } catch (const std::exception&) {
    }
}

void RemoveHosted(const std::string& name) {
    IControlHost* host = deviceapp::ControlContainer();
    if (!host || name.empty() || !host->Contains(name)) return;
    try {
        host->RemoveControl(name);
    } catch (const std::exception&) {
    }
}

} // namespace

CTerminalLog::CTerminalLog() = default;

CTerminalLog::~CTerminalLog() = default;

void CTerminalLog::Create(const std::string& key) {
    IControlHost* host = deviceapp::ControlContainer();
    if (!host) return;
    RegisterCommControlClasses(*host);
    try {
        mLogControlName = "T" + key;
        mLogControl = host->AddControl<platform::RichTextBox>(kRichTextControlClass, mLogControlName);
        mLogControl->SetVisible(false);
        mLogControl->SetText("");
    } catch (const std::exception&) {
        mLogControl.reset();
    }
    try {
        mDisplayTimerName = "D" + key;
        mDisplayTimer = host->AddTimer(mDisplayTimerName);
        mDisplayTimerTick = vb::Event<>::Scoped(mDisplayTimer->Tick, [this] { mDisplayTimer_Tick(); });
        mDisplayTimer->SetInterval(kDisplayInterval);
        mDisplayTimer->SetEnabled(true);
    } catch (const std::exception&) {
        mDisplayTimerTick.Reset();
        mDisplayTimer.reset();
    }
}

void CTerminalLog::Destroy() {
    mDisplayTimerTick.Reset();
    mLogControl.reset();
    mDisplayTimer.reset();
    RemoveHosted(mLogControlName);
    RemoveHosted(mDisplayTimerName);
    mLogControlName.clear();
    mDisplayTimerName.clear();
}

bool CTerminalLog::Queue(const std::string& name, const vb::Variant& value) {
    std::uint32_t color = 0;
    if (name == "ReceivePkt")
        color = kReceivePktColor;
    else if (name == "SendPkt")
        color = kSendPktColor;
    else if (name == "ReceiveError")
        color = kReceiveErrorColor;
    else
        return false;
    // A value that is no text is left out rather than let the log fail the notification that carried it.
    std::string text;
    try {
        text = vb::CStr(value);
    } catch (const std::exception&) {
        return false;
    }
    mDisplayList.Add(CDisplayList{text + "\r\n", color});
    return true;
}

std::string CTerminalLog::RichText() const { return mLogControl ? mLogControl->RichText() : std::string(); }

vb::Variant CTerminalLog::ClearBuffer(const DocumentRef& owner) {
    Try(mLogControl.get(), [](platform::RichTextBox& c) { c.SetText(""); });
    mTermSize = 0;
    if (owner) owner->SendNotify(owner, "ClearBuffer", vb::Variant(vb::ObjectRef()));
    return {};
}

// An entry queued while the queue is written (a control's event may notify) still goes out on this tick.
void CTerminalLog::mDisplayTimer_Tick() {
    AppendQueueToTerminal(mLogControl.get(), mTermSize, mDisplayList);
}

void CTerminalLog::AppendToLog(platform::RichTextBox* control, const std::string& text, std::uint32_t color) {
    AppendToTerminal(control, mTermSize, text, color);
}
