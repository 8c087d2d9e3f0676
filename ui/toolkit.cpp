#include "toolkit.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace velk::ui {

namespace {

// Not a folder on any Linux system, so nothing can be made beneath it.
const QString kNowhere = QStringLiteral("/dev/null");

} // namespace

bool LoadQtKorean(QCoreApplication& app) {
    // Korean whatever the locale says: the editor's own texts are Korean everywhere.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void KeepNoToolkitState() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, kNowhere);
    }
}

void PrepareToolkit(QCoreApplication& app) {
    KeepNoToolkitState();
    LoadQtKorean(app);
}

} // namespace velk::ui
