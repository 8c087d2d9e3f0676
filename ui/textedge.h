#pragma once
// The window's edge with the layers below it: they speak UTF-8 std::string, the window QString.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <filesystem>
#include <string>

namespace velk::ui {

inline QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
// The texts crossing here are mostly the digits of a number field: an ASCII text is its own
// UTF-8, taken over as it stands, with no buffer of its own on the way when it is short.
inline std::string toStd(const QString& s) {
    const QStringView view(s);
    if (std::ranges::any_of(view.utf16(), view.utf16() + view.size(),
                            [](char16_t c) { return c >= 0x80; })) {
        return s.toStdString();
    }
    return std::string(view.utf16(), view.utf16() + view.size());
}
// The program's own texts, written in the source as UTF-8.
inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString fromPath(const std::filesystem::path& path) {
    return fromStd(path.string());
}

} // namespace velk::ui
