#pragma once
// A picture box used as a container: the controls and forms placed in it are positioned inside its border,
// and Resize follows every change of its size, whether code or Qt made it. Without a border (the default
// here) ScaleWidth and ScaleHeight equal Width and Height.
//
// Placed directly on a form, a picture box can be aligned to an edge of the form's client area: it then
// spans that edge and keeps only its own height (top, bottom) or width (left, right), whatever code sets;
// the form lays its aligned boxes out whenever it or one of them changes size, in the order their Align
// was set, each taking its edge of what the ones before it left free (shown or hidden alike).

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <memory>

#include "platform/runtime/Event.h"
#include "platform/ui/BorderStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

namespace platform {

enum AlignConstants : int { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };

class Form;
class StdPicture;

class PictureBox : public QFrame, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(double ScaleWidth READ ScaleWidth)
    Q_PROPERTY(double ScaleHeight READ ScaleHeight)
    Q_PROPERTY(int Align READ Align WRITE SetAlign)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    int BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int style);
    double ScaleWidth() const;
    double ScaleHeight() const;
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);
    // AlignConstants; another value raises 380.
    int Align() const { return mAlign; }
    void SetAlign(int align);
    // The picture drawn at the top left of the inside; an empty pointer or an empty picture draws none.
    const std::shared_ptr<StdPicture>& Picture() const { return mPicture; }
    void SetPicture(std::shared_ptr<StdPicture> picture);
    // The colour the box shows at a point of its inside (twips from its top left): the picture's pixel there,
    // else the back colour; -1 outside the inside.
    std::int64_t Point(double x, double y) const;

    vb::Event<> Resize;
    // A left-button press and release both inside the box.
    vb::Event<> Click;

    QPoint ClientOrigin() const override { return contentsRect().topLeft(); }

protected:
    void PlacementChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend void ArrangeAlignedControls(Form& form);

    int mBorderStyle = vbBSNone;
    int mAlign = vbAlignNone;
    unsigned mAlignOrder = 0;
    OleColor mBackColor = vbButtonFace;
    std::shared_ptr<StdPicture> mPicture;
    mutable QImage mPictureImage;  // the picture's pixels, read once when a point is asked for
    bool mPressed = false;
    bool mHasResized = false;
    double mResizedWidth = 0;
    double mResizedHeight = 0;
};

// Lays out the aligned picture boxes of a form in its client area (the form does this itself on resizing).
void ArrangeAlignedControls(Form& form);

} // namespace platform
