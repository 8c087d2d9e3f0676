#pragma once
// The manual as the editing box shows it: UTF-8 text whose line breaks are the document's CR LF.
// A lone CR or LF, a byte inside its line, shows as the control picture ␍ or ␊, and a byte that
// is no code page 949 character as its stand-in (see Cp949ToText), so that each comes back as
// the same byte. And the box's forward search.
#include "manualdocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

std::string ManualEditText(const ManualDocument& document);

// A character of the box that code page 949 cannot store, and its line (0 for the first).
struct UnstorableManualCharacter {
    char32_t character;
    std::size_t line;
};
struct ManualFromBox {
    ManualDocument document; // with "?" for each refused character: fit to show, not to store
    std::optional<UnstorableManualCharacter> refused; // the first of them
};
// The box's text back as a document: every byte the box got from a document comes back as it
// was.
ManualFromBox ManualFromEditText(std::string_view utf8);

// The first occurrence of `needle` in `text` at or after `from`, with case significant; an empty
// needle, or none found before the end of the text, gives nothing.
std::optional<std::size_t> FindManualText(std::u16string_view text, std::u16string_view needle,
                                          std::size_t from);

} // namespace velk
