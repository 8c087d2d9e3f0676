#include "commonfile.h"

#include "savelayout.h"

namespace velk {

CommonFlags ReadCommonFlags(const FileAccess& file) {
    CommonFlags flags;
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        flags.endings[i] = file.read(common::kEnding1 + i) == std::uint8_t{1};
    }
    flags.catalogueComplete = true;
    for (std::size_t i = 0; i < common::kCatalogueRead && flags.catalogueComplete; ++i) {
        // a short file's missing entries count as empty ones
        flags.catalogueComplete = file.read(common::kCatalogue + i).value_or(0) != 0;
    }
    return flags;
}

void WriteCommonFlags(FileAccess& file, const std::array<bool, 3>& endings,
                      CatalogueAction catalogue) {
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        file.write(common::kEnding1 + i, endings[i] ? 1 : 0);
    }
    if (catalogue == CatalogueAction::Keep) {
        return;
    }
    const std::uint8_t entry = catalogue == CatalogueAction::Complete ? 1 : 0;
    for (std::size_t i = 0; i < common::kCatalogueWritten; ++i) {
        file.write(common::kCatalogue + i, entry);
    }
}

} // namespace velk
