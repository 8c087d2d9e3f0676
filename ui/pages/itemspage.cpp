#include "itemspage.h"

#include "barimage.h"
#include "layout_names.h"
#include "meter.h"
#include "numberfields.h"
#include "textcolour.h"
#include "textedge.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace velk::ui {

namespace {

constexpr int kMoneyEdit = 1;
constexpr int kFirstItemEdit = 2;
constexpr int kUnitsAllowedEdit = 32;
constexpr std::array<int, 19> kEdits = {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                        11, 12, 13, 14, 15, 16, 17, 18, 32};
constexpr int kMeterLeftEdge = 28; // the left bar's place inside its group box

QColor meterLabelColour(MeterLabelColour colour) {
    switch (colour) {
    case MeterLabelColour::Purple:
        return QColor(128, 0, 128);
    case MeterLabelColour::Blue:
        return QColor(0, 0, 255);
    case MeterLabelColour::Red:
        break;
    }
    return QColor(255, 0, 0);
}

} // namespace

ItemsPage::ItemsPage(QWidget* clientArea, layout::ControlMap& controls, QStyle* style,
                     QObject* parent)
    : QObject(parent) {
    using layout::Built;
    namespace name = layout::name;
    layout::BuildControls(clientArea, layout::ItemsPageRows(), controls, style);
    fields_ = new NumberFields(controls, kEdits, this);
    page_ = Built<QWidget>(controls, name::kItemsPage);
    frame_ = Built<QWidget>(controls, name::kItemsFrame);
    unitsAllowed_ = fields_->field(kUnitsAllowedEdit);
    meterUp_ = Built<QPushButton>(controls, name::kMeterUp);
    meterDown_ = Built<QPushButton>(controls, name::kMeterDown);
    leftBar_ = Built<BarImage>(controls, name::kLeftBar);
    rightBar_ = Built<BarImage>(controls, name::kRightBar);
    meterLabel_ = Built<QLabel>(controls, name::kMeterLabel);
    connect(fields_, &NumberFields::edited, this, &ItemsPage::changed);
    bindMeter();
}

void ItemsPage::enableEditing() {
    for (QWidget* w : {page_, frame_, unitsAllowed_, static_cast<QWidget*>(meterUp_),
                       static_cast<QWidget*>(meterDown_)}) {
        w->setEnabled(true);
    }
}

void ItemsPage::clearMarks() {
    fields_->clearMarks();
}

void ItemsPage::markEditedAmong(std::span<const int> edits) {
    fields_->markEditedAmong(edits);
}

void ItemsPage::show(const GeneralFields& fields) {
    fields_->clearMarks();
    fields_->setText(kMoneyEdit, fromStd(fields.money));
    for (std::size_t i = 0; i < fields.items.size(); ++i) {
        fields_->setText(kFirstItemEdit + static_cast<int>(i), fromStd(fields.items[i]));
    }
    fields_->setText(kUnitsAllowedEdit, fromStd(fields.unitsAllowed));
    meterValue_ = fields.meter.empty() ? 0 : std::stoi(fields.meter);
    showMeter();
}

GeneralFields ItemsPage::values() const {
    GeneralFields values;
    values.money = fields_->text(kMoneyEdit);
    for (std::size_t i = 0; i < values.items.size(); ++i) {
        values.items[i] = fields_->text(kFirstItemEdit + static_cast<int>(i));
    }
    values.unitsAllowed = fields_->text(kUnitsAllowedEdit);
    values.meter = toStd(meterLabel_->text());
    return values;
}

void ItemsPage::bindMeter() {
    connect(meterUp_, &QPushButton::clicked, this, [this] { stepMeter(+1); });
    connect(meterDown_, &QPushButton::clicked, this, [this] { stepMeter(-1); });
    for (BarImage* bar : {leftBar_, rightBar_}) {
        connect(bar, &BarImage::pressed, this, [this, bar](int x) { pressMeter(bar, x); });
        connect(bar, &BarImage::moved, this, [this, bar](int x) { dragMeter(bar, x); });
        connect(bar, &BarImage::released, this, [this, bar](int x) { releaseMeter(bar, x); });
    }
}

// Up lifts a stored value below 0 to 0 first and stops at 100; down brings one above 100 to
// 100 first and stops at 0. A value beyond the end a button moves away from stays.
void ItemsPage::stepMeter(int by) {
    emit changed();
    if (by > 0) {
        meterValue_ = std::max(meterValue_, 0);
        if (meterValue_ < 100) {
            ++meterValue_;
        }
    } else {
        meterValue_ = std::min(meterValue_, 100);
        if (meterValue_ > 0) {
            --meterValue_;
        }
    }
    showMeter();
}

// The pointer's distance from the meter's left end: the right bar starts where the left ends.
int ItemsPage::meterPosition(const BarImage* bar, int x) const {
    return bar == leftBar_ ? x : x + leftBar_->width();
}

void ItemsPage::pressMeter(BarImage* bar, int x) {
    meterDragging_ = true;
    emit changed();
    meterValue_ = MeterValueAt(meterPosition(bar, x));
    showMeter();
}

void ItemsPage::dragMeter(BarImage* bar, int x) {
    if (!meterDragging_) {
        return;
    }
    emit changed();
    meterValue_ = ClampMeter(MeterValueAt(meterPosition(bar, x)));
    showMeter();
}

// The release keeps the value without redrawing: the label still shows the last move's value.
void ItemsPage::releaseMeter(BarImage* bar, int x) {
    meterValue_ = ClampMeter(MeterValueAt(meterPosition(bar, x)));
    meterDragging_ = false;
}

void ItemsPage::showMeter() {
    const MeterLayout layout = MeterLayoutFor(meterValue_);
    meterLabel_->setText(QString::number(meterValue_));
    setEnabledTextColour(meterLabel_, QPalette::WindowText, meterLabelColour(layout.label));

    // A stored value above 100 makes the left bar longer than the meter: it is drawn up to the
    // meter's end, and the right bar has no width. A bar is never hidden, since a hidden bar
    // would lose the mouse it holds during a drag.
    leftBar_->setGeometry(kMeterLeftEdge, leftBar_->y(),
                          std::clamp(layout.leftWidth, 0, kMeterWidth), leftBar_->height());
    leftBar_->showPicture(layout.left);
    rightBar_->setGeometry(kMeterLeftEdge + std::clamp(layout.rightOffset, 0, kMeterWidth),
                           rightBar_->y(), std::max(layout.rightWidth, 0), rightBar_->height());
    rightBar_->showPicture(layout.right);
}

} // namespace velk::ui
