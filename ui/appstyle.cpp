#include "appstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace velk::ui {

QStyle* NewMeasuredStyle() {
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

void UseMeasuredStyle(QApplication& app) {
    // The desktop's style is made first: a dark style (Adwaita-Dark) brings its palette with it.
    QApplication::style();
    const QPalette desktop = QApplication::palette();
    app.setStyle(NewMeasuredStyle());
    QApplication::setPalette(desktop);
}

} // namespace velk::ui
