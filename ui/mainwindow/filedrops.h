#pragma once
// Files dropped on the main window: a drag that carries one file is the window's, also over a
// field that would take it as text, for as long as opening is available.
#include <QObject>
#include <filesystem>
#include <functional>

class QAction;
class QWidget;

namespace velk::ui {

class FileDrops : public QObject {
public:
    using Open = std::function<void(const std::filesystem::path&)>;
    // Watches the window and every field of it that takes drops of its own.
    FileDrops(QWidget& window, const QAction& openCommand, Open open);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const QAction& openCommand_;
    Open open_;
};

} // namespace velk::ui
