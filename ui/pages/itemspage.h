#pragma once
// The items-and-progress page: money, the item stock, the units allowed into battle and the
// reality/virtual meter. It shows a save's general fields and hands back what it holds now.
#include "generalfields.h"
#include "layout.h"

#include <QObject>

class QLabel;
class QPushButton;
class QStyle;

namespace velk::ui {

class BarImage;
class NumberFields;

class ItemsPage : public QObject {
    Q_OBJECT

public:
    ItemsPage(QWidget* clientArea, layout::ControlMap& controls, QStyle* style, QObject* parent);

    void enableEditing(); // the first load unlocks the page
    void clearMarks();    // no field shows an edit
    void show(const GeneralFields& fields);
    GeneralFields values() const;
    // The value the meter's buttons and drags start from; after a drag's release it may differ
    // from the number shown, which is the one Apply stores.
    int meterValue() const { return meterValue_; }

signals:
    void changed(); // an edit of a field or of the meter

private:
    void bindMeter();
    void stepMeter(int by);
    void pressMeter(BarImage* bar, int x);
    void dragMeter(BarImage* bar, int x);
    void releaseMeter(BarImage* bar, int x);
    int meterPosition(const BarImage* bar, int x) const;
    void showMeter();

    NumberFields* fields_;
    QWidget* page_;
    QWidget* frame_;
    QWidget* unitsAllowed_;
    QPushButton* meterUp_;
    QPushButton* meterDown_;
    BarImage* leftBar_;
    BarImage* rightBar_;
    QLabel* meterLabel_;
    int meterValue_ = 0;
    bool meterDragging_ = false;
};

} // namespace velk::ui
