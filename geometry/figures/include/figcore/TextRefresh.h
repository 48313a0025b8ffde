#pragma once
// What the number labels share: composed texts bounded to 255 bytes and cut at a whole CP936 character,
// and the one refresh of a dependent by its kind that parameter texts and labels run over their
// dependents (62 and 90 calSelfPoint, 79 reCalPoint, 57 the expression's own arrays; the counting arrays
// 92-94 register theirs).
#include <figcore/GShape.h>

#include <initializer_list>
#include <string>

namespace figcore {

inline constexpr int kComposedLimit = 255;

// printf into at most 255 bytes, cut at a whole character.
WB_EXPORT std::string composedText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The first `most` bytes of `text` (up to its end), without half a double-byte character.
WB_EXPORT std::string cutAtCharacter(const char* text, int most);

using DependentRefresh = void (*)(GShape* dependent);
WB_EXPORT void setDependentRefresh(int type, DependentRefresh refresh);
// Each dependent of `owner` in list order whose kind is one of `kinds` and has a refresh gets it.
WB_EXPORT void refreshDependents(GShape* owner, std::initializer_list<int> kinds);

inline constexpr std::initializer_list<int> kArrayKinds = {92, 94, 93};

}  // namespace figcore
