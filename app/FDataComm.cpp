#include "app/FDataComm.h"

#include "framework/ObjectWatch.h"
#include "platform/io/SerialPortControl.h"
#include "platform/io/TcpSocket.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"
#include "platform/ui/RichTextBox.h"

// A control that goes stops what it does: a timer ticks no more, a port and a socket close. A failure on the
// way out (a device that is gone already) is no reason to keep the control.
FDataComm::FDataComm() {
    RegisterControlClass<platform::Timer>(
        kTimerControlClass, [](const std::string& name) { return std::make_shared<platform::Timer>(name); },
        [](platform::Timer& timer) { timer.SetEnabled(false); });
    RegisterControlClass<platform::SerialPortControl>(
        kSerialPortControlClass, [](const std::string&) { return std::make_shared<platform::SerialPortControl>(); },
        [](platform::SerialPortControl& port) {
            try {
                if (port.PortOpen()) port.SetPortOpen(false);
            } catch (const vb::VBError&) {
            }
        });
    RegisterControlClass<platform::TcpSocket>(
        kSocketControlClass, [](const std::string&) { return std::make_shared<platform::TcpSocket>(); },
        [](platform::TcpSocket& socket) {
            try {
                if (socket.State() != platform::kSocketClosed) socket.Close();
            } catch (const vb::VBError&) {
            }
        });
    // The terminal logs are text boxes on a window that is never shown.
    RegisterControlClass<platform::RichTextBox>(
        kRichTextControlClass, [](const std::string& name) {
            auto box = std::make_shared<platform::RichTextBox>();
            box->SetName(name);
            return box;
        });
}

// The host may end after the clock (the application document lives to the end of the process), so what it
// still holds is dropped here and now.
FDataComm::~FDataComm() {
    UnloadControls(false);
}

void FDataComm::RegisterControlClass(const std::string& progId, ControlClass controlClass) {
    if (mClasses.Contains(progId))
        vb::Raise(vb::errDuplicateKey, "FDataComm.RegisterControlClass",
                  "The control class '" + progId + "' is registered already");
    mClasses.Add(std::move(controlClass), progId);
}

bool FDataComm::HasControlClass(const std::string& progId) const {
    return !progId.empty() && mClasses.Contains(progId);
}

const FDataComm::ControlClass& FDataComm::FindClass(const std::string& progId) const {
    if (!HasControlClass(progId))
        vb::Raise(errUnknownControlClass, "FDataComm.AddControl", "Invalid class string: '" + progId + "'");
    return mClasses.Item(progId);
}

void FDataComm::CheckClassType(const std::string& progId, const std::type_info& type) const {
    if (FindClass(progId).Type != std::type_index(type))
        vb::Raise(errControlClassMismatch, "FDataComm.AddControl",
                  "The control class '" + progId + "' makes another kind of control");
}

FDataComm::ControlRef FDataComm::AddControl(const std::string& progId, const std::string& name) {
    const ControlClass& controlClass = FindClass(progId);
    if (name.empty()) vb::Raise(vb::errInvalidCall, "FDataComm.AddControl", "A control needs a name");
    if (mControls.Contains(name))
        vb::Raise(errControlNameInUse, "FDataComm.AddControl",
                  "There is already a control with the name '" + name + "'");
    Hosted hosted{name, controlClass.Type, controlClass.Create(name), controlClass.Release};
    if (!hosted.Control)
        vb::Raise(errUnknownControlClass, "FDataComm.AddControl", "The control '" + name + "' could not be made");
    Load();
    mControls.Add(hosted, name);
    return hosted.Control;
}

std::shared_ptr<platform::Timer> FDataComm::AddTimer(const std::string& name) {
    return AddControl<platform::Timer>(kTimerControlClass, name);
}

void FDataComm::RemoveControl(const std::string& name) {
    if (!mControls.Contains(name))
        vb::Raise(errControlNotFound, "FDataComm.RemoveControl", "Control '" + name + "' not found");
    Hosted hosted = mControls.Item(name);
    mControls.Remove(name);
    Release(hosted, true);
    if (mControls.Count() == 0) Unload();
}

std::vector<std::string> FDataComm::ControlNames() const {
    std::vector<std::string> names;
    for (const Hosted& h : mControls.Items()) names.push_back(h.Name);
    return names;
}

void FDataComm::Load() {
    if (mLoaded) return;
    mLoaded = true;
    ObjectWatchInit(ClassName());
}

void FDataComm::Unload() {
    UnloadControls(true);
}

void FDataComm::UnloadControls(bool deferDrop) {
    if (!mLoaded) return;
    // Each control leaves the collection before it is released, so a release that comes back here (a
    // port's close event removing something else) finds a consistent host.
    while (mControls.Count() > 0) {
        Hosted hosted = mControls.Item(1);
        mControls.Remove(1);
        Release(hosted, deferDrop);
    }
    mLoaded = false;
    ObjectWatchTerm(ClassName());
}

// The owner usually drops its own reference while it removes the control, often from the control's own
// event; the host keeps the control until the event loop runs next, so the control never ends in the middle
// of its own event. The posted call holds the host's list only weakly: a clock whose queue never runs again
// (the end of a test) must not keep the controls, and through them the clock itself, alive.
void FDataComm::Release(Hosted& hosted, bool deferDrop) {
    if (hosted.Release && hosted.Control) hosted.Release(hosted.Control.get());
    if (!deferDrop || !hosted.Control) return;
    mRemoved->push_back(std::move(hosted.Control));
    platform::Post([removed = std::weak_ptr<std::vector<ControlRef>>(mRemoved)] {
        if (auto list = removed.lock()) {
            std::vector<ControlRef> going;
            going.swap(*list);
        }
    });
}
