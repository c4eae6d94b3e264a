#pragma once
// The host of the controls that documents make while the program runs: the timers of devices, chains and
// transports, the serial-port and socket controls of the transports and the logs of their terminals.
// Documents have no window of their own, so they ask the host for a control by class and name, keep it,
// connect to its events, and ask the host to remove it when they go. The names are a letter or two and the
// owner's document key ("H" + key is a device's handshake timer), so every name is unique.
//
// The host is a window that is never shown. It is loaded by the first AddControl and unloaded when its last
// control leaves (or when the application ends); the next AddControl loads it again.
//
// Which classes can be made is a table of the host: the timer (platform::Timer), the serial-port control
// (platform::SerialPortControl), the socket (platform::TcpSocket) and the terminal log's text box
// (platform::RichTextBox) are always there; others can be registered (RegisterControlClass). A control is
// held as a shared pointer to its own type; AddControl<T> checks the class makes a T.
//
// Removing a control releases it at once (a timer stops, a port closes) and keeps the host's last reference
// until the event loop next runs, so a control may be removed from inside its own event handler.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/IControlHost.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Timer.h"

class FDataComm : public vb::CObject, public IControlHost {
public:
    FDataComm();
    ~FDataComm() override;
    FDataComm(const FDataComm&) = delete;
    FDataComm& operator=(const FDataComm&) = delete;

    std::string ClassName() const override { return "FDataComm"; }

    // The window's caption; it is never shown.
    const std::string& Caption() const { return mCaption; }
    bool Loaded() const { return mLoaded; }

    // --- Control classes ---
    // An identifier registered already raises 457 and changes nothing.
    void RegisterControlClass(const std::string& progId, ControlClass controlClass) override;
    using IControlHost::RegisterControlClass;
    // Identifiers compare without regard to case, as class identifiers always have.
    bool HasControlClass(const std::string& progId) const override;

    // --- Hosted controls ---
    // Makes a control of the class under the name and hosts it; loads the host when it is unloaded.
    // A hosted name raises 457, an unregistered class 429; nothing is made then.
    ControlRef AddControl(const std::string& progId, const std::string& name) override;
    using IControlHost::AddControl;
    std::shared_ptr<platform::Timer> AddTimer(const std::string& name) override;

    // Releases the control and forgets it; unloads the host when nothing is left. A name not hosted raises 5.
    void RemoveControl(const std::string& name) override;

    // Names compare without regard to case, as control names always have.
    bool Contains(const std::string& name) const override { return mControls.Contains(name); }
    int ControlCount() const { return mControls.Count(); }
    // The hosted names in the order they were added.
    std::vector<std::string> ControlNames() const;
    // The control of that name when it is a T; nullptr otherwise.
    template <typename T>
    std::shared_ptr<T> Control(const std::string& name) const {
        if (!mControls.Contains(name)) return nullptr;
        const Hosted& h = mControls.Item(name);
        if (h.Type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(h.Control);
    }

    // Releases every control and unloads; nothing when unloaded already. The application's end does this.
    void Unload();

private:
    struct Hosted {
        std::string Name;
        std::type_index Type = typeid(void);
        ControlRef Control;
        std::function<void(void*)> Release;
    };

    const ControlClass& FindClass(const std::string& progId) const;
    void CheckClassType(const std::string& progId, const std::type_info& type) const override;
    void Load();
    void UnloadControls(bool deferDrop);
    void Release(Hosted& hosted, bool deferDrop);

    std::string mCaption = "DataComm";
    bool mLoaded = false;
    vb::Collection<ControlClass> mClasses;
    vb::Collection<Hosted> mControls;
    // Removed controls waiting for the event loop to run once more.
    std::shared_ptr<std::vector<ControlRef>> mRemoved = std::make_shared<std::vector<ControlRef>>();
};
