#pragma once
// The application's style with three changes for the window's fixed layout: tabs with less
// padding, so that the three tabs end before the folder field beside them, drop-down lists that
// open as a list of limited height under the field in every style, and a flat tool bar, without
// the frame, margins and face of a docked one, so that all its buttons fit. It draws as the style
// the layout was measured for, whatever the desktop's style is.
#include "appstyle.h"

#include <QProxyStyle>

namespace velk::ui {

class CompactStyle : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle(NewMeasuredStyle()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        constexpr int kTabPadding = 10; // both ends of a tab together
        switch (metric) {
        case PM_TabBarTabHSpace:
            return kTabPadding;
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            break;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_ToolBar) {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }
};

} // namespace velk::ui
