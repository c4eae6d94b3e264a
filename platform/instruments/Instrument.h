#pragma once
// What every instrument offers its container: position and size in twips, its own enabled state (kept apart
// from the parent's, so a control can read back what it set), visibility, tool tip, background colour, and
// suspended updating: while suspended the instrument keeps showing what it showed when it was suspended.

#include <QPixmap>
#include <QWidget>
#include <string>

#include "platform/ui/Colors.h"

class QPainter;

namespace platform {

class Instrument : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(platform::OleColor BackGroundColor READ BackGroundColor WRITE SetBackGroundColor)

public:
    explicit Instrument(QWidget* parent = nullptr);

    double Left() const { return mLeft; }
    double Top() const { return mTop; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    void SetLeft(double left) { Move(left, mTop, mWidth, mHeight); }
    void SetTop(double top) { Move(mLeft, top, mWidth, mHeight); }
    void SetWidth(double width) { Move(mLeft, mTop, width, mHeight); }
    void SetHeight(double height) { Move(mLeft, mTop, mWidth, height); }
    // Negative sizes are taken as 0.
    void Move(double left, double top, double width, double height);

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    std::string ToolTipText() const;
    void SetToolTipText(const std::string& text);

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
    // Called after the size changed (twips already updated).
    virtual void Resized() {}
    // Asks for a repaint unless updating is suspended.
    void Repaint();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:

    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0;
    double mHeight = 0;
    bool mEnabled = true;
    bool mVisible = true;
    bool mApplyingGeometry = false;
    OleColor mBackGroundColor = vbButtonFace;
    int mSuspended = 0;
    QPixmap mFrozen;
};

} // namespace platform
