#pragma once
// The frame of one generation run that both project generators share: the workspace (made when there is
// none), the new project with its description and its one offline chain "Comm #1" on "Local", the devices
// made in it, and what becomes of a run that cannot finish. A half-configured project must never stay in the
// tree, where the user might save and upload it: an abandoned run destroys the project it made (a workspace
// made for it stays) and tells the user why.

#include <memory>
#include <string>

#include "framework/IDocument.h"

class IApplication;
class CDeviceChain;
class CProject;

namespace generation {

// The boxes of the generators, shown through the prompts.
inline constexpr const char* kCreationErrorTitle = "Project Creation Error";
void ShowProjectNotCreated(const std::string& reason);
void ShowReportNotWritten(const std::string& fileName, const std::string& reason);
// What an error raised during generation says.
std::string ReasonOf(const std::exception& error);

class ProjectBuild {
public:
    // Workspace, project, description and chain; false with the reason when one could not be made, and the
    // caller then abandons the run.
    bool Begin(const std::shared_ptr<IApplication>& application, const std::string& summary, std::string& reason);
    // A new device document of the address under the chain; nothing with the reason when the document is no
    // device of the six-model line.
    DocumentRef CreateDevice(const std::string& address, std::string& reason);
    // Destroys the project of this run and shows why.
    void Abandon(const std::string& reason);

    const std::shared_ptr<CProject>& Project() const { return mProject; }
    const std::shared_ptr<CDeviceChain>& Chain() const { return mChain; }

private:
    std::shared_ptr<IApplication> mApplication;
    std::shared_ptr<CProject> mProject;
    std::shared_ptr<CDeviceChain> mChain;
};

}  // namespace generation
