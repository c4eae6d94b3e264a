#pragma once
// A picture box used as a container: the controls and forms placed in it are positioned inside its border,
// and Resize follows every change of its size, whether code or Qt made it. Without a border (the default
// here) ScaleWidth and ScaleHeight equal Width and Height.

#include <QFrame>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

namespace platform {

enum BorderStyleConstants : int { vbBSNone = 0, vbFixedSingle = 1 };

class PictureBox : public QFrame, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(double ScaleWidth READ ScaleWidth)
    Q_PROPERTY(double ScaleHeight READ ScaleHeight)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    int BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int style);
    double ScaleWidth() const;
    double ScaleHeight() const;
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);

    vb::Event<> Resize;

    QPoint ClientOrigin() const override { return contentsRect().topLeft(); }

protected:
    void PlacementChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int mBorderStyle = vbBSNone;
    OleColor mBackColor = vbButtonFace;
    bool mHasResized = false;
    double mResizedWidth = 0;
    double mResizedHeight = 0;
};

} // namespace platform
