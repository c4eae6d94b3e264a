#pragma once
// A tab strip: a row of tabs over a framed client area on which the form places its own controls (they are
// siblings of the strip, placed at ClientLeft, ClientTop, ClientWidth and ClientHeight, which are in the
// coordinates of the strip's container). Tabs are numbered from 1 and may carry a unique key.
// Click is raised when the user selects another tab and every time code sets SelectedItem, even to the tab
// already selected, so that setting it always brings in that tab's page. Adding and removing tabs raises
// nothing.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

class QTabBar;

namespace platform {

class TabStrip : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(double ClientLeft READ ClientLeft)
    Q_PROPERTY(double ClientTop READ ClientTop)
    Q_PROPERTY(double ClientWidth READ ClientWidth)
    Q_PROPERTY(double ClientHeight READ ClientHeight)

public:
    class Tab {
    public:
        const std::string& Caption() const { return mCaption; }
        void SetCaption(const std::string& caption);
        const std::string& Key() const { return mKey; }
        const std::string& Tag() const { return mTag; }
        void SetTag(const std::string& tag) { mTag = tag; }
        int Index() const;  // from 1
        bool Selected() const;

    private:
        friend class TabStrip;
        explicit Tab(TabStrip& strip) : mStrip(strip) {}
        TabStrip& mStrip;
        std::string mCaption;
        std::string mKey;
        std::string mTag;
    };

    class TabCollection {
    public:
        // Inserts at index (from 1; 0 appends). A key already used raises 35602, an index beyond
        // Count + 1 raises 35600.
        Tab& Add(const std::string& key = {}, const std::string& caption = {}, int index = 0);
        int Count() const { return static_cast<int>(mStrip.mTabs.size()); }
        // A position outside 1 to Count raises 35600, an unknown key 35601.
        Tab& operator()(int index) const;
        Tab& operator()(const std::string& key) const;
        void Remove(int index);
        void Remove(const std::string& key);
        void Clear();

    private:
        friend class TabStrip;
        explicit TabCollection(TabStrip& strip) : mStrip(strip) {}
        TabStrip& mStrip;
    };

    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    TabCollection& Tabs() { return mCollection; }
    const TabCollection& Tabs() const { return mCollection; }
    // Null while the strip has no tabs.
    Tab* SelectedItem() const;
    void SetSelectedItem(Tab* tab);

    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;

    // The Qt tab bar (the widget that takes the focus).
    QTabBar& Bar() const { return *mBar; }

    vb::Event<> Click;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int PositionOf(const Tab& tab) const;
    int BarHeight() const;
    void RemoveAt(int position);

    QTabBar* mBar;
    std::vector<std::unique_ptr<Tab>> mTabs;
    TabCollection mCollection{*this};
    bool mUpdating = false;
};

} // namespace platform
