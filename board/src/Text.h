#pragma once
// The translator the engine hands a text's words to.
#include <functional>
#include <string>

#include "hubcore/TextLayout.h"

namespace hubcore {

// Shows text (code page 936) in the translator beside a rectangle of screen pixels.
using TranslatorFn = std::function<void(const std::string& text, const RECT& near)>;
TranslatorFn& Translator();

}  // namespace hubcore
