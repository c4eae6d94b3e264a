#pragma once
// Makes the workspace, project and device-chain documents creatable by class name. The templates that give
// them their display names, file extensions and views are registered with the rest of the program's
// templates.

class CDocViewFactory;

// "CWorkspace", "CProject" and "CDeviceChain".
void RegisterProjectDocumentClasses(CDocViewFactory& factory);

// The views of this folder by class name: "FCompareDialog" and "FSynchronizeStatus" (views of the
// application document).
void RegisterProjectViewClasses(CDocViewFactory& factory);
