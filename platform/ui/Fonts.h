#pragma once

class QFont;
class QWidget;

namespace platform {

// The one fixed-pitch font of the program, for texts that must line up character by character (the front
// panel's lines, the design summary). It is a family the font configuration resolves to a fixed-pitch face,
// checked on the face actually chosen: a style hint alone is not enough, since some platforms' "monospace"
// resolves to a proportional face. pointSize 0 keeps the toolkit's default size.
QFont FixedPitchFont(double pointSize = 0);

// Gives the widget the fixed-pitch font at the widget's own size.
void UseFixedPitchFont(QWidget& widget);

} // namespace platform
