#pragma once
// The part of the layout check that looks at a top-level window from outside: where it sits against its
// owner, and, under a real X server with a window manager (tests/wm/run_with_wm.py), the frame the window
// manager put round it: its client area must be the size the window's code gave it, and its title must fit
// the room the title bar really leaves for it beside the window manager's icon and buttons. Offscreen there
// is no frame, and the title's room is estimated from the window manager the check runs under.

#include <QWidget>
#include <string>
#include <vector>

namespace mwtest {

// True under an X server whose window manager run_with_wm.py started (it names the title bars' face).
bool UnderWindowManager();

// Under the window manager: waits until the window manager has framed the window just shown, and until
// the window's own geometry has reached the X server (bounded; a window that no frame comes for within the
// limit is measured as it is). Offscreen it only lets Qt handle what is pending.
void WaitUntilFramed(QWidget& window);

// Under the window manager: the client area against the size the window's code gave it, and the title
// against the width of the title bar's label. Nothing offscreen.
std::vector<std::string> FrameProblems(QWidget& window, const std::string& name);

// A window that opens centred on its owner (Form::StartUpPosition) more than a few pixels from that centre,
// or from the screen's, when it has no visible owner, or from where the screen's edge moved it. Both modes.
std::vector<std::string> PlacementProblems(QWidget& window, const std::string& name);

// The room offscreen for a title of this window, in pixels: its width less the window manager's icon and
// buttons on the one side, and as much on the other (the title is centred in the bar).
int EstimatedTitleRoom(const QWidget& window);
// The width of a title in the title bars' face.
int TitleWidthNeeded(const QString& title);

// The folder of the pictures of one kind ("windows", "windows-wm") under build/screenshots/, made if need
// be: a run at another screen size or scale (MW_SCREENSHOTS_TAG, as CTest's wm entries set it) keeps its
// own, "windows-wm-1024x768".
QString ScreenshotFolder(const QString& kind);

// Under the window manager: the window as the screen shows it, with its frame, in
// build/screenshots/windows-wm/<name>.png.
void SaveFramedPicture(QWidget& window, const std::string& name);

} // namespace mwtest
