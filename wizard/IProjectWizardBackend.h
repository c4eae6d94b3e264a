#pragma once
// What both project generators share: the three inputs of a run (the design's devices, the application that
// receives the new project and the stereo routing choice) and the per-device settings every generated device
// gets, whatever the routing: general settings, blank bus labels, one channel's input or output settings, the
// logic of a microphone channel and the power-on preset. Each generator derives from this class and brings its
// own GenerateDevicesAndAttributes and GenerateMacros; here they do nothing.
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

private:
    bool mRouteStereoSeparately = false;
    std::shared_ptr<DeviceList> mDeviceCollection;
    std::shared_ptr<IApplication> mApplication;
};
