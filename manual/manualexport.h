#pragma once
// The exports of a shown section: plain text in code page 949, and rich text keeping each line's
// colour, size and weight.
#include "manualrender.h"

#include <span>
#include <string>

namespace velk {

// Every line followed by CR LF, without styles.
std::string ManualPlainText(std::span<const StyledLine> lines);

// An RTF document: one paragraph per line, the four styles from one colour table, sizes in half
// points, Korean text as Unicode escapes and the font as a Korean one, so that a word processor
// shows the text; "\", "{" and "}" stay characters of the text.
std::string ManualRichText(std::span<const StyledLine> lines);

} // namespace velk
