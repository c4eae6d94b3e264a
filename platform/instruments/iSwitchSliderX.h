#pragma once
// The multi-position selector switch: a lever on a vertical track with one labelled position per item of a
// comma list, position 0 at the top. A click or drag on the switch, or the arrow keys, move the lever; every
// change of the position, also a written one, raises OnPositionChange before the write returns.

#include <string>
#include <vector>

#include "platform/instruments/Instrument.h"
#include "platform/runtime/Event.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class iSwitchSliderX : public Instrument, public DrawsTexts {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(std::string PositionLabels READ PositionLabels WRITE SetPositionLabels)

public:
    explicit iSwitchSliderX(QWidget* parent = nullptr);

    int Position() const { return mPosition; }
    // Held within 0 .. PositionCount - 1.
    void SetPosition(int position);
    int PositionCount() const { return static_cast<int>(mLabels.size()); }
    // One label per position, separated by commas; also sets the number of positions.
    std::string PositionLabels() const;
    void SetPositionLabels(const std::string& labels);
    // The label of one position; "" beyond the positions.
    std::string PositionLabel(int position) const;

    int PointerWidth() const { return mPointerWidth; }
    void SetPointerWidth(int pixels);
    // Off: the switch stands at no position (its lever and highlight are not drawn) until a position is
    // placed again, also the one it stood at.
    bool ShowPointer() const { return mShowPointer; }
    void SetShowPointer(bool on);

    // The label of the current position, the other labels, the lever's stripe and the position marks.
    OleColor ActiveLabelColor() const { return mActiveLabelColor; }
    void SetActiveLabelColor(OleColor color);
    OleColor LabelColor() const { return mLabelColor; }
    void SetLabelColor(OleColor color);
    OleColor PointerColor() const { return mPointerColor; }
    void SetPointerColor(OleColor color);
    OleColor MarkColor() const { return mMarkColor; }
    void SetMarkColor(OleColor color);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void SetShowFocusRect(bool on);

    // The position whose band holds a point (pixels of the widget).
    int PositionAt(double y) const;

    vb::Event<> OnPositionChange;

    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void Paint(QPainter& p) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Place(int position);
    double Pitch() const;
    QFont LabelFont(int position, bool current) const;
    QRectF LabelBox(int position) const;

    std::vector<std::string> mLabels;
    int mPosition = 0;
    int mPointerWidth = 7;
    OleColor mActiveLabelColor = vbBlue;
    OleColor mLabelColor = vbButtonText;
    OleColor mPointerColor = vbBlack;
    OleColor mMarkColor = vbBlack;
    bool mShowFocusRect = true;
    bool mDragging = false;
    bool mShowPointer = true;
};

} // namespace platform
