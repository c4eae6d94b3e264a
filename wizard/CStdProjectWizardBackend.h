#pragma once
// The project generator of a design without sound-reinforcement zones: a project under the workspace, its one
// offline chain and a configured device document per device of the design, with the standard room routing
// (microphones to the far ends and the microphone submix, program and far ends to outputs and amplifiers),
// macros, logic and power-on preset, and the bus outputs named after what they carry.
//
// A run that cannot finish destroys the project it made and says why; the caller shows nothing more.

#include <memory>
#include <string>

#include "wizard/IProjectWizardBackend.h"

class CInputSpec;

class CStdProjectWizardBackend : public IProjectWizardBackend {
public:
    std::shared_ptr<CProject> GenerateDevicesAndAttributes(const std::string& summary) override;
    void GenerateMacros(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices) override;

private:
    void FinishDevice(const DocumentRef& device, CDeviceSpec& spec) override;
    void FinishChain(generation::ProjectBuild& build) override;
    void SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel,
                             const CInputSpec* input) override;
    void SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const std::string& channel) override;
    bool RoutesSubMix(const std::string& title) const override;
    std::string SubMixLabel(const std::string& title) const override;
    // Each device mixes what the other devices put on the buses into the submix of the same bus, so that the
    // microphones and programs of one device reach the outputs of the others.
    void SetBusSubMixCrosspoints(const DocumentRef& device, CDeviceSpec& spec, const DeviceList& devices);
    static void SetBusOutputLabels(const DocumentRef& device);
};
