#pragma once
// A row or column of lamps of which one is lit: a radio group. Captions sets the lamps and their texts, Values
// the value each position stands for. Clicking a lamp selects it and raises Change (also for the lamp that is
// already lit); Position, Caption and Value select from code without raising it.
//
// The lamps are laid out when the control is shown and whenever its size, captions, spacing or orientation
// change; the three change notifications of a layout are sent only when the layout changed something.

#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/UserControl.h"

class KIRVRadioButtons : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(std::string Captions READ Captions WRITE SetCaptions)
    Q_PROPERTY(std::string Values READ Values WRITE SetValues)
    Q_PROPERTY(QVariant Caption READ qtCaption WRITE qtSetCaption)
    Q_PROPERTY(QVariant Value READ qtValue WRITE qtSetValue)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(platform::OleColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(int Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)

public:
    explicit KIRVRadioButtons(QWidget* parent = nullptr);
    ~KIRVRadioButtons() override;

    const std::string& Captions() const { return mCaptionsText; }
    void SetCaptions(const std::string& captions);
    const std::string& Values() const { return mValuesText; }
    void SetValues(const std::string& values);
    // The caption at Position; an empty text when there is none.
    vb::Variant Caption() const;
    void SetCaption(const vb::Variant& caption);
    // The value at Position; an empty text when there is none.
    vb::Variant Value() const;
    void SetValue(const vb::Variant& value);
    int Count() const { return static_cast<int>(mCaptions.size()); }
    // Always refused: 387 in design mode, 382 in run mode.
    [[noreturn]] void SetCount(int count);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    platform::OleColor Color() const { return mColor; }
    void SetColor(platform::OleColor color);
    int Spacing() const { return mSpacing; }
    void SetSpacing(int spacing);
    // 0: a row, 1: a column.
    int Orientation() const { return mOrientation; }
    void SetOrientation(int orientation);
    int Position() const { return mPosition; }
    void SetPosition(int position);

    // Lays out the lamps (also run by the container's notifications).
    void ArrangeButtons();

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    // A lamp was clicked.
    vb::Event<> Change;

    // The lamps, lamp 0 first.
    int LampCount() const { return mLamps.Count(); }
    platform::iSwitchLedX* cmdButton(int index) const { return &mLamps(index); }

protected:
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_Hide() override;

private:
    void ApplyPosition(int position, bool notify = true);
    void cmdButton_OnChange(int index);
    void LoadLamp(int index);
    void UnloadLamp(int index);
    QVariant qtCaption() const { return ToQVariant(Caption()); }
    void qtSetCaption(const QVariant& v) { SetCaption(FromQVariant(v)); }
    QVariant qtValue() const { return ToQVariant(Value()); }
    void qtSetValue(const QVariant& v) { SetValue(FromQVariant(v)); }

    platform::ControlArray<platform::iSwitchLedX> mLamps{"cmdButton"};
    int mOrientation = 0;
    std::string mCaptionsText;
    std::vector<std::string> mCaptions;
    int mSpacing = 0;
    platform::OleColor mColor = 0;
    int mLastPosition = -1;
    std::string mValuesText;
    std::vector<std::string> mValues;
    int mPosition = 0;
    bool mEnabled = false;
    bool mShown = false;
};
