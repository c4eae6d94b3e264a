#pragma once
// A dialog described as data, the way a library carries its dialogs as resources: a caption, a size and a
// font, and the controls with their identifiers, texts and places, all in dialog units (a quarter of the
// font's average character width across, an eighth of its height down).

#include <span>

#include "platform/shell/ComTypes.h"

namespace platform {

constexpr int IDC_STATIC = -1;  // a control nobody addresses

enum class DialogItemKind { Label, Edit };

// Edit box styles.
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD WS_BORDER = 0x00800000;

struct DialogItem {
    int Id;
    DialogItemKind Kind;
    const char* Text;  // Windows-1252
    int X, Y, Width, Height;
    DWORD Style;
};

struct DialogTemplate {
    int Id;
    const char* Caption;
    int Width, Height;
    const char* FontName;
    int FontPoints;
    std::span<const DialogItem> Items;
};

} // namespace platform
