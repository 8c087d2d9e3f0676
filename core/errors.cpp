#include "errors.h"

namespace velk {

FileOpenError::FileOpenError(const std::filesystem::path& path)
    : std::runtime_error("Cannot open file " + path.string()), path_(path) {}

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

} // namespace velk
