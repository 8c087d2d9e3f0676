#pragma once
// The common file "SVCMN.E5S": the three endings seen and the treasure catalogue.
#include "bytewrites.h"
#include "fileaccess.h"

#include <array>

namespace velk {

struct CommonFlags {
    std::array<bool, 3> endings{};  // CheckBox2-CheckBox4: byte == 1
    bool catalogueComplete = false; // none of bytes 24-73 is 0 (a missing byte counts as 0)
};

CommonFlags ReadCommonFlags(FileBytes file);

enum class CatalogueAction { Keep, Clear, Complete }; // RadioButton6 / RadioButton7

// The bytes WriteCommonFlags stores: the three ending bytes, then bytes 24-89 all 0 (Clear) or
// all 1 (Complete).
ByteWrites CommonFlagWrites(const std::array<bool, 3>& endings, CatalogueAction catalogue);

} // namespace velk
