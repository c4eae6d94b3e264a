#pragma once
// A tabbed dialog control: a row of captioned tabs (on a TabStrip) with one container per tab. Controls are
// placed in a tab's container in twips relative to the control's own top left corner, as on a form, and
// show only while their tab is current. Tab is the current tab, numbered from 0. Click is raised with the
// tab that was current before, whenever the user or code makes another tab current. With ShowTabs False
// the tabs and their frame are not drawn: only code changes the tab.

#include <QWidget>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Control.h"
#include "platform/ui/ManualDrag.h"

namespace platform {

class TabStrip;

class SSTab : public QWidget, public Control, public DragTarget {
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

    bool ShowTabs() const;
    void SetShowTabs(bool shown);

    vb::Event<int> Click;
    // A manual drag (ManualDrag.h) over the control outside every control of its tabs that takes drops:
    // source, x, y (twips from the control's top left), state; and its drop.
    vb::Event<Control&, double, double, int> DragOver;
    vb::Event<Control&, double, double> DragDrop;

    QWidget& DragArea() override { return *this; }
    void RaiseDragOver(Control& source, double x, double y, int state) override { DragOver.Raise(source, x, y, state); }
    void RaiseDragDrop(Control& source, double x, double y) override { DragDrop.Raise(source, x, y); }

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
    Qt::FocusPolicy mBarFocusPolicy;
};

} // namespace platform
