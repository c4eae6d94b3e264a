#pragma once
// A caption drawn turned within its box: Angle 90 reads from bottom to top, 0 from left to right (other
// angles turn about the box's centre). It has no background of its own and lets the mouse through to what
// lies under it, so a column of them can stand over a grid's edge. Its ToolTipText still shows while the
// pointer rests on it: the container asks for the tip of the point, and the caption answers for its box
// where no other control lies over the container there.

#include <QWidget>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class RotatedText : public QWidget, public Control, public DrawsTexts {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)

public:
    explicit RotatedText(QWidget* parent = nullptr);

    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    double Angle() const { return mAngle; }
    void SetAngle(double degrees);
    std::string FontName() const;
    void SetFontName(const std::string& name);
    double FontSize() const;
    void SetFontSize(double points);

    // The caption's length along its baseline and its line height, in pixels, as drawn.
    int CaptionLength() const;
    int CaptionThickness() const;
    // The face the caption is drawn in: the control's own, or, for a caption longer than the control's side
    // along it ("Balcony Seats 10" over a zone column), a narrower and if need be smaller one that fits.
    QFont CaptionFont() const;

public:
    // The caption in its own direction: the area's width runs along the text.
    std::vector<DrawnText> DrawnTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string mCaption;
    double mAngle = 90;
};

} // namespace platform
