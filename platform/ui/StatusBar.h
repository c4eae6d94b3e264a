#pragma once
// A status bar of text panels along the bottom of a form. Panels are reached by their position from 1 or by
// their key (case-insensitive); each has a Key, a Text and a ToolTipText, shown at once when set. The bar
// keeps its own height (Height in twips, for the form's layout); where it goes is the form's business: the
// form places it along its bottom edge with PlaceAtBottom. Panels share the width, the last one taking the rest.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

class QLabel;

namespace platform {

class StatusBar;

class Panel {
public:
    const std::string& Key() const { return mKey; }
    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    const std::string& ToolTipText() const { return mToolTipText; }
    void SetToolTipText(const std::string& text);
    int Index() const { return mIndex; }

private:
    friend class StatusBar;
    Panel(QLabel* label, std::string key, int index) : mLabel(label), mKey(std::move(key)), mIndex(index) {}
    QLabel* mLabel;
    std::string mKey;
    std::string mText;
    std::string mToolTipText;
    int mIndex;
};

class StatusBar : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES

public:
    static constexpr double kHeight = 315;

    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // Appends a panel; a key another panel has already raises 457.
    Panel& AddPanel(const std::string& key, const std::string& text = {}, const std::string& toolTipText = {});
    int PanelCount() const { return static_cast<int>(mPanels.size()); }
    // Position 1 .. PanelCount, else 9; an unknown key raises 5.
    Panel& Panels(int index);
    Panel& Panels(const std::string& key);

    // Left 0, full inside width, at the bottom of the parent's inside, of kHeight.
    void PlaceAtBottom(double parentScaleWidth, double parentScaleHeight);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangePanels();
    std::vector<std::unique_ptr<Panel>> mPanels;
};

} // namespace platform
