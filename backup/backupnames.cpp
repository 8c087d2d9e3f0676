/*
 * Derives backup and companion names by trimming whole UTF-8 characters off the end of a name and
 * appending fixed suffixes. FullBackupNames builds the main name from the slot number when
 * SlotNumberFromFileName finds one.
 */
#include "backupnames.h"

#include "fsutil.h"
#include "names.h"

namespace velk {

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// `text` without its last `count` characters (all of it when it has fewer).
std::string_view withoutLastCharacters(std::string_view text, int count) {
    std::size_t end = text.size();
    for (int cut = 0; cut < count && end > 0; ++cut) {
        // Steps back over continuation bytes to the lead byte, so each cut removes one character
        // of 1 to 4 bytes: cutting one from "a한" (4 bytes) leaves "a".
        do {
            --end;
        } while (end > 0 && isContinuationByte(text[end]));
    }
    return text.substr(0, end);
}

} // namespace

std::string ProposedBackupName(std::string_view savePath) {
    return std::string(withoutLastCharacters(savePath, 3)) + "VBK";
}

std::array<std::string, 2> CompanionNames(std::string_view mainFileName) {
    const std::string stem(withoutLastCharacters(mainFileName, 5));
    return {stem + "E.E5S", stem + "S.E5S"};
}

std::array<std::string, 3> FullBackupNames(std::string_view shownFileName) {
    if (const std::optional<int> slot = SlotNumberFromFileName(shownFileName)) {
        const std::string main = SlotFileName(*slot);
        const std::array<std::string, 2> companions = CompanionNames(main);
        return {main, companions[0], companions[1]};
    }
    // Without a slot number, the shown name is capitalised and the companions derive from that
    // capitalised form.
    const std::string main = UpperCaseName(shownFileName);
    const std::array<std::string, 2> companions = CompanionNames(main);
    return {main, companions[0], companions[1]};
}

} // namespace velk
