/*
 * Reads the ending flags and the catalogue state from the common file, and builds the byte writes
 * that store them back.
 */
#include "commonfile.h"

#include "savelayout.h"

namespace velk {

CommonFlags ReadCommonFlags(FileBytes file) {
    CommonFlags flags;
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        // Only a byte that is present and equal to 1 counts as seen, so a short file reads as not
        // seen.
        flags.endings[i] = file.read(common::kEnding1 + i) == std::uint8_t{1};
    }
    flags.catalogueComplete = true;
    // The loop stops at the first zero entry. The catalogue is complete only when every entry read
    // is nonzero.
    for (std::size_t i = 0; i < common::kCatalogueRead && flags.catalogueComplete; ++i) {
        // a short file's missing entries count as empty ones
        flags.catalogueComplete = file.read(common::kCatalogue + i).value_or(0) != 0;
    }
    return flags;
}

ByteWrites CommonFlagWrites(const std::array<bool, 3>& endings, CatalogueAction catalogue) {
    // The captions of the controls that show them.
    constexpr std::array<std::string_view, common::kEndingCount> kEndingNames = {
        "엔딩 모드 1 봄", "엔딩 모드 2 봄", "엔딩 모드 3 봄"};
    constexpr std::string_view kCatalogueName = "보물도감";
    ByteWrites writes;
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        writes.push_back(
            {common::kEnding1 + i, static_cast<std::uint8_t>(endings[i] ? 1 : 0), kEndingNames[i]});
    }
    // Keep writes only the ending bytes and leaves the catalogue bytes as they are.
    if (catalogue == CatalogueAction::Keep) {
        return writes;
    }
    const std::uint8_t entry = catalogue == CatalogueAction::Complete ? 1 : 0;
    for (std::size_t i = 0; i < common::kCatalogueWritten; ++i) {
        writes.push_back({common::kCatalogue + i, entry, kCatalogueName});
    }
    return writes;
}

} // namespace velk
