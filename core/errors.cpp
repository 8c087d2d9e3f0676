/*
 * Maps a system error number to a FileProblem and each FileProblem to its Korean reason. The error
 * classes build what() from a first English line naming the file or the text, then that reason.
 * FileWriteError differs from FileOpenError only in its first line, and both keep the path and the
 * problem for the caller to ask.
 */
#include "errors.h"

#include <cerrno>

namespace velk {

namespace {

std::string withReason(std::string first, FileProblem problem) {
    // The two lines are joined by a newline and then a carriage return.
    return first + "\n\r" + ProblemText(problem);
}

} // namespace

FileProblem ProblemOfErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileProblem::Missing;
    // Would-block, busy and text-busy errors all count as the file being in use elsewhere.
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
        return FileProblem::HeldByAnother;
    case EROFS:
        return FileProblem::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return FileProblem::NoSpace;
    case EISDIR:
    case ENXIO:
    case ELOOP:
        return FileProblem::NotRegular;
    case EACCES:
    case EPERM:
        return FileProblem::NoPermission;
    case EFBIG:
        return FileProblem::SizeLimit;
    // Any other number, zero included, gives Unknown.
    default:
        return FileProblem::Unknown;
    }
}

std::string ProblemText(FileProblem problem) {
    switch (problem) {
    case FileProblem::Missing:
        return "파일이 없습니다";
    case FileProblem::HeldByAnother:
        return "다른 프로그램이 파일을 사용하고 있습니다";
    case FileProblem::ReadOnly:
        return "읽기 전용 파일입니다";
    case FileProblem::NoSpace:
        return "디스크에 남은 공간이 없습니다";
    case FileProblem::NotRegular:
        return "일반 파일이 아닙니다";
    case FileProblem::NoPermission:
        return "파일에 접근할 권한이 없습니다";
    case FileProblem::Unreadable:
        return "파일을 읽을 권한이 없습니다";
    case FileProblem::TooLarge:
        return "파일이 너무 큽니다";
    case FileProblem::SizeLimit:
        return "파일 크기 제한을 넘습니다";
    case FileProblem::TooShort:
        return "파일이 너무 짧아 모든 값을 저장할 수 없습니다";
    case FileProblem::Changed:
        return "에디터가 읽은 뒤에 파일이 바뀌었습니다";
    case FileProblem::SymbolicLink:
        return "다른 곳을 가리키는 링크입니다";
    case FileProblem::Empty:
        return "파일이 비어 있습니다";
    // Unknown breaks out to the general text below, as does any value outside the listed ones.
    case FileProblem::Unknown:
        break;
    }
    return "파일을 읽거나 쓰지 못했습니다";
}

FileOpenError::FileOpenError(const std::filesystem::path& path, FileProblem problem)
    : FileOpenError(path, "Cannot open file " + path.string(), problem) {}

FileOpenError::FileOpenError(const std::filesystem::path& path, const std::string& firstLine,
                             FileProblem problem)
    : std::runtime_error(withReason(firstLine, problem)), path_(path), problem_(problem) {}

FileWriteError::FileWriteError(const std::filesystem::path& path, FileProblem problem)
    : FileOpenError(path, "Cannot write file " + path.string(), problem) {}

// The text is quoted as given, blanks and sign included.
ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

} // namespace velk
