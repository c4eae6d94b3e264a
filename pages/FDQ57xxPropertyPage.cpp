#include "pages/FDQ57xxPropertyPage.h"

#include <algorithm>

#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/MSubclass.h"
#include "framework/ShortcutKeys.h"
#include "pages/DQ57xxTabs.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"

namespace {

struct PropertyPageJump {
    std::int32_t Message;
    const char* Key;
};
constexpr PropertyPageJump kPropertyPageJumps[] = {
    {WM_USER + 1, "Outputs"}, {WM_USER + 2, "Mic/Line Inputs"}, {WM_USER + 3, "Matrix Mixer"},
    {WM_USER + 4, "DQ Bus"},  {WM_USER + 5, "AutoMixer"},
};

} // namespace

FDQ57xxPropertyPage::FDQ57xxPropertyPage(QWidget* parent) : FDQ57xxPropertyPage(DQ57xxTabs(), parent) {}

FDQ57xxPropertyPage::FDQ57xxPropertyPage(std::vector<DQ57xxTab> tabs, QWidget* parent)
    : ViewForm(parent), mTabs(std::move(tabs)) {
    using namespace platform;
    Move(0, 0, 12000, 9000);
    Tabs = new TabStrip(this);
    Tabs->SetName("Tabs");
    pbScrollContainer = new PictureBox(this);
    pbScrollContainer->SetName("pbScrollContainer");
    pbScrollWindow = new PictureBox(pbScrollContainer);
    pbScrollWindow->SetName("pbScrollWindow");
    // The prompt lies beneath the view container, so that a page of any size covers it.
    lblAdvanced = new Label(pbScrollWindow);
    lblAdvanced->SetName("lblAdvanced");
    lblAdvanced->SetCaption("This page is available in advanced mode.");
    // As wide as its caption in our face, which is wider than designed.
    lblAdvanced->Move(60, 90, std::max(3015.0, lblAdvanced->CaptionWidth()), 255);
    lblAdvanced->SetVisible(false);
    cmdAdvanced = new CommandButton(pbScrollWindow);
    cmdAdvanced->SetName("cmdAdvanced");
    cmdAdvanced->SetCaption("Advanced...");
    cmdAdvanced->Move(795, 450, 1455, 495);
    cmdAdvanced->SetVisible(false);
    pbViewContainer = new PictureBox(pbScrollWindow);
    pbViewContainer->SetName("pbViewContainer");
    sbHorz = new FlatScrollBar(pbScrollContainer, cc2OrientationHorizontal);
    sbHorz->SetName("sbHorz");
    sbVert = new FlatScrollBar(pbScrollContainer, cc2OrientationVertical);
    sbVert->SetName("sbVert");
    sbHorz->Move(0, 0, 3000, 255);
    sbVert->Move(0, 0, 255, 3000);

    for (const DQ57xxTab& tab : mTabs) {
        if (!tab.Create) continue;
        Tabs->Tabs().Add(tab.Key, tab.Caption).SetTag(tab.ClassName);
    }

    SetKeyPreview(true);
    Load.Connect([this] { Form_Load(); });
    Unload.Connect([this](bool&) { Form_Unload(); });
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Tabs->KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Tabs->Click.Connect([this] { Tabs_Click(); });
    pbViewContainer->Resize.Connect([this] { pbViewContainer_Resize(); });
    cmdAdvanced->Click.Connect([this] { cmdAdvanced_Click(); });
}

FDQ57xxPropertyPage::~FDQ57xxPropertyPage() = default;

IDQ57xx* FDQ57xxPropertyPage::Device() const { return dynamic_cast<IDQ57xx*>(Document().get()); }

void FDQ57xxPropertyPage::Create(const std::shared_ptr<IDocument>& document,
                                 const std::shared_ptr<CViewTemplate>& viewTemplate,
                                 const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    ViewForm::Create(document, viewTemplate, factory, this);
    SetValue("DSPLoadEnable", vb::Variant(true));
}

void FDQ57xxPropertyPage::Destroy() {
    // The unload runs the form's own clean-up once; a second Destroy finds the view gone.
    if (mDestroying) return;
    mDestroying = true;
    SetValue("DSPLoadEnable", vb::Variant(false));
    ViewForm::Destroy();
    mDestroying = false;
}

