#pragma once

// A project fixture on the program's own transports and model documents, with the compare results view, and
// no port number reaching a device of this machine unless the test maps it.

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Settings.h"
#include "project/views/FCompareDialog.h"
#include "support/PortMapping.h"
#include "support/TempFolders.h"

namespace mwtest {

class RealModelsProjectFixture : public ProjectFixture {
protected:
    bool RealTransports() const override { return true; }
    bool RealModels() const override { return true; }
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        RegisterModelDocumentClasses(*factory);
        factory->AddViewTemplate("FCompareDialog", "Compare Results", "CApplication", false);
        factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        MapComPortsNowhere();
    }
    void TearDown() override {
        for (FCompareDialog* window : CompareWindows()) platform::Unload(*window);
        ProjectFixture::TearDown();
    }

    // The project "Hall", active; with a file name, a transfer's end may save it where the test can read it.
    std::shared_ptr<CProject> CreateHall(bool withFileName) {
        auto project = Workspace()->CreateProject("Hall");
        if (withFileName) project->SetFileName((Folders().Root() / "Hall.mwp").string());
        Workspace()->SetActiveProject(project);
        return project;
    }

    static std::vector<FCompareDialog*> CompareWindows() {
        std::vector<FCompareDialog*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) out.push_back(dialog);
        return out;
    }
};

}  // namespace mwtest
