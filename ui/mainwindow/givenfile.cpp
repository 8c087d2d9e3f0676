/*
 * Turns a dropped link or a command-line argument into a file path that keeps the name's raw
 * bytes, and maps a decoded dialog name back to the folder entry it came from. Each function
 * returns a path or nothing, without throwing.
 */
#include "givenfile.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>
#include <system_error>

namespace velk::ui {

std::optional<std::filesystem::path> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    // Several links, or one that is not a local file, give nothing.
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    // The encoded form keeps every byte of the name, also those that are no UTF-8.
    const QByteArray name =
        QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
    return std::filesystem::path(name.toStdString());
}

std::optional<std::filesystem::path> FileFromArguments(const std::vector<std::string>& arguments,
                                                       const std::filesystem::path& workingFolder) {
    if (arguments.size() < 2 || arguments.at(1).empty()) {
        return std::nullopt;
    }
    // Relative arguments such as "../b.txt" from "/home/a" become "/home/b.txt"; an absolute
    // argument replaces the folder outright.
    return (workingFolder / arguments.at(1)).lexically_normal();
}

std::optional<std::filesystem::path> EntryShownAs(const std::filesystem::path& chosen) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as existing and is
    // returned as is.
    if (std::filesystem::exists(std::filesystem::symlink_status(chosen, error))) {
        return std::nullopt;
    }
    const QString shown = QString::fromStdString(chosen.filename().string());
    const std::filesystem::path folder = chosen.parent_path();
    // An unreadable folder sets `error` and yields no entries, so the result is nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const QString decoded = QString::fromStdString(name);
        // Matches only a name that decodes to the shown text but whose bytes do not survive the
        // round trip.
        if (decoded == shown && decoded.toStdString() != name) {
            return entry.path();
        }
    }
    return std::nullopt;
}

} // namespace velk::ui
