#include "names.h"

#include <stdexcept>

namespace velk {

std::string SlotFileName(int slotNumber) {
    if (slotNumber < 1 || slotNumber > kSlotCount) {
        throw std::out_of_range("slot number " + std::to_string(slotNumber));
    }
    return "SV0" + std::to_string(slotNumber - 1) + "D.E5S";
}

std::optional<int> SlotNumberFromFileName(std::string_view fileName) {
    constexpr std::size_t kDigitPosition = 3;
    if (fileName.size() <= kDigitPosition) {
        return std::nullopt;
    }
    const char digit = fileName[kDigitPosition];
    if (digit < '0' || digit > '9') {
        return std::nullopt;
    }
    return digit - '0' + 1;
}

std::string SlotText(int slotNumber) {
    return std::to_string(slotNumber) + "번 세이브 파일";
}

} // namespace velk
