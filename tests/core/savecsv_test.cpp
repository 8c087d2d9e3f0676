// The save and its common file as CSV, compared as text.
#include "errors.h"
#include "fixture.h"
#include "savecsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

using test::Bytes;
using test::SaveBuilder;
using test::TempFolder;

// Splits on CRLF and records a failure unless the text ends exactly after a CRLF.
std::vector<std::string> linesOf(const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(csv.substr(start, end - start));
    }
    EXPECT_EQ(start, csv.size()) << "the last row ends its line";
    return lines;
}

// The level is set both in officer 0's record (byte 18) and at byte 1 so that the two copies
// agree; byte 20 is officer 0's weapon.
Bytes fixtureSave() {
    return SaveBuilder()
        .plainOfficer(0)
        .money(1234)
        .stage(12)
        .set(687, 3)
        .set(65, 10)
        .set(86, 50)
        .officerByte(0, 18, 45)
        .officerByte(0, 20, 19)
        .set(1, 45)
        .bytes();
}

// Bytes 0 and 2 hold 1 and byte 1 holds 0, which gives the different texts of the first three
// common rows; bytes 24 to 89 all hold 1.
Bytes fixtureCommon() {
    Bytes common(90, 1);
    common[1] = 0;
    return common;
}

// Expected rows are one header, 21 general rows (money, 17 items, units, meter, stage), 27 rows
// for each of 219 officers and 4 common rows, after the UTF-8 byte order mark.
TEST(SaveCsv, SaveAndCommonFileRowByRow) {
    TempFolder folder;
    const auto save = folder / "SV02D.E5S";
    test::WriteBytes(save, fixtureSave());
    test::WriteBytes(folder / "svcmn.e5s", fixtureCommon());
    const std::string csv = ExportSaveCsv(save);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = linesOf(csv.substr(3));
    ASSERT_EQ(lines.size(), 1u + 21u + 219u * 27u + 4u);
    // Money is quoted because its formatted value contains a comma.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "구분,장수,항목,값,위치",
                        "일반,,소지금,\"1,234\",50-52",
                        "일반,,회복의 콩,3,687",
                        "일반,,회복의 쌀,187,688",
                        "일반,,회복의 복숭아,188,689",
                    }));
    // Rows 18 to 25 run from the last item row to the first officer rows, which start at row 22.
    const std::vector<std::string> general(lines.begin() + 18, lines.begin() + 26);
    EXPECT_EQ(general, (std::vector<std::string>{
                           "일반,,경험의 열매,202,703",
                           "일반,,전투 출전 부대 수,10,65",
                           "일반,,사실/가상 모드,50,86",
                           "일반,,스테이지,12 (제 1 장 패왕 탄생),3",
                           "장수,조조,레벨,45,\"1, 5358\"",
                           "장수,조조,경험치,5,5359",
                           "장수,조조,HP,120,5354-5355",
                           "장수,조조,MP,20,5356",
                       }));
    // The offsets are record 0 at 5340 plus 17, 20 and 3 respectively.
    EXPECT_EQ(lines[22 + 20], "장수,조조,부대속성,경보병,5357");
    EXPECT_EQ(lines[22 + 21], "장수,조조,무기,구리보검,5360");
    EXPECT_EQ(lines[22 + 24], "장수,조조,생존/등용,생존/등용,5343");
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "공통 파일,,엔딩 모드 1 봄,봄,0",
                        "공통 파일,,엔딩 모드 2 봄,안 봄,1",
                        "공통 파일,,엔딩 모드 3 봄,봄,2",
                        "공통 파일,,보물도감,완성,24-89",
                    }));
}

// 0xFF in byte 50 makes 0x04FF = 1,279, and officer 7's attack byte is 5340 + 224 + 4 = 5568; no
// other row may change.
TEST(SaveCsv, TwoExportsDifferInTheLinesOfTheFieldsThatDiffer) {
    TempFolder folder;
    const auto first = folder / "SV00D.E5S";
    const auto second = folder / "SV01D.E5S";
    test::WriteBytes(first, fixtureSave());
    Bytes changed = fixtureSave();
    changed[50] = 0xFF;
    changed[5340 + 32 * 7 + 4] = 9;
    test::WriteBytes(second, changed);
    const std::vector<std::string> a = linesOf(ExportSaveCsv(first));
    const std::vector<std::string> b = linesOf(ExportSaveCsv(second));
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            differing.push_back(b[i]);
        }
    }
    EXPECT_EQ(differing, (std::vector<std::string>{"일반,,소지금,\"1,279\",50-52",
                                                   "장수,장합,공격력,9,5568"}));
}

// The four common rows are dropped and nothing fails.
TEST(SaveCsv, WithoutACommonFileOnlyTheSaveIsListed) {
    TempFolder folder;
    const auto save = folder / "SV00D.E5S";
    test::WriteBytes(save, fixtureSave());
    EXPECT_EQ(linesOf(ExportSaveCsv(save)).size(), 1u + 21u + 219u * 27u);
}

// Both a missing file and a folder must throw FileOpenError carrying the path and naming it in the
// message.
TEST(SaveCsv, AFileThatCannotBeReadIsNamed) {
    TempFolder folder;
    for (const auto& path : {folder / "missing.E5S", folder.path()}) {
        try {
            ExportSaveCsv(path);
            ADD_FAILURE() << "exported " << path;
        } catch (const FileOpenError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

// A quote is doubled and a cell containing a comma, quote or newline is quoted; two offsets print
// as a range, and officer -1 leaves the officer column empty.
TEST(SaveCsv, CellsWithSeparatorsOrQuotesAreQuoted) {
    const std::vector<DecodedField> fields = {
        {FieldGroup::General, -1, "a\"b", "1,2", {7}},
        {FieldGroup::Common, -1, "줄\n바꿈", "x", {0, 1}},
    };
    EXPECT_EQ(FieldsCsv(fields), "\xEF\xBB\xBF구분,장수,항목,값,위치\r\n"
                                 "일반,,\"a\"\"b\",\"1,2\",7\r\n"
                                 "공통 파일,,\"줄\n바꿈\",x,0-1\r\n");
}

} // namespace
} // namespace velk
