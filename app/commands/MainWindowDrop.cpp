// What a drop in the document tree copies: devices onto devices (their settings), devices, chains and
// projects onto chains and projects (new devices at the same addresses, with the settings of the dragged
// ones). Nothing is moved. A pair the rules do not know beeps; a rule whose condition does not hold does
// nothing.

#include "app/commands/CMainWindowCommands.h"

#include <exception>

#include "app/DocumentKinds.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/IFrameworkDevice.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/Beep.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"

namespace {

// Both handlers of DropStep log under this one name, so a failure in a nested step reads in the
// log like one in the outer step.
const char* const kDropProcedure = "DropDocument()";

// A step of the drop that fails is logged and the next one runs.
template <typename Fn> void DropStep(Fn&& fn) {
    // Neither handler rethrows, so a loop over chains or devices goes on with its next item after
    // one of them has failed.
    try {
        fn();
    } catch (const vb::VBError& e) {
        // A VBError brings its own number and description; the handler for std::exception has only
        // a text and logs it under errInvalidCall.
        LogError("CTreeView", kDropProcedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError("CTreeView", kDropProcedure, vb::errInvalidCall, e.what());
    }
}

// The first character of the address stands for the model: "B3" gives "B". A document that is no
// device gives an empty string, and so does an empty address, as substr(0, 1) accepts one.
std::string DropModelLetter(const DocumentRef& device) {
    auto* d = dynamic_cast<IFrameworkDevice*>(device.get());
    return d ? d->Address().substr(0, 1) : std::string();
}

std::string DropAddress(const DocumentRef& device) {
    auto* d = dynamic_cast<IFrameworkDevice*>(device.get());
    return d ? d->Address() : std::string();
}

// Letters must be equal, except that H and B pair with each other in both directions. This is only
// the first test for a drop of a device on a device; DropDocument compares the templates after it.
bool DropLettersMatch(const std::string& a, const std::string& b) {
    if (a == b) return true;
    return (a == "H" && b == "B") || (a == "B" && b == "H");
}

// The project's first chain on that session and transport.
std::shared_ptr<CDeviceChain> ChainOnConnection(const std::shared_ptr<CProject>& project,
                                                const std::string& session, const std::string& transport) {
    // The first chain in the project's order wins when several share the connection. Both parts
    // must be equal: "Local" with "Comm #2" does not match "Local" with "Comm #1". Nothing found
    // tells the callers to create the chain.
    for (const auto& child : project->DeviceChains()) {
        auto chain = std::dynamic_pointer_cast<CDeviceChain>(child);
        if (chain && chain->Session() == session && chain->Transport() == transport) return chain;
    }
    return nullptr;
}

} // namespace

// Creates the device first and copies its settings in a step of its own, so a failing Copy leaves
// the new device in the chain. An error from CreateDevice itself goes up to the caller's DropStep.
// Without a device or a chain nothing happens, which lets callers pass on a chain that could not
// be made.
void CMainWindowCommands::CopyDeviceInto(const DocumentRef& device,
                                         const std::shared_ptr<CDeviceChain>& chain) {
    if (!device || !chain) return;
    std::string address = DropAddress(device);
    std::string name;
    DocumentRef created = chain->CreateDevice(address, name);
    if (created) DropStep([&] { created->Copy(device, 0); });
}

void CMainWindowCommands::CopyChainInto(const DocumentRef& chain,
                                        const std::shared_ptr<CDeviceChain>& target) {
    if (!chain || !target) return;
    // Source and target must be different chains, because devices are added to the target while
    // the source's children are walked. DropDocument sees to that with its tests before each call.
    for (const auto& child : chain->Children()) {
        // The accessories of a chain are not copied, only its devices.
        if (!IsDevice(child)) continue;
        DropStep([&] { CopyDeviceInto(child, target); });
    }
}

// Picks the rule from the kinds of the two documents. Each matching branch returns, even when its
// condition fails, so the beep at the end is reached only by a pair without a rule, such as a
// project dropped on a device.
void CMainWindowCommands::DropDocument(const DocumentRef& dragged, const DocumentRef& target,
                                       const std::shared_ptr<CViewTemplateIndex>& page) {
    if (!dragged || !target) return;
    const bool deviceDragged = IsDevice(dragged);
    const bool chainDragged = IsDeviceChain(dragged);
    const bool projectDragged = IsProject(dragged);

    if (deviceDragged && IsDevice(target)) {
        // A device at "B1" dropped on one at "H2" passes this test and is then held to the
        // template test; "B1" on "D1" ends here.
        if (dragged == target || !DropLettersMatch(DropModelLetter(dragged), DropModelLetter(target))) return;
        // The letters pair a DQ5746e with a DQ5746, yet their settings differ in meaning: a drop copies
        // only between devices of one model.
        if (dragged->Template() != target->Template()) return;
        // The flags of the page go along with the copy. Without a page they are 0, the value
        // CopyDeviceInto passes for a new device.
        DropStep([&] { target->Copy(dragged, page ? page->Flags() : 0); });
        return;
    }
    if (deviceDragged && IsDeviceChain(target)) {
        // The device already belongs to this chain, and a copy would ask for a second device at
        // the same address.
        if (dragged->Parent() == target) return;
        DropStep([&] { CopyDeviceInto(dragged, std::dynamic_pointer_cast<CDeviceChain>(target)); });
        return;
    }
    if (deviceDragged && IsProject(target)) {
        DocumentRef ownChain = dragged->Parent();
        // A device without a parent chain passes this test and is copied like one from another
        // project.
        if (ownChain && ownChain->Parent() == target) return;
        auto project = std::dynamic_pointer_cast<CProject>(target);
        if (!project) return;
        std::shared_ptr<CDeviceChain> chain;
        const int chains = project->DeviceChainCount();
        // A single chain is taken without a question, and DeviceChain counts from 1. With several
        // the user chooses, and closing the dialog ends the drop. A project without chains gets
        // one on "Local", "Comm #1".
        if (chains == 1) {
            chain = project->DeviceChain(1);
        } else if (chains > 1) {
            chain = std::dynamic_pointer_cast<CDeviceChain>(ChooseDeviceChain(project));
            if (!chain) return;
        } else {
            chain = project->CreateDeviceChain("Local", "Comm #1");
        }
        DropStep([&] { CopyDeviceInto(dragged, chain); });
        return;
    }
    if (chainDragged && IsDeviceChain(target)) {
        if (dragged == target) return;
        CopyChainInto(dragged, std::dynamic_pointer_cast<CDeviceChain>(target));
        return;
    }
    if (chainDragged && IsProject(target)) {
        if (dragged->Parent() == target) return;
        auto project = std::dynamic_pointer_cast<CProject>(target);
        auto source = std::dynamic_pointer_cast<CDeviceChain>(dragged);
        if (!project || !source) return;
        // A chain already on the same session and transport receives the devices, so the project
        // gets no second chain for one connection. Only a newly created chain takes the source's
        // name; an existing one keeps its own.
        auto chain = ChainOnConnection(project, source->Session(), source->Transport());
        if (!chain) {
            chain = project->CreateDeviceChain(source->Session(), source->Transport());
            if (chain) DropStep([&] { chain->SetInstanceName(source->InstanceName()); });
        }
        CopyChainInto(source, chain);
        return;
    }
    if (projectDragged && IsProject(target)) {
        if (dragged == target) return;
        auto project = std::dynamic_pointer_cast<CProject>(target);
        if (!project) return;
        for (const auto& child : dragged->Children()) {
            auto source = std::dynamic_pointer_cast<CDeviceChain>(child);
            if (!source) continue;
            // One step per source chain: an error while creating one target chain does not keep
            // the others from being copied. The look-up is made anew each time, so a chain created
            // for an earlier source chain can be used again.
            DropStep([&] {
                auto chain = ChainOnConnection(project, source->Session(), source->Transport());
                if (!chain) {
                    chain = project->CreateDeviceChain(source->Session(), source->Transport());
                    if (chain) DropStep([&] { chain->SetInstanceName(dragged->InstanceName()); });
                }
                CopyChainInto(source, chain);
            });
        }
        return;
    }
    platform::Beep();
}
