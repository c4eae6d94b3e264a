#pragma once
// Where the routing pages put a crosspoint dialog: its right edge at the mouse pointer, centred on it
// vertically, then moved inside the screen's available area, so that a dialog opened near the screen's
// bottom or right edge keeps its OK button on the screen. One rule for every opener of the dialog.

namespace platform {
class Form;
}

void SetDialogLocation(platform::Form& dialog);
