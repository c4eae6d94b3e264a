#pragma once
// The twips accessors that forms and controls share: Left, Top, Width and Height, read from the derived
// class's Placement() and written through its SetPlacement(), which applies them to the widget.

#include "platform/ui/TwipsPlacement.h"

namespace platform {

template <typename Derived>
class TwipsGeometry {
public:
    double Left() const { return Self().Placement().Left; }
    double Top() const { return Self().Placement().Top; }
    double Width() const { return Self().Placement().Width; }
    double Height() const { return Self().Placement().Height; }
    void SetLeft(double left) { Change(&TwipsRectangle::Left, left); }
    void SetTop(double top) { Change(&TwipsRectangle::Top, top); }
    void SetWidth(double width) { Change(&TwipsRectangle::Width, width); }
    void SetHeight(double height) { Change(&TwipsRectangle::Height, height); }
    void Move(double left, double top) {
        TwipsRectangle t = Self().Placement();
        t.Left = left;
        t.Top = top;
        static_cast<Derived&>(*this).SetPlacement(t);
    }
    void Move(double left, double top, double width, double height) {
        static_cast<Derived&>(*this).SetPlacement({left, top, width, height});
    }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    void Change(double TwipsRectangle::*field, double value) {
        TwipsRectangle t = Self().Placement();
        t.*field = value;
        static_cast<Derived&>(*this).SetPlacement(t);
    }
};

} // namespace platform
