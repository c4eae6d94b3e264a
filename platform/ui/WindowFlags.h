#pragma once
// What a window's frame offers and how it stacks, changed while the window may already show: a shown
// window stays shown (and in its place) across the change.

class QWidget;

namespace platform {

// The close button in the window's title bar (and the close entry of its window menu), shown or taken off.
void SetCloseButtonShown(QWidget& window, bool shown);
// The window kept above every other window, or stacked as usual.
void SetStaysOnTop(QWidget& window, bool on);

} // namespace platform
