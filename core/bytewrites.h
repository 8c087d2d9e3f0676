#pragma once
// Bytes to store into a file, built whole before the first of them is written, so that a value
// that cannot be converted or does not fit leaves the file as it was.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

struct ByteWrite {
    std::size_t offset;
    std::uint8_t value;
    std::string_view field; // the Korean name of the field the byte stores
};
using ByteWrites = std::vector<ByteWrite>;

// A number that its bytes cannot hold: nothing is ever stored wrapped.
inline void RequireFits(long long number, long long capacity, const char* what) {
    if (number < 0 || number > capacity) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(number) +
                                " does not fit its bytes");
    }
}

} // namespace velk
