#pragma once
// The application's style with two changes for the window's fixed layout: tabs with less padding,
// so that the three tabs end before the folder field beside them, and drop-down lists that open
// as a list of limited height under the field in every style. It draws as the style the layout
// was measured for, whatever the desktop's style is.
#include "appstyle.h"

#include <QProxyStyle>

namespace velk::ui {

class CompactStyle : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle(NewMeasuredStyle()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        constexpr int kTabPadding = 10; // both ends of a tab together
        if (metric == PM_TabBarTabHSpace) {
            return kTabPadding;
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
};

} // namespace velk::ui
