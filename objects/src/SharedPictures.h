#pragma once
// Pictures every object shares, kept for the life of the process: the three icons of the library
// (1004 shortcut, 1005 shortcut area, 1006 page jump) and the PNG pictures of the picture pack
// (30753 rotate handle, 30754 resize handle, the object-menu buttons …).
#include <cstdint>

namespace osui::gfx {
class Image;
}

namespace pagemodel {

inline constexpr int32_t kIconShortcut = 1004;
inline constexpr int32_t kIconShortcutArea = 1005;
inline constexpr int32_t kIconPageJump = 1006;
inline constexpr int32_t kPictureRotateHandle = 30753;
inline constexpr int32_t kPictureResizeHandle = 30754;

// Null for an id the library does not have.
osui::gfx::Image* SharedIcon(int32_t id);
// A picture of the picture pack by id; null while the pack is not available.
osui::gfx::Image* SharedPicture(int32_t id);

}  // namespace pagemodel
