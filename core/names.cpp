/*
 * Maps slot numbers 1-10 to and from save file names and a display text.
 */
#include "names.h"

#include <stdexcept>

namespace velk {

std::string SlotFileName(int slotNumber) {
    if (slotNumber < 1 || slotNumber > kSlotCount) {
        throw std::out_of_range("slot number " + std::to_string(slotNumber));
    }
    // Slot 1 gives SV00D.E5S and slot 10 gives SV09D.E5S; anything outside 1-10 has already
    // thrown.
    return "SV0" + std::to_string(slotNumber - 1) + "D.E5S";
}

// The name is UTF-8: the fourth character is the fourth code point, whatever comes before it.
std::optional<int> SlotNumberFromFileName(std::string_view fileName) {
    constexpr int kDigitPosition = 3;
    int characters = 0;
    for (const char byte : fileName) {
        const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (continuation) {
            continue;
        }
        // Only bytes that start a code point are counted, so "SV03D.E5S" gives 4. A name of fewer
        // than four characters gives nothing.
        if (characters++ == kDigitPosition) {
            if (byte < '0' || byte > '9') {
                return std::nullopt;
            }
            return byte - '0' + 1;
        }
    }
    return std::nullopt;
}

std::string SlotText(int slotNumber) {
    return std::to_string(slotNumber) + "번 세이브 파일";
}

} // namespace velk
