#pragma once
// The multi-position selector switch. Captions labels the positions, Values gives the value each position
// stands for; every change of the position raises Change and then Scroll, whatever caused it.

#include <string>
#include <vector>

#include "controls/ControlSupport.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/UserControl.h"

namespace platform {
class iSwitchSliderX;
}

class KIRVSwitchSlider : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(std::string Captions READ Captions WRITE SetCaptions)
    Q_PROPERTY(std::string Values READ Values WRITE SetValues)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QVariant Value READ qtValue WRITE qtSetValue)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int PointerWidth READ PointerWidth WRITE SetPointerWidth)
    Q_PROPERTY(bool Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(platform::OleColor HighlightColor READ HighlightColor WRITE SetHighlightColor)
    Q_PROPERTY(platform::OleColor BackColor READ BackColor WRITE SetBackColor)

public:
    // Each position is this many twips high.
    static constexpr double kPositionHeight = 205;

    explicit KIRVSwitchSlider(QWidget* parent = nullptr);
    ~KIRVSwitchSlider() override;

    std::string Captions() const;
    void SetCaptions(const std::string& captions);
    const std::string& Values() const { return mValuesText; }
    void SetValues(const std::string& values);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The value of the current position; an empty text beyond the values list. A value that Values has
    // beyond the captions puts the switch at no position: Caption reads "" and Value that value.
    vb::Variant Value() const;
    void SetValue(const vb::Variant& value);
    int Count() const;
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    int Position() const;
    void SetPosition(int position);
    int PointerWidth() const { return mPointerWidth; }
    void SetPointerWidth(int width);
    bool Highlight() const { return mHighlight.Highlight; }
    void SetHighlight(bool highlight);
    platform::OleColor HighlightColor() const { return mHighlight.HighlightColor; }
    void SetHighlightColor(platform::OleColor color);
    platform::OleColor BackColor() const { return mHighlight.BackColor; }
    void SetBackColor(platform::OleColor color);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    vb::Event<> Scroll;
    vb::Event<> Change;

    platform::iSwitchSliderX* Slider() const { return mSlider; }

protected:
    void UserControl_Resize() override;

private:
    void Slider_OnPositionChange();
    void ApplyBackground();
    QVariant qtValue() const { return ToQVariant(Value()); }
    void qtSetValue(const QVariant& value) { SetValue(FromQVariant(value)); }

    platform::iSwitchSliderX* mSlider;
    std::string mValuesText;
    std::vector<std::string> mValues;
    int mLastPosition = 0;
    // The entry of Values beyond the captions that the switch shows as no position; -1 when at a position.
    int mUncaptioned = -1;
    int mPointerWidth = 0;
    bool mEnabled = false;
    controls::Highlighting mHighlight;
};
