#pragma once
// The manual as the editing box shows it: UTF-8 text whose line breaks are the document's CR LF.
// A lone CR or LF, a byte inside its line, shows as the control picture ␍ or ␊ so that it comes
// back as the same byte. And the box's forward search.
#include "manualdocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

std::string ManualEditText(const ManualDocument& document);
// The box's text back as a document; characters without a code page 949 form become "?".
ManualDocument ManualFromEditText(std::string_view utf8);

// The first occurrence of `needle` in `text` at or after `from`, with case significant; an empty
// needle, or none found before the end of the text, gives nothing.
std::optional<std::size_t> FindManualText(std::u16string_view text, std::u16string_view needle,
                                          std::size_t from);

} // namespace velk
