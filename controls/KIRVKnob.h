#pragma once
// The rotary knob of the pages: a knob used as a display, an edit box that shows Value / Divisor with
// Precision decimals and takes typed values, and a caption. The user drags vertically on the control (200
// pixels span the range), steps with the arrow, page and Ctrl+Home/End keys, or types a number; with
// Logarithmic set, drags and page keys step through the third-octave table from 20 to 20000. Scroll is
// raised while a change is in progress, Change when it is complete; writing Value raises neither.

#include <array>
#include <string>

#include "controls/ControlSupport.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UserControl.h"

namespace platform {
class iKnobX;
class Label;
class PartEvents;
class TextBox;
}

class KIRVKnob : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(int EditWidth READ EditWidth WRITE SetEditWidth)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Logarithmic READ Logarithmic WRITE SetLogarithmic)
    Q_PROPERTY(double StepSize READ StepSize WRITE SetStepSize)
    Q_PROPERTY(double StepSizeLarge READ StepSizeLarge WRITE SetStepSizeLarge)
    Q_PROPERTY(double Divisor READ Divisor WRITE SetDivisor)
    Q_PROPERTY(bool Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(platform::OleColor HighlightColor READ HighlightColor WRITE SetHighlightColor)
    Q_PROPERTY(platform::OleColor BackColor READ BackColor WRITE SetBackColor)

public:
    static constexpr platform::OleColor kIndicatorColor = 0x00FF00;
    static constexpr platform::OleColor kFocusIndicatorColor = 0xC0FFC0;
    static const std::array<double, 31> kFrequencies;

    explicit KIRVKnob(QWidget* parent = nullptr);
    ~KIRVKnob() override;

    double Value() const { return mValue; }
    void SetValue(double value);
    double Min() const;
    void SetMin(double min);
    double Max() const;
    void SetMax(double max);
    std::string ToolTipText() const override { return mToolTip; }
    void SetToolTipText(const std::string& text) override;
    int EditWidth() const { return mEditWidth; }
    void SetEditWidth(int width);
    int Precision() const { return mPrecision; }
    void SetPrecision(int precision);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Logarithmic() const { return mLogarithmic; }
    void SetLogarithmic(bool on);
    double StepSize() const { return mStepSize; }
    void SetStepSize(double step);
    double StepSizeLarge() const { return mStepSizeLarge; }
    void SetStepSizeLarge(double step);
    double Divisor() const { return mDivisor; }
    void SetDivisor(double divisor);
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

    // The frequency-table steps: the first entry above x, the first entry below x (x when there is none).
    static double NextFrequencyAbove(double x);
    static double NextFrequencyBelow(double x);
    // 1 + the largest of 11 .. 1 that divides the rounded range (12 for an empty range).
    static int TickCountFor(double min, double max);

    platform::iKnobX* Knob() const { return mKnob; }
    platform::TextBox* Edit() const { return mEdit; }
    platform::Label* Label() const { return mLabel; }

protected:
    void UserControl_Resize() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ArrangeParts();
    double ValueWidth() const;
    bool mArranging = false;
    // The values' widths, measured once each: ValueWidth runs at every value a page binds.
    mutable platform::TextWidths mValueWidths;
    // The drag, in twips of the control.
    void DragStart(int button, double y, bool fromSurface);
    void DragMove(double y);
    void DragEnd(bool changePointer);
    // The keys of the control, the edit box and the knob; true for a key that was acted on.
    bool HandleKey(int keyCode, int shift);
    void Knob_OnPositionChange();
    void Edit_KeyDown(int& keyCode, int shift);
    void Edit_LostFocus();
    void CommitTypedValue();
    void ShowNumber(double number);
    void UpdateTicks();
    void ApplyBackground();
    double EffectiveDivisor();
    void SetIndicatorColor(platform::OleColor color);

    platform::iKnobX* mKnob;
    platform::TextBox* mEdit;
    platform::Label* mLabel;
    platform::PartEvents* mEditEvents;

    double mValue = 0;
    double mDivisor = 0;
    int mPrecision = 0;
    double mStepSize = 1;
    double mStepSizeLarge = 10;
    bool mLogarithmic = false;
    std::string mToolTip;
    int mEditWidth = 500;
    bool mEnabled = true;
    controls::Highlighting mHighlight;

    bool mArmed = false;
    bool mDragging = false;
    int mLastY = 0;
    double mRunningValue = 0;
    double mValuePerPixel = 0;
};
