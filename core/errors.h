#pragma once
// The two errors the toolkit of the original program reported in its own boxes: a file that
// cannot be opened, and a text that is not a number. The window shows what() as it stands.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velk {

class FileOpenError : public std::runtime_error {
public:
    explicit FileOpenError(const std::filesystem::path& path);
    FileOpenError(const std::filesystem::path& path, const std::string& message);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that was opened but could not be written whole: the old content is still in place.
class FileWriteError : public FileOpenError {
public:
    explicit FileWriteError(const std::filesystem::path& path);
};

class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
};

} // namespace velk
