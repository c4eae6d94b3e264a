#pragma once
// The tabbed property page of a six-model device: a tab strip over a scroll area that holds one tab page at a
// time. The tabs come from the page's own copy of the tab table (DQ57xxTabs.h), today's table unless the
// page's maker hands in another: the page drops, when its window loads, the tabs its device lacks, and
// creates a tab's page by class name each time the tab is chosen (the page left is unloaded). Every switch
// asks the device for its DSP load; while the page exists the device reports its load by itself
// ("DSPLoadEnable").
//
// The System page jumps to other tabs by posting the messages 1025 to 1029 to this window; a message whose
// tab the page does not have changes nothing. Where the current page has no room in the basic user mode (its
// window is 0 by 0 twips), "Advanced..." shows through and switches to the advanced mode.

#include <memory>
#include <string>
#include <vector>

#include "framework/ISubViewContainer.h"
#include "framework/ISubclass.h"
#include "framework/ViewForm.h"
#include "pages/DQ57xxTabs.h"

namespace platform {
class CommandButton;
class FlatScrollBar;
class Label;
class PictureBox;
class TabStrip;
} // namespace platform

class IDQ57xx;

class FDQ57xxPropertyPage : public ViewForm, public ISubViewContainer, public ISubclass {
    Q_OBJECT

public:
    explicit FDQ57xxPropertyPage(QWidget* parent = nullptr);
    explicit FDQ57xxPropertyPage(std::vector<DQ57xxTab> tabs, QWidget* parent = nullptr);
    ~FDQ57xxPropertyPage() override;

    // IView
    void Show(const std::string& index) override;
    void Hide() override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Destroy() override;

    // ISubViewContainer: a new page of a built tab's class, null for any other name.
    ISubView* CreateView(const std::string& name) override;

    // ISubclass: the jump messages.
    std::int32_t WindowProc(QWidget* hwnd, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;

    // Selects the tab with that key, which switches to its page; false when the page has no such tab.
    bool SelectTabByKey(const std::string& key);

    platform::TabStrip* Tabs;
    platform::PictureBox* pbScrollContainer;
    platform::PictureBox* pbScrollWindow;
    platform::PictureBox* pbViewContainer;
    platform::FlatScrollBar* sbHorz;
    platform::FlatScrollBar* sbVert;
    platform::CommandButton* cmdAdvanced;
    platform::Label* lblAdvanced;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int shift);
    void Tabs_Click();
    void pbViewContainer_Resize();
    void cmdAdvanced_Click();
    IDQ57xx* Device() const;

    std::vector<DQ57xxTab> mTabs;
    bool mContainerCreated = false;
    bool mDestroying = false;
};
