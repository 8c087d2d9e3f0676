#include "appstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace velk::ui {

void UseMeasuredStyle(QApplication& app) {
    const QPalette desktop = QApplication::palette();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(desktop);
}

} // namespace velk::ui
