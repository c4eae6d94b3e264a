#pragma once
// A tabbed dialog control: a row of captioned tabs (on a TabStrip) with one container per tab. Controls are
// placed in a tab's container in twips relative to the control's own top left corner, as on a form, and
// show only while their tab is current. Tab is the current tab, numbered from 0. Click is raised with the
// tab that was current before, whenever the user or code makes another tab current.

#include <QWidget>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Control.h"

namespace platform {

class TabStrip;

class SSTab : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int Tab READ Tab WRITE SetTab)
    Q_PROPERTY(int Tabs READ Tabs WRITE SetTabs)

public:
    explicit SSTab(QWidget* parent = nullptr);
    ~SSTab() override;

    int Tab() const { return mCurrent; }
    // A tab outside 0 to Tabs - 1 raises 380.
    void SetTab(int tab);
    int Tabs() const { return static_cast<int>(mContainers.size()); }
    // Adds or removes tabs at the end; new tabs have empty captions.
    void SetTabs(int count);
    std::string TabCaption(int tab) const;
    void SetTabCaption(int tab, const std::string& caption);
    // The widget that holds the controls of that tab.
    QWidget* Container(int tab) const;
    // The strip under the tabs (its bar takes the focus and the clicks).
    platform::TabStrip& Strip() const { return *mStrip; }

    vb::Event<int> Click;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CheckTab(int tab) const;
    void ShowCurrent();
    void StripClicked();

    platform::TabStrip* mStrip;
    std::vector<QWidget*> mContainers;
    int mCurrent = 0;
    bool mSetting = false;
};

} // namespace platform
