#include "app/FDataComm.h"

#include "framework/ObjectWatch.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"

FDataComm::FDataComm() {
    RegisterControlClass<platform::Timer>(
        kTimerControlClass, [](const std::string& name) { return std::make_shared<platform::Timer>(name); },
        [](platform::Timer& timer) { timer.SetEnabled(false); });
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
// event; the host's reference lives on until the event loop runs next, so the control never ends in the
// middle of its own event.
void FDataComm::Release(Hosted& hosted, bool deferDrop) {
    if (hosted.Release && hosted.Control) hosted.Release(hosted.Control.get());
    if (deferDrop) platform::Post([keep = std::move(hosted.Control)]() mutable { keep.reset(); });
}
