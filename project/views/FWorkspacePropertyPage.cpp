#include "project/views/FWorkspacePropertyPage.h"

#include <cmath>

#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IDocument.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SSTab.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/IgnoreErrors.h"

namespace {
const char* const kWorkspacePageClass = "FWorkspacePropertyPage";
} // namespace

FWorkspacePropertyPage::FWorkspacePropertyPage(QWidget* parent) : ViewForm(parent) {
    SetName(kWorkspacePageClass);
    SetCaption("Workspace");
    SetKeyPreview(true);
    ssTabs = new platform::SSTab(this);
    ssTabs->SetName("ssTabs");
    ssTabs->SetTabs(1);
    ssTabs->SetTabCaption(0, "Properties");
    ssTabs->Move(0, 0, 4935, 3975);
    QWidget* page = ssTabs->Container(0);
    lvProjects = new platform::ListView(page);
    lvProjects->SetName("lvProjects");
    lvProjects->Move(240, 480, 4455, 2295);
    lvProjects->ColumnHeaders().Add(0, "", "Name", 2540);
    lvProjects->ColumnHeaders().Add(0, "", "Filename", 2540);
    const auto button = [page](const char* name, const char* caption, double left) {
        auto* b = new platform::CommandButton(page);
        b->SetName(name);
        b->SetCaption(caption);
        b->Move(left, 3000, 1215, 495);
        return b;
    };
    cbSave = button("cbSave", "Save", 480);
    Command1 = button("Command1", "Save As", 1800);
    cbOpen = button("cbOpen", "Open", 3120);
    Move(Left(), Top(), kDesignWidth, kDesignHeight);

    Load.Connect([this] { SetChildStyle(); });
    Resize.Connect([this] { Layout(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    cbOpen->Click.Connect([this] { Open(); });
    lvProjects->DblClick.Connect([this] { Open(); });
    cbSave->Click.Connect([this] {
        auto project = SelectedProject();
        auto factory = DocViewFactory();
        std::string fileName;
        if (project && factory) factory->SaveDocumentToFile(project, fileName);
    });
    Command1->Click.Connect([this] {
        auto project = SelectedProject();
        auto factory = DocViewFactory();
        std::string fileName;
        if (project && factory) factory->SaveAsDocumentToFile(project, fileName);
    });
}

FWorkspacePropertyPage::~FWorkspacePropertyPage() = default;

std::string FWorkspacePropertyPage::TemplateDisplayName() const {
    auto viewTemplate = Template();
    return viewTemplate ? viewTemplate->DisplayName() : std::string();
}

void FWorkspacePropertyPage::Create(const std::shared_ptr<IDocument>& document,
                                    const std::shared_ptr<CViewTemplate>& viewTemplate,
                                    const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    platform::Load(*this);
    ViewForm::Create(document, viewTemplate, factory, implementer);
    if (auto workspace = Document()) workspace->SendNotify(workspace, "ViewGotFocus", vb::Variant(TemplateDisplayName()));
    Layout();
}

void FWorkspacePropertyPage::Show(const std::string&) {
    platform::Form::Show(platform::vbModeless);
    raise();
}

void FWorkspacePropertyPage::Destroy() {
    if (auto workspace = Document())
        workspace->SendNotify(workspace, "ViewLostFocus", vb::Variant(TemplateDisplayName()));
    ViewForm::Destroy();
}

void FWorkspacePropertyPage::AddRow(const std::shared_ptr<IDocument>& child, bool bold) {
    if (!child) return;
    auto row = lvProjects->ListItems().Add(0, child->Key(), child->InstanceName());
    row->SetBold(bold);
    if (std::dynamic_pointer_cast<CProject>(child)) row->SetSubItems(1, child->FileName());
}

void FWorkspacePropertyPage::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                    const vb::Variant& value) {
    IgnoreErrors(kWorkspacePageClass, "IView_Update()", [&] {
        auto workspace = Document();
        if (!workspace) return;
        if (source == workspace) {
            if (name == "Nothing") {
                SetCaption(workspace->InstanceName());
                lvProjects->ListItems().Clear();
                auto* ws = dynamic_cast<CWorkspace*>(workspace.get());
                const auto active = ws ? ws->ActiveProject() : nullptr;
                for (const auto& child : workspace->Children())
                    IgnoreErrors(kWorkspacePageClass, "IView_Update()", [&] { AddRow(child, child == active); });
            } else if (name == "InstanceName") {
                SetCaption(workspace->InstanceName());
            } else if (name == "CreateChild") {
                AddRow(value.As<IDocument>(), false);
            } else if (name == "DestroyChild") {
                if (auto child = value.As<IDocument>()) lvProjects->ListItems().Remove(child->Key());
            }
            return;
        }
        if (name == "FileName" && source && source->Parent() == workspace) {
            if (auto row = lvProjects->ListItems().Find(source->Key())) row->SetSubItems(1, source->FileName());
        }
    });
}

std::shared_ptr<IDocument> FWorkspacePropertyPage::SelectedProject() const {
    auto row = lvProjects->SelectedItem();
    auto factory = DocViewFactory();
    if (!row || !factory) return nullptr;
    for (const auto& d : factory->Documents().Items())
        if (d && d->Key() == row->Key()) return d;
    return nullptr;
}

void FWorkspacePropertyPage::Open() {
    IgnoreErrors(kWorkspacePageClass, "cbOpen_Click()", [&] {
        auto document = SelectedProject();
        auto factory = DocViewFactory();
        if (!document || !factory || !document->Template() || !document->Template()->DefaultView()) return;
        factory->ShowView(document->Template()->DefaultView()->ClassName(), document, "");
    });
}

void FWorkspacePropertyPage::Layout() {
    ssTabs->Move(0, 0, std::max(0.0, std::round(Width() - 60)), std::max(0.0, std::round(Height() - 60)));
}
