#pragma once
// Text in code page 949, the game's and the manual's encoding, to and from UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// Code page 949 bytes to UTF-8. Every invalid or unassigned sequence becomes one U+FFFD and
// decoding goes on after it (an ASCII byte after a lead byte is decoded as itself); never throws.
std::string Cp949ToUtf8(std::string_view bytes);
// UTF-8 to code page 949; a character without a code page 949 form, or a bad UTF-8 sequence,
// becomes one '?'.
std::string Utf8ToCp949(std::string_view text);

// Text that keeps its bytes: a byte that is no part of a code page 949 character (FF, a lone
// lead byte, either byte of an unassigned pair such as C9 A1) stands in the text as the private
// use character U+F700 + byte, one per byte; no code page 949 character lies in that range.
inline constexpr char32_t kByteStandIns = 0xF700;
bool IsByteStandIn(char32_t c); // U+F780 to U+F7FF

// Code page 949 bytes to UTF-8 with stand-ins; TextToCp949 gives the same bytes back.
std::string Cp949ToText(std::string_view bytes);

// Code page 949 bytes to a file-system name: its characters in UTF-8, each byte that is no part
// of a character kept as it is, so that a folder named by such bytes is still found.
std::string Cp949ToFileName(std::string_view bytes);

// The first character of a text that code page 949 cannot store (U+FFFD for a bad UTF-8
// sequence), and where it starts in the UTF-8 text.
struct UnstorableCharacter {
    char32_t character;
    std::size_t offset;
};
struct Cp949Text {
    std::string bytes; // with '?' for each character refused: fit to show, never to store
    std::optional<UnstorableCharacter> refused; // the first of them
};
// UTF-8 with stand-ins to code page 949, each stand-in its own byte. A text with a character
// that code page 949 cannot store is refused: a caller that writes it stores nothing then.
Cp949Text TextToCp949(std::string_view text);

// UTF-8 read from outside: every bad sequence becomes one U+FFFD, as in Cp949ToUtf8.
std::string ValidUtf8(std::string_view text);

} // namespace velk
