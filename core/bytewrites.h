#pragma once
// Bytes to store into a file, built whole before the first of them is written, so that a value
// that cannot be converted or does not fit leaves the file as it was.
#include "fileaccess.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velk {

struct ByteWrite {
    std::size_t offset;
    std::uint8_t value;
};
using ByteWrites = std::vector<ByteWrite>;

// Stores every byte; false when one of them lies past the file's end, which the file, keeping its
// length, does not take.
inline bool StoreWrites(FileAccess& file, const ByteWrites& writes) {
    bool all = true;
    for (const ByteWrite& w : writes) {
        all = all && w.offset < file.size();
        file.write(w.offset, w.value);
    }
    return all;
}

// A number that its bytes cannot hold: nothing is ever stored wrapped.
inline void RequireFits(long long number, long long capacity, const char* what) {
    if (number < 0 || number > capacity) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(number) +
                                " does not fit its bytes");
    }
}

} // namespace velk
