#pragma once
// What documents ask of the host of the controls they make while the program runs (timers, serial-port and
// socket controls, terminal logs): documents have no window of their own, so they ask the host for a control
// by class and name, keep it, connect to its events, and ask the host to remove it when they go. The
// application's control host implements it; the application document hands it out.
//
//     auto timer = app->ControlContainer()->AddTimer("H" + Key());
//     timer->SetInterval(10000);
//     ...
//     app->ControlContainer()->RemoveControl("H" + Key());

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/runtime/VBError.h"

namespace platform {
class Timer;
}

// Class identifiers callers pass to AddControl.
inline constexpr const char* kTimerControlClass = "platform.Timer";
inline constexpr const char* kSerialPortControlClass = "MSCOMMLib.MSComm";
inline constexpr const char* kSocketControlClass = "MSWinsock.Winsock.1";
inline constexpr const char* kRichTextControlClass = "RICHTEXT.RichtextCtrl";

// What the host reports to its callers.
enum FDataCommError : int {
    errControlNameInUse = vb::errDuplicateKey,  // AddControl with a name already hosted
    errControlNotFound = vb::errInvalidCall,    // RemoveControl with a name not hosted
    errUnknownControlClass = 429,               // AddControl with an identifier no registered class has
    errControlClassMismatch = vb::errTypeMismatch,  // AddControl<T> for a class that makes something else
};

class IControlHost {
public:
    using ControlRef = std::shared_ptr<void>;

    // How one class of control is made, and what removing it does to it.
    struct ControlClass {
        std::type_index Type = typeid(void);
        std::function<ControlRef(const std::string& name)> Create;
        std::function<void(void* control)> Release;  // may be empty
    };

    virtual ~IControlHost() = default;

    // --- Control classes ---
    // An identifier registered already raises 457 and changes nothing.
    virtual void RegisterControlClass(const std::string& progId, ControlClass controlClass) = 0;
    template <typename T>
    void RegisterControlClass(const std::string& progId, std::function<std::shared_ptr<T>(const std::string&)> create,
                              std::function<void(T&)> release = {}) {
        ControlClass c;
        c.Type = typeid(T);
        c.Create = [create = std::move(create)](const std::string& name) -> ControlRef { return create(name); };
        if (release) c.Release = [release = std::move(release)](void* p) { release(*static_cast<T*>(p)); };
        RegisterControlClass(progId, std::move(c));
    }
    // Identifiers compare without regard to case, as class identifiers always have.
    virtual bool HasControlClass(const std::string& progId) const = 0;

    // --- Hosted controls ---
    // Makes a control of the class under the name and hosts it; loads the host when it is unloaded.
    // A hosted name raises 457, an unregistered class 429; nothing is made then.
    virtual ControlRef AddControl(const std::string& progId, const std::string& name) = 0;
    // The same, typed; a class that makes another type raises 13 and nothing is made.
    template <typename T>
    std::shared_ptr<T> AddControl(const std::string& progId, const std::string& name) {
        CheckClassType(progId, typeid(T));
        return std::static_pointer_cast<T>(AddControl(progId, name));
    }
    virtual std::shared_ptr<platform::Timer> AddTimer(const std::string& name) = 0;

    // Releases the control and forgets it; unloads the host when nothing is left. A name not hosted raises 5.
    virtual void RemoveControl(const std::string& name) = 0;

    // Names compare without regard to case, as control names always have.
    virtual bool Contains(const std::string& name) const = 0;

protected:
    // Raises 429 for an unregistered class and 13 for one that makes something other than the type.
    virtual void CheckClassType(const std::string& progId, const std::type_info& type) const = 0;
};
