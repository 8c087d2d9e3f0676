#pragma once
// The two errors the toolkit of the original program reported in its own boxes: a file that
// cannot be opened, and a text that is not a number. The window shows what() as it stands: the
// first line names the file, the second says why in Korean.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velk {

// Why a file could not be read or written, as the user can act on it.
enum class FileProblem {
    Unknown,
    Missing,
    HeldByAnother, // the game or another program holds it
    ReadOnly,
    NoSpace,
    NotRegular, // a folder, a pipe, a device
    NoPermission,
    Unreadable,   // no permission to read it
    TooLarge,     // larger than the editor reads for its purpose
    SizeLimit,    // the system's file-size limit
    TooShort,     // the save cannot take every byte Apply writes
    Changed,      // changed on disk since the editor read it
    SymbolicLink, // a link to something elsewhere: never written through
    Empty,
};

// The problem an error number stands for.
FileProblem ProblemOfErrno(int error);
// The Korean second line of a failure message.
std::string ProblemText(FileProblem problem);

class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::filesystem::path& path, FileProblem problem);
    // `firstLine` says what failed on `path`; the reason follows on the second line.
    FileOpenError(const std::filesystem::path& path, const std::string& firstLine,
                  FileProblem problem);
    const std::filesystem::path& path() const { return path_; }
    FileProblem problem() const { return problem_; }

private:
    std::filesystem::path path_;
    FileProblem problem_;
};

// A file that was opened but could not be written whole: the old content is still in place.
class FileWriteError : public FileOpenError {
public:
    FileWriteError(const std::filesystem::path& path, FileProblem problem);
};

class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
};

} // namespace velk
