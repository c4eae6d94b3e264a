#pragma once
// The LED level meter: a column of LEDs, one per threshold of LEDValues (lowest at the bottom), lit while
// the level is above its threshold, yellow from ColorChangeValue up and green below; a red clip LED on top
// that stays lit until 2,000 ms after the last level at or above ClipValue; a scale of three labels. It
// raises no events and takes no input. Freeze suspends its repainting.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Timer.h"
#include "platform/ui/UserControl.h"

namespace platform {
class iLedMatrixX;
class iLedRectangleX;
class Label;
}

class KIRVVUMeter : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(std::string LEDValues READ LEDValues WRITE SetLEDValues)
    Q_PROPERTY(double ClipValue READ ClipValue WRITE SetClipValue)
    Q_PROPERTY(double Min READ Min)
    Q_PROPERTY(double Max READ Max)
    Q_PROPERTY(double ColorChangeValue READ ColorChangeValue WRITE SetColorChangeValue)
    Q_PROPERTY(bool Freeze READ Freeze WRITE SetFreeze)

public:
    static constexpr platform::Milliseconds kClipHold = 2000;
    static constexpr platform::OleColor kLow = 0x00FF00;   // green
    static constexpr platform::OleColor kHigh = 0x00FFFF;  // yellow

    // A scale tick: a line drawn on the control's surface, in twips.
    struct ScaleLine {
        double X1, Y1, X2, Y2;
    };

    explicit KIRVVUMeter(QWidget* parent = nullptr);
    ~KIRVVUMeter() override;

    double Value() const { return mValue; }
    void SetValue(double value);
    const std::string& LEDValues() const { return mThresholdsText; }
    // A list whose first or last item is no number raises 13 when that number is taken.
    void SetLEDValues(const std::string& thresholds);
    double ClipValue() const { return mClipValue; }
    void SetClipValue(double clip);
    double Min() const { return mMinimum; }
    [[noreturn]] void SetMin(double);
    double Max() const { return mMaximum; }
    [[noreturn]] void SetMax(double);
    double ColorChangeValue() const { return mColorChangeValue; }
    void SetColorChangeValue(double value);
    bool Freeze() const { return mFrozen; }
    void SetFreeze(bool freeze);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    platform::iLedRectangleX* LEDClip() const { return mClip; }
    platform::iLedMatrixX* LEDMeter() const { return mMeter; }
    platform::Label* lblClip() const { return mLblClip; }
    platform::Label* lblMiddle() const { return mLblMiddle; }
    platform::Label* lblMin() const { return mLblMin; }
    const ScaleLine& lineMiddle() const { return mLineMiddle; }
    platform::Timer& Timer() { return *mTimer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateLeds();
    void UpdateColours();
    void Timer_Tick();
    int Row(int threshold) const;  // the matrix row of threshold i (1 = lowest)

    platform::iLedRectangleX* mClip;
    platform::iLedMatrixX* mMeter;
    platform::Label* mLblClip;
    platform::Label* mLblMiddle;
    platform::Label* mLblMin;
    ScaleLine mLineClip{300, 90, 390, 90};
    ScaleLine mLineMiddle{300, 690, 390, 690};
    ScaleLine mLineMin{300, 1350, 390, 1350};
    std::unique_ptr<platform::Timer> mTimer;

    double mValue = 0;
    std::string mThresholdsText;
    std::vector<std::string> mThresholds;
    std::vector<std::optional<double>> mThresholdNumbers;
    double mMinimum = 0;
    double mMaximum = 0;
    double mClipValue = 0;
    double mColorChangeValue = 0;
    bool mFrozen = false;
};
