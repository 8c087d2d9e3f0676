#pragma once
// The names backups take, as plain text rules: the proposed copy of a save and the two
// companion files that belong to a slot's main file. Texts are UTF-8 and cut by characters.
#include <array>
#include <string>
#include <string_view>

namespace velk {

// The save's path with its last three characters replaced by "VBK": SV03D.E5S gives SV03D.VBK.
std::string ProposedBackupName(std::string_view savePath);

// The main file's name without its last five characters ("D.E5S"), followed by "E.E5S" and by
// "S.E5S": SV03D.E5S has SV03E.E5S and SV03S.E5S. A shorter name loses all of itself.
std::array<std::string, 2> CompanionNames(std::string_view mainFileName);

// The names a full backup gives its three copies, from the name the window shows: a slot's
// files "SV0" + d + "D.E5S", "E.E5S" and "S.E5S" for the fourth character d of the name when it
// is a digit, else the name and its companions in capitals. The message names the same files.
std::array<std::string, 3> FullBackupNames(std::string_view shownFileName);

} // namespace velk
