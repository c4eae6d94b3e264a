/*
 * Fills a CDocViewFactory from two constant tables, then gives it the classes those tables name.
 * Text names alone tie the parts together: a view row belongs to the document row whose ClassName
 * equals its DocumentClass, and the class registrations use the same kind of names as keys.
 * RegisterTemplates runs the whole sequence on one factory: templates first, then classes, then
 * the commands. The tables are never changed after they are built, so what a run adds up to is
 * held by the factory.
 */
#include "app/startup/RegisterTemplates.h"

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/dialogs/FPreferences.h"
#include "comm/FDataConsole.h"
#include "comm/FPhonebook.h"
#include "comm/FRS232Preferences.h"
#include "comm/FRS232TransportProperties.h"
#include "comm/FTelnetConsole.h"
#include "comm/FTelnetPreferences.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "models/RegisterModelClasses.h"
#include "models/pages/OlderModelPropertyPage.h"
#include "models/views/FBusAutoMixerDialog.h"
#include "models/views/FDQ57xxBusAutoMixer.h"
#include "models/views/FDQ57xxQuiblet.h"
#include "pages/DQ57xxTabs.h"
#include "pages/FDQ57xxDXF.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "pages/routing/FMatrixDialog.h"
#include "project/RegisterProjectClasses.h"
#include "reports/RegisterReportClasses.h"
#include "wizard/views/ProjectWizardCommands.h"

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The values are positional and the last two are both bool, IncludeChildren before ShowInTree;
// swapping them still compiles. CDataComm, with true and false, includes its children but is not
// shown in the tree.
const std::vector<DocumentTemplateRow>& DocumentTemplateRows() {
    static const std::vector<DocumentTemplateRow> rows = {
        {"CApplication", "Application", "", "", "txt", "", false, false},
        {"CWorkspace", "Workspace", "Workspace", "mnuWorkspacePopup", "mww", "", false, false},
        {"CProject", "Project", "Project", "mnuProjectPopup", "mwp", "Project (*.mwp)|*.mwp|All Files|*.*", true, true},
        {"CDeviceChain", "DeviceChain", "DeviceChain", "mnuDeviceChainPopup", "txt", "", true, true},
        {"CDQ5790", "DQ5790", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ5746", "DQ5746", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ5705", "DQ5705", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ5713", "DQ5713", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ5712", "DQ5712", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ5746e", "DQ5746e", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ310", "DQ310", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ3612", "DQ3612", "Device", "mnuDevicePopup", "txt", "", true, true},
        {"CDQ57xxQuiblet", "BusIRRemote", "VirtualDevice", "", "txt", "", true, true},
        {"CDQ57xxBusAutoMixer", "BusAutoMixer", "VirtualDevice", "", "txt", "", true, true},
        {"CDataComm", "DataComm", "", "", "txt", "", true, false},
        {"CLocalSession", "LocalSession", "", "", "txt", "", true, false},
        {"CRemoteSession", "RemoteSession", "", "", "txt", "", true, false},
        {"CRS232Transport", "RS232Transport", "", "", "txt", "", true, false},
        {"CTelnetTransport", "TelnetTransport", "", "", "txt", "", true, false},
    };
    return rows;
}

// A row takes effect only if its DocumentClass also stands in the document table; a misspelt name
// is passed over without a message. One view class may serve several documents, with one row for
// each, as FMatrixDialog does. No document class here has more than one row marked as default:
// CWorkspace lists CTreeView first, but its default is FWorkspacePropertyPage.
const std::vector<ViewTemplateRow>& ViewTemplateRows() {
    static const std::vector<ViewTemplateRow> rows = {
        {"CApplication", "FMainFrame2", "Application", true, false, ""},
        {"CApplication", "FCompareDialog", "Application", false, false, ""},
        {"CApplication", "FSynchronizeStatus", "Application", false, false, ""},
        {"CApplication", "FPreferences", "Application", false, false, ""},
        {"CApplication", "FRS232Preferences", "Application", false, false, ""},
        {"CApplication", "FTelnetPreferences", "Application", false, false, ""},
        {"CApplication", "FPhonebook", "Phonebook", false, false, ""},
        {"CRS232Transport", "FUpdateMicrocodeStatus", "UpdateMicrocodeStatus", false, false, ""},
        {"CWorkspace", "CTreeView", "Workspace", false, false, ""},
        {"CWorkspace", "FWorkspacePropertyPage", "Workspace", true, true, "SDI"},
        {"CProject", "FProjectPropertyPage", "Project", true, true, "SDI"},
        {"CDeviceChain", "FDeviceChainPropertyPage", "DeviceChain", true, true, "SDI"},
        {"CDeviceChain", "FTelnetPreferences", "DeviceChain", false, false, ""},
        {"CRS232Transport", "FDataConsole", "DataConsole", true, false, ""},
        {"CTelnetTransport", "FTelnetConsole", "TelnetConsole", true, false, ""},
        {"CDQ5790", "FDQ57xxPropertyPage", "DQ5790", true, true, "SDI"},
        {"CDQ5746", "FDQ57xxPropertyPage", "DQ5746", true, true, "SDI"},
        {"CDQ5705", "FDQ57xxPropertyPage", "DQ5705", true, true, "SDI"},
        {"CDQ5713", "FDQ57xxPropertyPage", "DQ5713", true, true, "SDI"},
        {"CDQ5712", "FDQ57xxPropertyPage", "DQ5712", true, true, "SDI"},
        {"CDQ5746e", "FDQ57xxPropertyPage", "DQ5746e", true, true, "SDI"},
        {"CDQ310", "FDQ310PropertyPage2", "DQ310", true, true, "SDI"},
        {"CDQ3612", "FDQ3612PropertyPage2", "DQ3612", true, true, "SDI"},
        {"CDQ57xxQuiblet", "FDQ57xxQuiblet", "BusIRRemote", true, true, "SDI"},
        {"CDQ57xxBusAutoMixer", "FDQ57xxBusAutoMixer", "BusAutoMixer", true, true, "SDI"},
        {"CDQ57xxBusAutoMixer", "FBusAutoMixerDialog", "BusAutoMixer", false, false, "None"},
        {"CDQ5790", "FMatrixDialog", "DQ5790", false, false, ""},
        {"CDQ5746", "FMatrixDialog", "DQ5746", false, false, ""},
        {"CDQ5705", "FMatrixDialog", "DQ5705", false, false, ""},
        {"CDQ5713", "FMatrixDialog", "DQ5713", false, false, ""},
        {"CDQ5712", "FMatrixDialog", "DQ5712", false, false, ""},
        {"CDQ5746e", "FMatrixDialog", "DQ5746e", false, false, ""},
        {"CDQ5790", "FDQ57xxDXF", "DQ5790", false, false, ""},
        {"CDQ5746", "FDQ57xxDXF", "DQ5746", false, false, ""},
        {"CDQ5705", "FDQ57xxDXF", "DQ5705", false, false, ""},
        {"CDQ5713", "FDQ57xxDXF", "DQ5713", false, false, ""},
        {"CDQ5712", "FDQ57xxDXF", "DQ5712", false, false, ""},
        {"CDQ5746e", "FDQ57xxDXF", "DQ5746e", false, false, ""},
        {"CProject", "FProjectReport", "Project", false, false, "None"},
        {"CDeviceChain", "FDeviceChainReport", "DeviceChain", false, false, "None"},
        {"CDQ5790", "FDQ57xxReport", "DQ5790", false, false, "None"},
        {"CDQ5746", "FDQ57xxReport", "DQ5746", false, false, "None"},
        {"CDQ5705", "FDQ57xxReport", "DQ5705", false, false, "None"},
        {"CDQ5713", "FDQ57xxReport", "DQ5713", false, false, "None"},
        {"CDQ5712", "FDQ57xxReport", "DQ5712", false, false, "None"},
        {"CDQ5746e", "FDQ57xxReport", "DQ5746e", false, false, "None"},
        {"CDQ3612", "FDQ3612Report", "DQ3612", false, false, "None"},
        {"CDQ310", "FDQ310Report", "DQ310", false, false, "None"},
    };
    return rows;
}

// Walks the document rows and, for each, the full view table, so the view rows of one class need
// not stand together. A class without view rows, such as CLocalSession, gets just its document
// template.
void RegisterTemplateRows(CDocViewFactory& factory) {
    const auto& views = ViewTemplateRows();
    for (const DocumentTemplateRow& row : DocumentTemplateRows()) {
        // The display name goes first here and the class name second, the reverse of the row's
        // order; both are strings, so the compiler would not notice a swap.
        auto docTemplate = factory.AddDocumentTemplate(row.DisplayName, row.ClassName);
        docTemplate->SetIconName(row.IconName);
        docTemplate->SetMenuName(row.MenuName);
        // Every present row names its extension, so the fallback matters only for a row added with
        // an empty one.
        docTemplate->SetFileNameExt(row.FileNameExt.empty() ? "txt" : row.FileNameExt);
        docTemplate->SetFileNameFilter(row.FileNameFilter);
        docTemplate->SetIncludeChildren(row.IncludeChildren);
        docTemplate->SetShowInTree(row.ShowInTree);
        for (const ViewTemplateRow& view : views) {
            // The whole name must match, including case, so the views of CDQ5746e do not end up
            // under CDQ5746.
            if (view.DocumentClass != row.ClassName) continue;
            auto viewTemplate = factory.AddViewTemplate(view.ViewClass, view.DisplayName, view.DocumentClass, false);
            // Without a template there is nothing to set up; the remaining views of the document
            // are still added.
            if (!viewTemplate) continue;
            viewTemplate->SetDefaultView(view.DefaultView);
            // With an empty group, neither setter is called and the row's Exclusive value is
            // ignored. "None" is not empty: FBusAutoMixerDialog is explicitly set to not exclusive
            // and put in the group "None".
            if (!view.Group.empty()) {
                viewTemplate->SetExclusive(view.Exclusive);
                viewTemplate->SetGroup(view.Group);
            }
            // Has no value until DQ57xxModelOfClass supplies one, so it is read only after that
            // call has returned true. The view class is tested first, which keeps FMatrixDialog
            // and the other views of the same devices from getting property pages.
            DQ57xxModel model;
            if (view.ViewClass == "FDQ57xxPropertyPage" && DQ57xxModelOfClass(view.DocumentClass, model))
                AddDQ57xxPropertyPages(*viewTemplate, model);
            // These two views get their pages by the document's class name instead of a model
            // value: the CDQ310 row passes "CDQ310".
            if (view.ViewClass == "FDQ310PropertyPage2" || view.ViewClass == "FDQ3612PropertyPage2")
                AddOlderModelPropertyPages(*viewTemplate, view.DocumentClass);
        }
    }
}

// Each string is the key by which the class is known to the factory and has to equal the name used
// in the tables. The compiler checks the type but not the string, so renaming a class means
// changing both, and its rows as well.
void RegisterApplicationClasses(CDocViewFactory& factory) {
    factory.RegisterDocumentClass<CApplication>("CApplication");
    RegisterCommDocumentClasses(factory);
    factory.RegisterViewClass<FMainFrame2>("FMainFrame2");
    factory.RegisterViewClass<FPreferences>("FPreferences");
    factory.RegisterViewClass<FRS232Preferences>("FRS232Preferences");
    factory.RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    factory.RegisterViewClass<FDataConsole>("FDataConsole");
    factory.RegisterViewClass<FTelnetConsole>("FTelnetConsole");
    factory.RegisterViewClass<FPhonebook>("FPhonebook");
    factory.RegisterViewClass<FUpdateMicrocodeStatus>("FUpdateMicrocodeStatus");
    // No template lists it: it opens only where a caller asks for it by its class name.
    factory.RegisterViewClass<FRS232TransportProperties>("FRS232TransportProperties");
}

// A view class is registered once however many documents use it: FDQ57xxPropertyPage covers six
// device classes, which differ in the pages RegisterTemplateRows adds to each template. The device
// reports named in the view table are not among these.
void RegisterDeviceViewClasses(CDocViewFactory& factory) {
    factory.RegisterViewClass<FDQ57xxPropertyPage>("FDQ57xxPropertyPage");
    factory.RegisterViewClass<FMatrixDialog>("FMatrixDialog");
    factory.RegisterViewClass<FDQ57xxDXF>("FDQ57xxDXF");
    factory.RegisterViewClass<FDQ310PropertyPage2>("FDQ310PropertyPage2");
    factory.RegisterViewClass<FDQ3612PropertyPage2>("FDQ3612PropertyPage2");
    factory.RegisterViewClass<FDQ57xxBusAutoMixer>("FDQ57xxBusAutoMixer");
    factory.RegisterViewClass<FBusAutoMixerDialog>("FBusAutoMixerDialog");
    factory.RegisterViewClass<FDQ57xxQuiblet>("FDQ57xxQuiblet");
}

// Templates refer to classes by name only, which is why the rows can be added before the classes
// they name are registered. A new document or view needs both halves: its table row and a
// registration in one of the calls below.
void RegisterTemplates(CDocViewFactory& factory) {
    RegisterTemplateRows(factory);
    RegisterApplicationClasses(factory);
    RegisterProjectDocumentClasses(factory);
    RegisterProjectViewClasses(factory);
    RegisterModelDocumentClasses(factory);
    RegisterAccessoryDocumentClasses(factory);
    RegisterDeviceViewClasses(factory);
    reports::RegisterReportClasses(factory);
    // The main window's commands create and copy these documents, so they come once every class can be made.
    RegisterMainWindowCommands(factory);
    RegisterProjectWizardCommands(factory);
}
