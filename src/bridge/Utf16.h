// Java strings arrive as UTF-16; the game works in UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace bridge {

// False (out unspecified) for text the game must not take: an unpaired
// surrogate or a NUL character.
bool utf16ToUtf8(const char16_t* text, std::size_t length, std::string& out);

}  // namespace bridge
