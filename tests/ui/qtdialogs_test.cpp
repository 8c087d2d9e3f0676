// The file dialog's filters made from the program's "description|pattern" strings.
#include "qtdialogs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace velk::test {

namespace {

// The patterns Qt's dialog takes from a filter: the words inside its last parentheses.
QStringList patternsOf(const QString& filter) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(filter);
    return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool matches(const QStringList& patterns, const QString& fileName) {
    for (const QString& pattern : patterns) {
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)
                .match(fileName)
                .hasMatch()) {
            return true;
        }
    }
    return false;
}

TEST(FileDialogFilters, KeepTheDescriptionsAndMatchNamesInAnyLetterCase) {
    const QStringList filters = ui::FileDialogFilters(
        QStringLiteral("보르담 세이브 파일 (SV0?D.E5S)|SV0?D.E5S|보르담 세이브 백업 (*.VBK)|*.VBK|"
                       "모든 파일 (*.*)|*.*"));
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("보르담 세이브 파일 (SV0?D.E5S) (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("보르담 세이브 백업 (*.VBK) (")));

    struct Case {
        int filter;
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {0, "SV03D.E5S", true},  {0, "sv03d.e5s", true},  {0, "Sv09D.e5S", true},
        {0, "SV03E.E5S", false}, {0, "SV13D.E5S", false}, {0, "SVCMN.E5S", false},
        {1, "BACKUP.VBK", true}, {1, "backup.vbk", true}, {1, "BACKUP.VBKX", false},
        {2, "README", true},     {2, "a.b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches(patternsOf(filters[c.filter]), QString::fromLatin1(c.name)), c.shown)
            << c.filter << " " << c.name;
    }
}

TEST(FileDialogFilters, SplitSeveralPatternsOfOneEntry) {
    const QStringList filters = ui::FileDialogFilters(QStringLiteral("문서|*.TXT;*.RTF"));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(matches(patternsOf(filters[0]), QStringLiteral("a.txt")));
    EXPECT_TRUE(matches(patternsOf(filters[0]), QStringLiteral("b.RTF")));
    EXPECT_FALSE(matches(patternsOf(filters[0]), QStringLiteral("c.doc")));
}

} // namespace

} // namespace velk::test
