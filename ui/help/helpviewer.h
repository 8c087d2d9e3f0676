#pragma once
// The editor's own help window: the help file's topics in a contents list beside the page, back
// and forward through the topics visited, and a search in the page. It reads the help file and
// writes nothing beside it.
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace velk::ui {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner = nullptr);

    // Shows the help file (HTML) from its first topic, with a fresh history.
    void showFile(const QString& path);
    const QString& file() const { return file_; }

private:
    void buildContents();
    void goToTopic(QTreeWidgetItem* item);
    void retrace(void (QTextBrowser::*step)());
    void markTopicOf(const QUrl& source);
    void find(bool backward);

    QString file_;
    QTextBrowser* page_;
    QTreeWidget* contents_;
    QLineEdit* findText_;
    QLabel* findStatus_;
};

} // namespace velk::ui
