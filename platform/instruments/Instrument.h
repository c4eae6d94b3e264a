#pragma once
// The base of the stand-ins for the instrument and shape controls. Each is a control like the standard
// ones (placement in twips, own Enabled and Visible, Tag, Index, Validate), with a tool tip, a background
// colour, and suspended updating: while suspended it keeps showing what it showed when it was suspended.

#include <QPixmap>
#include <QWidget>
#include <string>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

class QPainter;

namespace platform {

class Instrument : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(platform::OleColor BackGroundColor READ BackGroundColor WRITE SetBackGroundColor)

public:
    explicit Instrument(QWidget* parent = nullptr);

    OleColor BackGroundColor() const { return mBackGroundColor; }
    void SetBackGroundColor(OleColor color);

    // Nested: updating resumes when every suspension is resumed.
    void SuspendUpdating();
    void ResumeUpdating();
    bool UpdatingSuspended() const { return mSuspended > 0; }
    int SuspendDepth() const { return mSuspended; }

protected:
    // Draws the current state; the base has filled the background.
    virtual void Paint(QPainter& p) = 0;
    // Called after the size changed.
    virtual void Resized() {}
    // Asks for a repaint unless updating is suspended.
    void Repaint();

    void PlacementChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    OleColor mBackGroundColor = vbButtonFace;
    int mSuspended = 0;
    QPixmap mFrozen;
    double mSizedWidth = -1;
    double mSizedHeight = -1;
};

} // namespace platform
