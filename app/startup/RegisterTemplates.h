#pragma once
// The catalogue of the document tree: every document class the program has, the views of each (which one
// opens by default, which open inside the main window), the tree node's icon and popup menu, the file
// extension and filter, and whether a document's children go into files of their own. Registered once, right
// after the factory is made and before any document.
//
// The catalogue is a table: a class appears in it once it exists in the program, with the template rows it
// needs. A template may be registered for a class without creator when something relies on the template
// alone (the main window makes its document tree from the workspace's "CTreeView" template).

#include <functional>
#include <string>
#include <vector>

class CDocViewFactory;

struct DocumentTemplateRow {
    std::string ClassName;
    std::string DisplayName;
    std::string IconName;
    std::string MenuName;
    std::string FileNameExt;  // "txt" when empty
    std::string FileNameFilter;
    bool IncludeChildren = true;
    bool ShowInTree = false;
};

struct ViewTemplateRow {
    std::string DocumentClass;
    std::string ViewClass;
    std::string DisplayName;
    bool DefaultView = false;
    bool Exclusive = false;
    std::string Group;
};

// The rows in registration order: each document template is followed by its view templates.
const std::vector<DocumentTemplateRow>& DocumentTemplateRows();
const std::vector<ViewTemplateRow>& ViewTemplateRows();

// Registers the templates of the table and makes their classes creatable.
void RegisterTemplates(CDocViewFactory& factory);

// The parts of RegisterTemplates, for tests that put documents of their own under the workspace's classes:
// the templates alone, and the classes of the application, its main window and the communication tree.
void RegisterTemplateRows(CDocViewFactory& factory);
void RegisterApplicationClasses(CDocViewFactory& factory);
// The views of the device documents (the property page of the six-model line).
void RegisterDeviceViewClasses(CDocViewFactory& factory);