void FDQ57xxPropertyPage::Form_Load() {
    if (IDQ57xx* device = Device()) {
        for (const DQ57xxTab& tab : mTabs) {
            if (!tab.Create || DQ57xxTabAvailable(tab, *device)) continue;
            Tabs->Tabs().Remove(tab.Key);
        }
    }
    SetChildStyle();
    std::shared_ptr<CDocViewFactory> factory;
    if (auto app = GetApplication()) factory = app->DocViewFactory();
    if (!factory) factory = DocViewFactory();
    ISubViewContainer::Create(pbScrollContainer, pbScrollWindow, pbViewContainer, sbHorz, sbVert, factory, this);
    mContainerCreated = true;
    for (const auto& jump : kPropertyPageJumps) AttachMessage(this, this, jump.Message);
    Form_Resize();
}

void FDQ57xxPropertyPage::Form_Unload() {
    for (const auto& jump : kPropertyPageJumps) DetachMessage(this, this, jump.Message);
    if (mContainerCreated) {
        mContainerCreated = false;
        ISubViewContainer::Destroy();
    }
}

void FDQ57xxPropertyPage::Show(const std::string& index) {
    ViewForm::Show(index);
    SelectTabOf(*Tabs, index);
}

void FDQ57xxPropertyPage::Hide() { ViewForm::Hide(); }

void FDQ57xxPropertyPage::Tabs_Click() {
    platform::TabStrip::Tab* tab = Tabs->SelectedItem();
    if (!tab) return;
    const std::string tag = tab->Tag();
    const std::string caption = tab->Caption();
    SwitchView(tag, caption);
    if (IDQ57xx* device = Device()) device->QueryAttribute("DSPLoad", false);
}

bool FDQ57xxPropertyPage::SelectTabByKey(const std::string& key) {
    for (int i = 1; i <= Tabs->Tabs().Count(); ++i) {
        platform::TabStrip::Tab& tab = Tabs->Tabs()(i);
        if (tab.Key() == key) {
            Tabs->SetSelectedItem(&tab);
            return true;
        }
    }
    return false;
}

ISubView* FDQ57xxPropertyPage::CreateView(const std::string& name) {
    for (const DQ57xxTab& tab : mTabs)
        if (tab.ClassName == name && tab.Create) return tab.Create();
    return nullptr;
}

void FDQ57xxPropertyPage::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                 const vb::Variant& value) {
    auto document = Document();
    if (document && source && (source == document || source == document->Parent())) {
        if (name == "InstanceName") {
            auto parent = document->Parent();
            SetCaption(document->InstanceName() + " (" + (parent ? parent->InstanceName() : std::string()) + ")");
        } else if (name == "ForceRefresh") {
            lblAdvanced->ZOrder(platform::vbBringToFront);
            lblAdvanced->Refresh();
        }
    }
    if (mContainerCreated) ISubViewContainer::Update(source, name, value);
}

std::int32_t FDQ57xxPropertyPage::WindowProc(QWidget*, std::int32_t msg, std::intptr_t, std::intptr_t) {
    for (const auto& jump : kPropertyPageJumps)
        if (jump.Message == msg) SelectTabByKey(jump.Key);
    SetMsgResponse(ResponseCallAfter);
    return 0;
}

void FDQ57xxPropertyPage::Form_Resize() {
    const double w = std::max(0.0, static_cast<double>(static_cast<long long>(Width() - 60)));
    const double h = std::max(0.0, static_cast<double>(static_cast<long long>(Height() - 60)));
    Tabs->Move(0, 0, w, h);
    pbScrollContainer->Move(Tabs->ClientLeft(), Tabs->ClientTop(), std::max(0.0, Tabs->ClientWidth()),
                            std::max(0.0, Tabs->ClientHeight()));
}

void FDQ57xxPropertyPage::Form_KeyDown(int& keyCode, int shift) {
    auto app = GetApplication();
    HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                      static_cast<std::int16_t>(shift));
}

void FDQ57xxPropertyPage::pbViewContainer_Resize() {
    const bool empty = pbViewContainer->Width() == 0 && pbViewContainer->Height() == 0;
    lblAdvanced->SetVisible(empty);
    cmdAdvanced->SetVisible(empty);
    if (empty) Refresh();
}

void FDQ57xxPropertyPage::cmdAdvanced_Click() {
    if (auto app = GetApplication()) app->SetUserMode(2);
}
