#pragma once
// The room a window's title needs in the title bar that the window manager draws round it: the title in the
// application's bold face, between the window's icon and its three buttons, centred (as much room kept free
// on the icon's side as the buttons take). Our faces are wider than the original platform's, and a window
// sized for its controls alone can leave too little of its bar for its title.

namespace platform {

class Form;

int CaptionPixelsNeeded(const Form& form);

// Widens a window whose title its bar would cut, just enough to show the title, and moves its controls
// over by half the width added, so that they keep their places against the window's middle. The window's
// left edge stays; the result is the width added, in twips.
double WidenToShowCaption(Form& form);

} // namespace platform
