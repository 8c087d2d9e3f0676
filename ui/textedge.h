#pragma once
// The window's edge with the layers below it: they speak UTF-8 std::string, the window QString.
#include <QString>
#include <filesystem>
#include <string>

namespace velk::ui {

inline QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string toStd(const QString& s) {
    return s.toStdString();
}
// The program's own texts, written in the source as UTF-8.
inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString fromPath(const std::filesystem::path& path) {
    return fromStd(path.string());
}

} // namespace velk::ui
