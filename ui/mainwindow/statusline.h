#pragma once
// A status line of fixed-width sunken panels side by side; panels past the line's right edge are
// cut off, as the window's own lines are.
#include <QFrame>
#include <QString>
#include <span>
#include <vector>

class QLabel;

namespace velk::ui {

class StatusLine : public QFrame {
    Q_OBJECT

public:
    struct Panel {
        int width;
        Qt::Alignment alignment;
    };

    StatusLine(std::span<const Panel> panels, QWidget* parent = nullptr);

    void setPanelText(int i, const QString& text);
    QString panelText(int i) const;
    int panelCount() const { return static_cast<int>(panels_.size()); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::vector<QLabel*> panels_;
};

} // namespace velk::ui
