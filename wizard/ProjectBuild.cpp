/*
 * Sets up a new project with its device chain, makes devices in that chain, and removes the
 * project again when the build has to stop. Begin must succeed before CreateDevice is called, as
 * it sets the chain used there. Failures come back as a reason text, which Abandon shows to the
 * user after cleaning up.
 */
#include "wizard/ProjectBuild.h"

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IApplication.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"

namespace generation {

void ShowProjectNotCreated(const std::string& reason) {
    platform::MsgBox("The project could not be created.\r\n" + reason, platform::vbOKOnly | platform::vbCritical,
                     kCreationErrorTitle);
}

void ShowReportNotWritten(const std::string& fileName, const std::string& reason) {
    platform::MsgBox("The report could not be written to " + fileName + ".\r\n" + reason,
                     platform::vbOKOnly | platform::vbExclamation, kCreationErrorTitle);
}

std::string ReasonOf(const std::exception& error) {
    // A runtime error numbered 13 and described as "Type mismatch" reads "Error 13: Type
    // mismatch"; other exceptions give only their own text.
    if (const auto* vbError = dynamic_cast<const vb::VBError*>(&error))
        return "Error " + std::to_string(vbError->Number) + ": " + vbError->Description;
    return error.what();
}

bool ProjectBuild::Begin(const std::shared_ptr<IApplication>& application, const std::string& summary,
                         std::string& reason) {
    mApplication = application;
    if (!application->Workspace()) application->CreateWorkspace();
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(application->Workspace());
    if (!workspace) {
        reason = "There is no workspace to hold it.";
        return false;
    }
    mProject = workspace->CreateProject("");
    if (!mProject) {
        reason = "The workspace could not make a new project.";
        return false;
    }
    mProject->SetDeviceValue("Description", summary);
    mChain = mProject->CreateDeviceChain("Local", "Comm #1");
    // The project already exists at this point and stays in mProject, so Abandon can still destroy
    // it.
    if (!mChain) {
        reason = "The project could not make its device chain.";
        return false;
    }
    return true;
}

DocumentRef ProjectBuild::CreateDevice(const std::string& address, std::string& reason) {
    std::string given = address;
    std::string name;
    DocumentRef device = mChain->CreateDevice(given, name);
    // The cast of a null pointer is null, so a device that was not made and one lacking either
    // interface end in the same failure.
    if (!dynamic_cast<IDevice*>(device.get()) || !dynamic_cast<IDQ57xx*>(device.get())) {
        reason = "The device " + address + " could not be made as a device of the DQ57xx line.";
        return nullptr;
    }
    return device;
}

// Also works when Begin failed before making a project: there is nothing to destroy, and only the
// message appears. Without a workspace the project is told to destroy itself.
void ProjectBuild::Abandon(const std::string& reason) {
    if (mProject) {
        if (auto workspace = std::dynamic_pointer_cast<CWorkspace>(mApplication ? mApplication->Workspace() : nullptr))
            workspace->DestroyProject(mProject);
        else
            mProject->Destroy();
    }
    mProject.reset();
    mChain.reset();
    ShowProjectNotCreated(reason);
}

}  // namespace generation
