// The reasons a failure gives, each as the user reads it, and the line that names the file.
#include "errors.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(FailureReasons, EachReasonReadsAsItsOwnText) {
    const std::pair<FileProblem, const char*> reasons[] = {
        {FileProblem::Unknown, "파일을 읽거나 쓰지 못했습니다"},
        {FileProblem::Missing, "파일이 없습니다"},
        {FileProblem::HeldByAnother, "다른 프로그램이 파일을 사용하고 있습니다"},
        {FileProblem::ReadOnly, "읽기 전용 파일입니다"},
        {FileProblem::NoSpace, "디스크에 남은 공간이 없습니다"},
        {FileProblem::NotRegular, "일반 파일이 아닙니다"},
        {FileProblem::NoPermission, "파일에 접근할 권한이 없습니다"},
        {FileProblem::Unreadable, "파일을 읽을 권한이 없습니다"},
        {FileProblem::TooLarge, "파일이 너무 큽니다"},
        {FileProblem::SizeLimit, "파일 크기 제한을 넘습니다"},
        {FileProblem::TooShort, "파일이 너무 짧아 모든 값을 저장할 수 없습니다"},
        {FileProblem::Changed, "에디터가 읽은 뒤에 파일이 바뀌었습니다"},
        {FileProblem::SymbolicLink, "다른 곳을 가리키는 링크입니다"},
        {FileProblem::Empty, "파일이 비어 있습니다"},
    };
    for (const auto& [problem, text] : reasons) {
        EXPECT_EQ(ProblemText(problem), text) << static_cast<int>(problem);
    }
}

TEST(FailureReasons, ErrorNumbersGiveTheReasonTheUserCanActOn) {
    const std::pair<int, FileProblem> cases[] = {
        {ENOENT, FileProblem::Missing},
        {ENOTDIR, FileProblem::Missing},
        {EWOULDBLOCK, FileProblem::HeldByAnother},
        {EBUSY, FileProblem::HeldByAnother},
        {EROFS, FileProblem::ReadOnly},
        {ENOSPC, FileProblem::NoSpace},
        {EDQUOT, FileProblem::NoSpace},
        {EISDIR, FileProblem::NotRegular},
        {ELOOP, FileProblem::NotRegular},
        {EACCES, FileProblem::NoPermission},
        {EFBIG, FileProblem::SizeLimit},
        {EIO, FileProblem::Unknown},
    };
    for (const auto& [error, problem] : cases) {
        EXPECT_EQ(ProblemOfErrno(error), problem) << error;
    }
}

TEST(FailureReasons, TheFirstLineNamesTheFileAndTheSecondSaysWhy) {
    EXPECT_STREQ(FileOpenError("/saves/SV00D.E5S", FileProblem::Missing).what(),
                 "Cannot open file /saves/SV00D.E5S\n\r파일이 없습니다");
    EXPECT_STREQ(FileWriteError("/saves/SV00D.E5S", FileProblem::NoSpace).what(),
                 "Cannot write file /saves/SV00D.E5S\n\r디스크에 남은 공간이 없습니다");
    EXPECT_STREQ(ConvertError("12a").what(), "'12a' is not a valid integer value");
}

} // namespace
} // namespace velk
