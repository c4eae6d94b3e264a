#pragma once
// What both project generators share: the three inputs of a run (the design's devices, the application that
// receives the new project and the stereo routing choice) and the per-device settings every generated device
// gets, whatever the routing: general settings, blank bus labels, one channel's input or output settings, the
// logic of a microphone channel and the power-on preset. Each generator derives from this class and brings its
// own GenerateDevicesAndAttributes and GenerateMacros; here they do nothing.
//
// The generators also share the frame of a run (the checks of its inputs, the project, and per device the
// steps up to the macros) and the channel pass; each brings in its own routing, submixes and later passes
// through the protected members at the end, which here do nothing.
//
// Every value goes in as a device value (IAttributeStore::SetDeviceValue): nothing is sent, and a name the
// document lacks is passed over. A device document without the interface a routine needs is left as it is.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "platform/runtime/Collection.h"

class IApplication;
class CDeviceSpec;
class CInputSpec;
class COutputSpec;
class CProject;

namespace generation {
class ProjectBuild;
}

class IProjectWizardBackend {
public:
    using DeviceList = vb::Collection<std::shared_ptr<CDeviceSpec>>;

    IProjectWizardBackend() = default;
    virtual ~IProjectWizardBackend() = default;
    IProjectWizardBackend(const IProjectWizardBackend&) = delete;
    IProjectWizardBackend& operator=(const IProjectWizardBackend&) = delete;

    bool RouteStereoSeparately() const { return mRouteStereoSeparately; }
    void SetRouteStereoSeparately(bool separately) { mRouteStereoSeparately = separately; }
    // The design's own collection may be handed over as a copy: the device records are shared, not copied.
    const std::shared_ptr<DeviceList>& DeviceCollection() const { return mDeviceCollection; }
    void SetDeviceCollection(std::shared_ptr<DeviceList> devices) { mDeviceCollection = std::move(devices); }
    const std::shared_ptr<IApplication>& Application() const { return mApplication; }
    void SetApplication(std::shared_ptr<IApplication> application) { mApplication = std::move(application); }

    // Whether any microphone or line input of the design holds an HMP 6200 codec, mono or stereo.
    bool HMP6200Connected() const;

    // The new project, or nothing.
    virtual std::shared_ptr<CProject> GenerateDevicesAndAttributes(const std::string& summary);
    virtual void GenerateMacros(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices);

    void SetGeneralDeviceParams(const DocumentRef& device, CDeviceSpec& spec) const;
    // "-" on the 40 bus-channel labels, so that only the bus outputs named later show up.
    void BlankDQBusLabels(const DocumentRef& device) const;
    // Preset 16 first, then its label and the power-up choice: the preset holds the settings before them.
    void SavePowerOnPreset(const DocumentRef& device) const;
    void SetInputParams(const DocumentRef& device, const std::string& channel, const CInputSpec& input) const;
    // input may be nothing: a free microphone channel still gets its logic, named after the channel.
    void SetMicLogic(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel,
                     const std::shared_ptr<CInputSpec>& input) const;
    void SetOutputParams(const DocumentRef& device, const std::string& channel, const COutputSpec& output) const;

protected:
    // The run: its inputs checked, the project and its chain, then per device of the design, in order, a new
    // device document with its address, a cleared matrix, its bus-reference role, the general settings, blank
    // bus labels, the channel pass and the macros, which FinishDevice completes; FinishChain once every
    // device exists. The project, or nothing when the run could not finish: its project is then destroyed
    // and the reason told. The build keeps the chain for what the caller does after the run.
    std::shared_ptr<CProject> GenerateProject(generation::ProjectBuild& build, const std::string& summary);
    // Why a run cannot start, or nothing when it can.
    virtual std::string MissingInputs() const;
    virtual void FinishDevice(const DocumentRef& device, CDeviceSpec& spec);
    virtual void FinishChain(generation::ProjectBuild& build);

    // The channel pass: screen-saver text, the settings, routing and logic of every channel, the submix
    // returns' routing and labels, and the device's part in the shared bus reference.
    void SetChannelParams(const DocumentRef& device, CDeviceSpec& spec, bool master, bool follower,
                          const std::string& referenceText);
    // The routing of one input channel (input is nothing on a submix return) and of a free microphone channel.
    virtual void SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel,
                                     const CInputSpec* input);
    virtual void SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel);
    // Whether the submix return of that title is routed, and the label it gets.
    virtual bool RoutesSubMix(const std::string& title) const;
    virtual std::string SubMixLabel(const std::string& title) const;

private:
    bool mRouteStereoSeparately = false;
    std::shared_ptr<DeviceList> mDeviceCollection;
    std::shared_ptr<IApplication> mApplication;
};
