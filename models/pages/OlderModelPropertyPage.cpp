/*
 * Builds a tab strip over a scrolling area from a table of tabs and makes each tab's page from
 * that same table. A click on a tab hands its tag to the container's SwitchView, and CreateView
 * turns a tag into a new page. Form_Load builds the container and Form_Unload takes it down, with
 * mContainerCreated telling the other methods whether it exists. The tables near the end also feed
 * the view template's index entries, so strip and template agree on tags and captions.
 */
#include "models/pages/OlderModelPropertyPage.h"

#include <algorithm>

#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/ShortcutKeys.h"
#include "models/pages/FDQ310Dialer.h"
#include "models/pages/FDQ310Options.h"
#include "models/pages/FDQ3612Options.h"
#include "models/pages/FDQ3612Presets.h"
#include "models/pages/FDQ3612Setup.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"

namespace {

constexpr const char* kOlderPagePopupMenu = "mnuDevicePropertyPagePopup";

} // namespace

FOlderModelPropertyPage::FOlderModelPropertyPage(std::vector<OlderModelTab> tabs, QWidget* parent)
    : ViewForm(parent), mTabTable(std::move(tabs)) {
    using namespace platform;
    Move(0, 0, 9000, 8400);
    // The boxes are nested: the outer one holds the window, which holds the box for the page. Both
    // scroll bars are children of the outer box, so moving the window inside it does not carry
    // them along.
    pbScrollContainer = new PictureBox(this);
    pbScrollContainer->SetName("pbScrollContainer");
    pbScrollWindow = new PictureBox(pbScrollContainer);
    pbScrollWindow->SetName("pbScrollWindow");
    pbViewContainer = new PictureBox(pbScrollWindow);
    pbViewContainer->SetName("pbViewContainer");
    sbHorz = new FlatScrollBar(pbScrollContainer, cc2OrientationHorizontal);
    sbHorz->SetName("sbHorz");
    sbVert = new FlatScrollBar(pbScrollContainer, cc2OrientationVertical);
    sbVert->SetName("sbVert");
    sbHorz->Move(0, 0, 3000, 255);
    sbVert->Move(0, 0, 255, 3000);
    Tabs = new TabStrip(this);
    Tabs->SetName("Tabs");
    // The strip was created last but lies beneath the scroll area, which covers its client area.
    Tabs->ZOrder(platform::vbSendToBack);

    // The class name serves as key and as tag; Tabs_Click reads the tag back and CreateView
    // compares it with the table, so all three must use the same string.
    for (const OlderModelTab& tab : mTabTable) Tabs->Tabs().Add(tab.Tag, tab.Caption).SetTag(tab.Tag);

    SetKeyPreview(true);
    Load.Connect([this] { Form_Load(); });
    Unload.Connect([this](bool&) { Form_Unload(); });
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Tabs->KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Tabs->Click.Connect([this] { Tabs_Click(); });
}

FOlderModelPropertyPage::~FOlderModelPropertyPage() = default;

// The caller's implementer is ignored and the form passes itself, so the base works with this
// object's own overrides.
void FOlderModelPropertyPage::Create(const std::shared_ptr<IDocument>& document,
                                     const std::shared_ptr<CViewTemplate>& viewTemplate,
                                     const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    ViewForm::Create(document, viewTemplate, factory, this);
}

void FOlderModelPropertyPage::Destroy() {
    // The unload runs the form's own clean-up once; a second Destroy finds the view gone.
    if (mDestroying) return;
    // Raised only while the base call runs: it stops a Destroy nested inside the unload, not one
    // made later.
    mDestroying = true;
    ViewForm::Destroy();
    mDestroying = false;
}

void FOlderModelPropertyPage::Form_Load() {
    SetChildStyle();
    std::shared_ptr<CDocViewFactory> factory;
    // The application's factory is preferred; the one this form was created with serves when there
    // is no application or it has none.
    if (auto app = GetApplication()) factory = app->DocViewFactory();
    if (!factory) factory = DocViewFactory();
    ISubViewContainer::Create(pbScrollContainer, pbScrollWindow, pbViewContainer, sbHorz, sbVert, factory, this);
    // Set only after the container is built, so that Update and Form_Unload never reach one that
    // does not exist yet.
    mContainerCreated = true;
    Form_Resize();
}

void FOlderModelPropertyPage::Form_Unload() {
    if (mContainerCreated) {
        // Cleared before the teardown, so a notification arriving during it is no longer passed on
        // and a second unload does nothing.
        mContainerCreated = false;
        ISubViewContainer::Destroy();
    }
}

void FOlderModelPropertyPage::Show(const std::string& index) {
    ViewForm::Show(index);
    raise();
    SelectTabOf(*Tabs, index);
}

void FOlderModelPropertyPage::Hide() { ViewForm::Hide(); }

