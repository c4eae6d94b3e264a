/*
 * Builds a tabbed page and carries its exchange with the document and the factory. Derived pages
 * supply Subject for the notifications and AddRow for the list. FillList hands each child to
 * AddRow, and OpenSelected goes back from the row's key to a document, so AddRow has to give every
 * row the key of its child.
 */
#include "project/views/DocumentPropertyPage.h"

#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IDocument.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SSTab.h"
#include "project/IgnoreErrors.h"

DocumentPropertyPage::DocumentPropertyPage(const char* className, const char* caption,
                                           const std::vector<std::string>& tabs, double designWidth,
                                           double designHeight, QWidget* parent)
    : ViewForm(parent), mClassName(className) {
    SetName(className);
    SetCaption(caption);
    SetKeyPreview(true);

    ssTabs = new platform::SSTab(this);
    ssTabs->SetName("ssTabs");
    // The count comes first, because the captions are then set by index, from 0.
    ssTabs->SetTabs(static_cast<int>(tabs.size()));
    for (std::size_t i = 0; i < tabs.size(); ++i) ssTabs->SetTabCaption(static_cast<int>(i), tabs[i]);
    ssTabs->Move(0, 0, designWidth - 60, designHeight - 60);
}

platform::Label* DocumentPropertyPage::PageLabel(QWidget* parent, const char* caption, double left,
                                                 double top, double width) {
    auto* label = new platform::Label(parent);
    label->SetCaption(caption);
    label->Move(left, top, width, 255);
    return label;
}

platform::CommandButton* DocumentPropertyPage::PageButton(QWidget* parent, const char* name,
                                                          const char* caption, double left, double top,
                                                          double width, double height, const char* tip) {
    auto* button = new platform::CommandButton(parent);
    button->SetName(name);
    button->SetCaption(caption);
    if (tip) button->SetToolTipText(tip);
    button->Move(left, top, width, height);
    return button;
}

std::string DocumentPropertyPage::TemplateDisplayName() const {
    auto viewTemplate = Template();
    return viewTemplate ? viewTemplate->DisplayName() : std::string();
}

// Nothing is sent while Subject gives no document; without a view template the value is an empty
// text.
void DocumentPropertyPage::NotifyDocument(const std::string& name) {
    if (auto document = Subject()) document->SendNotify(document, name, vb::Variant(TemplateDisplayName()));
}

void DocumentPropertyPage::Show(const std::string&) {
    platform::Form::Show(platform::vbModeless);
    raise();
    ssTabs->setFocus();
}

void DocumentPropertyPage::Destroy() {
    // Goes out before the base class takes the view down, because the message needs the page's
    // document and view template.
    NotifyDocument("ViewLostFocus");
    ViewForm::Destroy();
}

void DocumentPropertyPage::FillList(platform::ListView& list) {
    // Cleared before the document is looked at, so a page without one shows an empty list and not
    // its old rows.
    list.ListItems().Clear();
    if (auto document = Document())
        for (const auto& child : document->Children())
            IgnoreErrors(mClassName, "IView_Update()", [&] { AddRow(child); });
}

void DocumentPropertyPage::OpenSelected(const platform::ListView& list) {
    IgnoreErrors(mClassName, "cbOpen_Click()", [&] {
        auto row = list.SelectedItem();
        auto factory = DocViewFactory();
        if (!row || !factory) return;
        DocumentRef document;
        // The search covers all of the factory's documents, not just this page's children, and
        // runs to the end, so the last match counts.
        for (const auto& d : factory->Documents().Items())
            if (d && d->Key() == row->Key()) document = d;
        // A document without a template or default view opens nothing, and no message appears.
        if (!document || !document->Template() || !document->Template()->DefaultView()) return;
        factory->ShowView(document->Template()->DefaultView()->ClassName(), document, "");
    });
}
