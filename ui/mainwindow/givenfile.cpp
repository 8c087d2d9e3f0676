#include "givenfile.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace velk::ui {

std::optional<QString> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    return urls.front().toLocalFile();
}

std::optional<QString> FileFromArguments(const QStringList& arguments,
                                         const QString& workingFolder) {
    if (arguments.size() < 2 || arguments.at(1).isEmpty()) {
        return std::nullopt;
    }
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(arguments.at(1)));
}

} // namespace velk::ui