void FOlderModelPropertyPage::Tabs_Click() {
    platform::TabStrip::Tab* tab = Tabs->SelectedItem();
    if (!tab) return;
    // The container keeps the page when it is the one shown already.
    SwitchView(tab->Tag(), tab->Caption());
}

// The match is on the tag, not the caption: "FDQ310Dialer" gives a new page, "Dialer" gives null.
// A row whose Create is empty is passed over, which also ends in null.
ISubView* FOlderModelPropertyPage::CreateView(const std::string& name) {
    for (const OlderModelTab& tab : mTabTable)
        if (tab.Tag == name && tab.Create) return tab.Create();
    return nullptr;
}

void FOlderModelPropertyPage::RefreshCaption() {
    auto document = Document();
    if (!document) return;
    auto parent = document->Parent();
    // A document without a parent still gets the brackets, left empty: "Name ()".
    SetCaption(document->InstanceName() + " (" + (parent ? parent->InstanceName() : std::string()) + ")");
}

void FOlderModelPropertyPage::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                     const vb::Variant& value) {
    auto document = Document();
    if (document && source) {
        // The caption is made of two names, so a rename of the document or of its parent refreshes
        // it. Since source is not null here, a missing parent can't match by accident.
        if (source == document && (name == "Nothing" || name == "InstanceName"))
            RefreshCaption();
        else if (source == document->Parent() && name == "InstanceName")
            RefreshCaption();
    }
    // The page gets every notification, including those that changed the caption and those without
    // a source.
    if (mContainerCreated) ISubViewContainer::Update(source, name, value);
}

void FOlderModelPropertyPage::Form_Resize() {
    // Fractions are cut off and negative sizes become 0: a width of 9000 gives 8940, a width of 40
    // gives 0 instead of -20.
    const double w = std::max(0.0, static_cast<double>(static_cast<long long>(Width() - 60)));
    const double h = std::max(0.0, static_cast<double>(static_cast<long long>(Height() - 60)));
    // The strip moves first because the scroll area takes its place from the strip's client area,
    // which depends on the new size.
    Tabs->Move(0, 0, w, h);
    pbScrollContainer->Move(Tabs->ClientLeft(), Tabs->ClientTop(), std::max(0.0, Tabs->ClientWidth()),
                            std::max(0.0, Tabs->ClientHeight()));
}

void FOlderModelPropertyPage::Form_KeyDown(int& keyCode, int shift) {
    auto app = GetApplication();
    HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                      static_cast<std::int16_t>(shift));
}

const std::vector<OlderModelTab>& DQ310Tabs() {
    // Built on the first call and kept until the program ends, so callers may hold references or
    // pointers to the table.
    static const std::vector<OlderModelTab> tabs = {
        {"Dialer", "FDQ310Dialer", "Telephone", [] { return static_cast<ISubView*>(new FDQ310Dialer()); }},
        {"Options", "FDQ310Options", "", [] { return static_cast<ISubView*>(new FDQ310Options()); }},
    };
    return tabs;
}

const std::vector<OlderModelTab>& DQ3612Tabs() {
    static const std::vector<OlderModelTab> tabs = {
        {"Options", "FDQ3612Options", "", [] { return static_cast<ISubView*>(new FDQ3612Options()); }},
        {"Presets", "FDQ3612Presets", "", [] { return static_cast<ISubView*>(new FDQ3612Presets()); }},
        {"Setup", "FDQ3612Setup", "", [] { return static_cast<ISubView*>(new FDQ3612Setup()); }},
    };
    return tabs;
}

bool AddOlderModelPropertyPages(CViewTemplate& viewTemplate, const std::string& documentClass) {
    const std::vector<OlderModelTab>* tabs = nullptr;
    if (documentClass == "CDQ310") tabs = &DQ310Tabs();
    else if (documentClass == "CDQ3612") tabs = &DQ3612Tabs();
    if (!tabs) return false;
    bool first = true;
    for (const OlderModelTab& tab : *tabs) {
        auto index = viewTemplate.AddIndex(tab.Tag, tab.Caption);
        // A tab whose entry could not be added is skipped without using up `first`, so the default
        // goes to the first entry that was really added. The result is still true, as it only
        // tells whether the class is known.
        if (!index) continue;
        index->SetMenuName(kOlderPagePopupMenu);
        if (!tab.IconName.empty()) index->SetIconName(tab.IconName);
        index->SetDefaultIndex(first);
        first = false;
    }
    return true;
}

FDQ310PropertyPage2::FDQ310PropertyPage2(QWidget* parent) : FOlderModelPropertyPage(DQ310Tabs(), parent) {}

// The base constructor has already sized the form to 9000 by 8400; the Move here replaces that
// size.
FDQ3612PropertyPage2::FDQ3612PropertyPage2(QWidget* parent) : FOlderModelPropertyPage(DQ3612Tabs(), parent) {
    // Room for the eight input strips and the frames under them without scrolling.
    Move(0, 0, 10200, 9480);
}
