#pragma once
// The window's edge with the layers below it: they speak UTF-8 std::string, the window QString.
#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>

namespace velk::ui {

inline QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
// The texts crossing here are mostly the digits of a number field: an ASCII text is its own
// UTF-8, made in place, with no buffer of its own on the way when it is short.
inline std::string toStd(const QString& s) {
    std::string ascii(static_cast<std::size_t>(s.size()), '\0');
    const QChar* in = s.constData();
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            return s.toStdString();
        }
        ascii[i] = static_cast<char>(c);
    }
    return ascii;
}
// The program's own texts, written in the source as UTF-8.
inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString fromPath(const std::filesystem::path& path) {
    return fromStd(path.string());
}

} // namespace velk::ui
