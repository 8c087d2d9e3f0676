#include "errors.h"

namespace velk {

FileOpenError::FileOpenError(const std::filesystem::path& path)
    : std::runtime_error("Cannot open file " + path.string()), path_(path) {}

FileOpenError::FileOpenError(const std::filesystem::path& path, const std::string& message)
    : std::runtime_error(message), path_(path) {}

FileWriteError::FileWriteError(const std::filesystem::path& path)
    : FileOpenError(path, "Cannot write file " + path.string()) {}

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

} // namespace velk
