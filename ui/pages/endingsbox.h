#pragma once
// The endings and the treasure catalogue: a box of the items page that shows the common file of
// the folder on screen and hands back what Apply writes to it.
#include "commonfile.h"
#include "layout.h"

#include <QObject>
#include <array>

class QCheckBox;
class QRadioButton;
class QStyle;

namespace velk::ui {

class EndingsBox : public QObject {
    Q_OBJECT

public:
    EndingsBox(QWidget* clientArea, layout::ControlMap& controls, QStyle* style, QObject* parent);

    void clearCatalogue(); // neither catalogue option chosen
    void show(const CommonFlags& flags);
    // The endings ticked and the catalogue option chosen as given, as a load sets them.
    void showChoices(const std::array<bool, 3>& endings, CatalogueAction catalogue);
    // Enabled only while the box shows the common file Apply writes.
    void setAvailable(bool on);
    std::array<bool, 3> endings() const;
    CatalogueAction catalogue() const;

signals:
    void changed(); // an ending ticked or cleared, or a catalogue option chosen

private:
    std::array<QCheckBox*, 3> endings_{};
    QRadioButton* clear_;
    QRadioButton* complete_;
    int silence_ = 0;
};

} // namespace velk::ui
