#pragma once
// A digest of a file's content (SHA-256, in lower-case hex), so that a replacement cut short can
// tell later whether a file still holds what was read, already holds what was written, or holds
// something else, without keeping the contents themselves.
#include <cstdint>
#include <span>
#include <string>

namespace velk {

std::string ContentDigest(std::span<const std::uint8_t> bytes);

} // namespace velk
