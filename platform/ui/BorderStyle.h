#pragma once
// The border styles of picture boxes and forms. A picture box takes none or a single line; a form takes
// all four (a sizable frame is the default of a form).

namespace platform {

enum BorderStyleConstants : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };

} // namespace platform
