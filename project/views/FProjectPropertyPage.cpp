#include "project/views/FProjectPropertyPage.h"

#include <cmath>

#include "controls/KIRVButton.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/ShortcutKeys.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"

namespace {

const char* const kProjectPageClass = "FProjectPropertyPage";

// Halves go to the even neighbour, as the pointer arithmetic of the original platform rounds.
int ProjectPageRoundPixels(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

FProjectPropertyPage::FProjectPropertyPage(QWidget* parent)
    : DocumentPropertyPage(kProjectPageClass, "Project", {"Properties", "Device Chains", "Report"}, kDesignWidth,
                           kDesignHeight, parent) {
    QWidget* properties = ssTabs->Container(0);
    PageLabel(properties, "Description", 240, 480, 2400);
    tbDescription = new platform::TextBox(properties, true);
    tbDescription->SetName("tbDescription");
    tbDescription->Move(240, 720, 4455, 2535);
    const double buttons = 720 + 2535 + 300;
    bnUpload = PageButton(properties, "bnUpload", "Send to Device", 240, buttons, 1455, 495,
                          "Click here to send the project settings to the device.");
    cbSave = PageButton(properties, "cbSave", "Save", 1800, buttons, 1215, 495, "Save the project file");
    cbSaveAs = PageButton(properties, "cbSaveAs", "Save As", 3120, buttons, 1215, 495,
                          "Save the project file with a new name");
    abOnline = new KIRVButton(properties);
    // Placed anew, the lamp takes its defaults first: without them it lights black.
    abOnline->InitProperties();
    abOnline->setObjectName("abOnline");
    abOnline->SetCaption("Online");
    abOnline->SetToolTipText("Take project online or offline");
    abOnline->Move(4440, buttons, 1095, 495);

    QWidget* chains = ssTabs->Container(1);
    PageLabel(chains, "Device Chains", 240, 480, 2400);
    lvDeviceChains = new platform::ListView(chains);
    lvDeviceChains->SetName("lvDeviceChains");
    lvDeviceChains->Move(240, 720, 4455, 3015);
    for (const char* column : {"Name", "Session", "Transport"}) lvDeviceChains->ColumnHeaders().Add(0, "", column, 2540);
    cbOpen = PageButton(chains, "cbOpen", "Open", 240 + 4455 - 1095, 720 + 3015 + 120, 1095, 375);

    QWidget* report = ssTabs->Container(2);
    PageLabel(report, "Company Name", 240, 480, 2400);
    tbCompanyName = new platform::TextBox(report);
    tbCompanyName->SetName("tbCompanyName");
    tbCompanyName->Move(240, 720, 4455, 285);
    PageLabel(report, "Contact Information", 240, 1200, 2400);
    const double tops[] = {1440, 1800, 2160, 2520};
    for (int i = 0; i < 4; ++i) {
        auto* box = new platform::TextBox(report);
        box->Move(240, tops[i], 4455, 285);
        tbContactInformation.Add(i, box);
        box->Change.Connect([this] { ValidateControls(); });
    }

    Move(Left(), Top(), kDesignWidth, kDesignHeight);

    Load.Connect([this] { SetChildStyle(); });
    Resize.Connect([this] { Layout(); });
    ssTabs->Click.Connect([this](int) { Layout(); });
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
    tbDescription->Change.Connect([this] { ValidateControls(); });
    // Ctrl+Enter would type a line feed: the description takes none.
    tbDescription->KeyDown.Connect([](int& keyCode, int shift) {
        if (keyCode == platform::vbKeyReturn && (shift & platform::vbCtrlMask)) keyCode = 0;
    });
    tbDescription->KeyPress.Connect([this](int& keyAscii) { tbDescription_KeyPress(keyAscii); });
    tbCompanyName->Change.Connect([this] { ValidateControls(); });
    bnUpload->Click.Connect([this] { bnUpload_Click(); });
    cbSave->Click.Connect([this] {
        if (auto project = Project()) project->Save();
    });
    cbSaveAs->Click.Connect([this] {
        if (auto project = Project()) project->SaveAs();
    });
    abOnline->Click.Connect([this] {
        // The lamp button takes no focus of its own; its value is stored all the same.
        bool cancel = false;
        abOnline->Validate.Raise(cancel);
        ValidateControls();
    });
    cbOpen->Click.Connect([this] { OpenSelected(*lvDeviceChains); });
    lvDeviceChains->DblClick.Connect([this] { OpenSelected(*lvDeviceChains); });
}

FProjectPropertyPage::~FProjectPropertyPage() = default;

std::shared_ptr<CProject> FProjectPropertyPage::Project() const { return std::dynamic_pointer_cast<CProject>(Document()); }

std::shared_ptr<IDocument> FProjectPropertyPage::Subject() const { return Project(); }

void FProjectPropertyPage::Create(const std::shared_ptr<IDocument>& document,
                                  const std::shared_ptr<CViewTemplate>& viewTemplate,
                                  const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    platform::Load(*this);
    ViewForm::Create(document, viewTemplate, factory, implementer);
    if (auto bindings = BindingCollection()) {
        const auto bind = [&](QObject* control, const char* property, const std::string& attribute) {
            IgnoreErrors(kProjectPageClass, "IView_Create()",
                         [&] { bindings->Add(control, property, attribute, "", "", "Value"); });
        };
        bind(tbDescription, "Text", "Description");
        bind(abOnline, "Value", "Online");
        bind(tbCompanyName, "Text", "CompanyName");
        for (int i = 0; i < 4; ++i) bind(&tbContactInformation(i), "Text", "ContactInfo" + std::to_string(i + 1));
        bind(bnUpload, "Enabled", "Offline");
    }
    NotifyDocument("ViewGotFocus");
    ValidateControls();
    Layout();
}

void FProjectPropertyPage::AddRow(const std::shared_ptr<IDocument>& child) {
    if (!child || lvDeviceChains->ListItems().Find(child->Key())) return;
    auto row = lvDeviceChains->ListItems().Add(0, child->Key(), child->InstanceName());
    auto chain = std::dynamic_pointer_cast<CDeviceChain>(child);
    if (!chain) return;
    row->SetSubItems(1, chain->Session());
    row->SetSubItems(2, chain->Transport());
    // A new chain announces itself before its maker gives it its session and transport: the row takes them
    // once the creation is over, and not again later.
    if (chain->Session().empty() && chain->Transport().empty()) {
        std::weak_ptr<CDeviceChain> weakChain = chain;
        platform::Guarded<FProjectPropertyPage> self(this);
        platform::Post([self, weakChain] {
            auto later = weakChain.lock();
            if (!self || !later) return;
            if (auto created = self->lvDeviceChains->ListItems().Find(later->Key())) {
                created->SetSubItems(1, later->Session());
                created->SetSubItems(2, later->Transport());
            }
        });
    }
}

void FProjectPropertyPage::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                  const vb::Variant& value) {
    IgnoreErrors(kProjectPageClass, "IView_Update()", [&] {
        auto project = Document();
        if (!project) return;
        if (source == project) {
            if (name == "Nothing") {
                SetCaption(project->InstanceName());
                FillList(*lvDeviceChains);
            } else if (name == "InstanceName") {
                SetCaption(project->InstanceName());
            } else if (name == "CreateChild") {
                AddRow(value.As<IDocument>());
            } else if (name == "DestroyChild") {
                if (auto child = value.As<IDocument>()) lvDeviceChains->ListItems().Remove(child->Key());
            } else if (name == "ShowUploadTip") {
                PointToUploadButton();
            }
            return;
        }
        if (source && source == project->Parent()) return;
        if (name == "InstanceName" && source) {
            for (const auto& child : project->Children()) {
                if (child != source) continue;
                if (auto row = lvDeviceChains->ListItems().Find(child->Key())) row->SetText(child->InstanceName());
                break;
            }
        }
    });
}

void FProjectPropertyPage::PointToUploadButton() {
    MoveMouse(static_cast<float>(bnUpload->Left() + bnUpload->Width() * 3 / 4),
              static_cast<float>(bnUpload->Top() + bnUpload->Height() / 2));
}

void FProjectPropertyPage::MoveMouse(float x, float y) {
    const int px = ProjectPageRoundPixels(x / platform::kTwipsPerPixel);
    const int py = ProjectPageRoundPixels(y / platform::kTwipsPerPixel);
    mLastPointer = QPoint(px, py);
    const QPoint screen = platform::MovePointer(*ssTabs, px, py);
    // The tooltip shows at that point also where the pointer cannot be moved by a program.
    platform::ShowToolTipAt(*bnUpload, screen, bnUpload->ToolTipText());
}

void FProjectPropertyPage::bnUpload_Click() {
    IgnoreErrors(kProjectPageClass, "bnUpload_Click()", [&] {
        SetValue("ShowSynchronizeDialog", vb::Variant(false));
        SetValue("SynchronizeDirection", vb::Variant("Upload"));
        SetValue("Online", vb::Variant(true));
    });
}

void FProjectPropertyPage::tbDescription_KeyPress(int& keyAscii) {
    if (keyAscii == 10) {
        keyAscii = 0;
    } else if (keyAscii == 13) {
        keyAscii = 0;
        const std::string text = tbDescription->Text();
        const int start = tbDescription->SelStart();
        const int length = tbDescription->SelLength();
        const std::string before = text.substr(0, static_cast<size_t>(std::min<int>(start, static_cast<int>(text.size()))));
        const size_t after = std::min<size_t>(text.size(), static_cast<size_t>(start + length));
        tbDescription->SetText(before + "\r\n" + text.substr(after));
        tbDescription->SetSelStart(start + 2);
    }
}

void FProjectPropertyPage::Layout() {
    const double w = std::max(0.0, std::round(Width() - 60));
    const double h = std::max(0.0, std::round(Height() - 60));
    ssTabs->Move(0, 0, w, h);
    if (ssTabs->Tab() != 0) return;
    const double width = w - 2 * tbDescription->Left();
    const double height = h - 3 * tbDescription->Top();
    tbDescription->SetWidth(width > 0 ? width : 0);
    tbDescription->SetHeight(height > 0 ? height : 0);
    const double top = tbDescription->Top() + tbDescription->Height() + 300;
    for (platform::Control* b : {static_cast<platform::Control*>(bnUpload), static_cast<platform::Control*>(cbSave),
                                 static_cast<platform::Control*>(cbSaveAs), static_cast<platform::Control*>(abOnline)})
        b->SetTop(top);
}
