#pragma once
// The tabbed property page of an older-model device (DQ310, DQ3612): a tab strip over a scroll area that
// holds one tab page at a time. Both models share this one class; each model's page only names its tabs
// (caption, tab page class) and the tab shown when no name is asked for comes first in its table.
//
// A tab's page is created by class name each time its tab is chosen (the page left is unloaded), so what a
// tab page keeps only in memory starts empty again. The page never talks to the device; it reads the names of
// its document and of the document's chain for its caption, and hands every notification to the page shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ISubViewContainer.h"
#include "framework/ViewForm.h"

namespace platform {
class FlatScrollBar;
class PictureBox;
class TabStrip;
} // namespace platform

class CViewTemplate;
class ISubView;

struct OlderModelTab {
    std::string Caption;
    std::string Tag; // the tab page's class name
    std::string IconName;
    // A new, not yet loaded tab page; empty while the model has no page of that class.
    std::function<ISubView*()> Create;
};

class FOlderModelPropertyPage : public ViewForm, public ISubViewContainer {
    Q_OBJECT

public:
    FOlderModelPropertyPage(std::vector<OlderModelTab> tabs, QWidget* parent = nullptr);
    ~FOlderModelPropertyPage() override;

    // IView
    void Show(const std::string& index) override;
    void Hide() override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Destroy() override;

    // ISubViewContainer: a new page of a tab's class, null for any other name.
    ISubView* CreateView(const std::string& name) override;

    const std::vector<OlderModelTab>& TabTable() const { return mTabTable; }

    platform::PictureBox* pbScrollContainer;
    platform::PictureBox* pbScrollWindow;
    platform::PictureBox* pbViewContainer;
    platform::FlatScrollBar* sbHorz;
    platform::FlatScrollBar* sbVert;
    platform::TabStrip* Tabs;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int shift);
    void Tabs_Click();
    void RefreshCaption();

    std::vector<OlderModelTab> mTabTable;
    bool mContainerCreated = false;
    bool mDestroying = false;
};

// The tabs of the two models, left to right; the first is the one shown when no name is asked for.
const std::vector<OlderModelTab>& DQ310Tabs();
const std::vector<OlderModelTab>& DQ3612Tabs();

// The index entries of the model's property-page template, one per tab in the table's order, the first the
// default; false for a class that is no older model.
bool AddOlderModelPropertyPages(CViewTemplate& viewTemplate, const std::string& documentClass);

class FDQ310PropertyPage2 : public FOlderModelPropertyPage {
    Q_OBJECT

public:
    explicit FDQ310PropertyPage2(QWidget* parent = nullptr);
};

class FDQ3612PropertyPage2 : public FOlderModelPropertyPage {
    Q_OBJECT

public:
    explicit FDQ3612PropertyPage2(QWidget* parent = nullptr);
};
