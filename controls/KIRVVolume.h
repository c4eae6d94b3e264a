#pragma once
// The vertical fader of the pages: a slider with a small edit box under it. Value is a whole number in the
// slider's units within Min and Max; dragging, typing and key steps raise Scroll while the value moves and
// Change when the change is finished. Writing Value raises neither.

#include <string>

#include "controls/ControlSupport.h"
#include "platform/runtime/Event.h"
#include "platform/ui/UserControl.h"

namespace platform {
class iSliderX;
class PartEvents;
class TextBox;
}

class KIRVVolume : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int TickMinorCount READ TickMinorCount WRITE SetTickMinorCount)
    Q_PROPERTY(int TickMajorCount READ TickMajorCount WRITE SetTickMajorCount)
    Q_PROPERTY(bool ShowTickLabels READ ShowTickLabels WRITE SetShowTickLabels)
    Q_PROPERTY(bool ShowTicksMajor READ ShowTicksMajor WRITE SetShowTicksMajor)
    Q_PROPERTY(bool ShowTicksMinor READ ShowTicksMinor WRITE SetShowTicksMinor)
    Q_PROPERTY(bool Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(platform::OleColor HighlightColor READ HighlightColor WRITE SetHighlightColor)
    Q_PROPERTY(platform::OleColor BackColor READ BackColor WRITE SetBackColor)

public:
    explicit KIRVVolume(QWidget* parent = nullptr);
    ~KIRVVolume() override;

    double Min() const;
    void SetMin(double min);
    double Max() const;
    void SetMax(double max);
    // Takes a number typed but not yet committed first.
    int Value();
    // A value outside the 16-bit range raises 6.
    void SetValue(int value);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    int TickMinorCount() const;
    void SetTickMinorCount(int count);
    int TickMajorCount() const;
    void SetTickMajorCount(int count);
    bool ShowTickLabels() const;
    void SetShowTickLabels(bool on);
    bool ShowTicksMajor() const;
    void SetShowTicksMajor(bool on);
    bool ShowTicksMinor() const;
    void SetShowTicksMinor(bool on);
    bool Highlight() const { return mHighlight.Highlight; }
    void SetHighlight(bool highlight);
    platform::OleColor HighlightColor() const { return mHighlight.HighlightColor; }
    void SetHighlightColor(platform::OleColor color);
    platform::OleColor BackColor() const { return mHighlight.BackColor; }
    void SetBackColor(platform::OleColor color);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    vb::Event<> Change;
    vb::Event<> Scroll;

    platform::iSliderX* Slider() const { return mSlider; }
    platform::TextBox* Edit() const { return mEdit; }

protected:
    void UserControl_Resize() override;

private:
    void Slider_OnPositionChange();
    void Edit_KeyDown(int& keyCode, int shift);
    void CommitEdit();
    void ShowValueInBox();
    void ShowInBox(int value);
    void ApplyBackground();

    platform::iSliderX* mSlider;
    platform::TextBox* mEdit;
    platform::PartEvents* mEditEvents;
    int mValue = 0;
    bool mEnabled = true;
    controls::Highlighting mHighlight;
};
