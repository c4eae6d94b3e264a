#pragma once
// Window and coordinate helpers of the global module. Windows are widgets here.

#include <cstdint>

class QWidget;

// Child widgets are always clipped by their parent; kept so that callers need no special case.
// A missing window raises 424.
void SetClipChildren(QWidget* window);
// A point in screen pixels to the window's client coordinates in twips, rounded. True and the point updated
// on success; False with the point unchanged when there is no window.
bool ScreenToClientTwips(QWidget* window, std::int32_t& x, std::int32_t& y);
// Takes the close entry away from the window's title bar. A missing window raises 424.
bool RemoveCloseMenu(QWidget* form);
// True keeps the window above every window that is not topmost itself, False makes it an ordinary window
// again; neither moves nor resizes it. 1 when the window was made topmost, else 0 (always 0 for False and for
// a missing window).
std::int32_t SetAlwaysOnTop(QWidget* window, bool on);
