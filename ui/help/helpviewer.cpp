/*
 * Shows the editor's HTML guide in a window with a contents tree beside a text browser. showFile
 * loads the page with a fresh history and builds the tree from the anchored level-2 and level-3
 * headings. A click or activation on a tree item sets the browser's source to the file plus that
 * anchor, so the visit enters the history. Each source change, from the tree, a link or the
 * history, marks the matching tree item. The find box searches the page from the cursor and wraps
 * once.
 */
#include "helpviewer.h"

#include "fonts.h"
#include "palettecolour.h"
#include "textedge.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace velk::ui {

namespace {

constexpr QSize kWindowSize{860, 660};
constexpr int kContentsWidth = 220;
constexpr int kPageFontSize = 14;
constexpr int kControlFontSize = 13;
// Each contents item keeps its topic's anchor under this role: goToTopic reads it to build the
// target, and markTopicOf compares it with the new source's fragment.
constexpr int kAnchorRole = Qt::UserRole;

// Topics are the headings of levels 2 and 3 that carry an anchor; the level-1 heading is the
// title of the whole guide.
struct Topic {
    int level;
    QString title;
    QString anchor;
};

// A heading block yields its first anchor name found among its fragments, with its text trimmed. A
// heading without an anchor is left out, since the tree could not go to it.
QList<Topic> topicsOf(const QTextDocument& document) {
    QList<Topic> topics;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 2 || level > 3) {
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (!names.isEmpty()) {
                topics.append({level, block.text().trimmed(), names.front()});
                break;
            }
        }
    }
    return topics;
}

// Return in the find field searches through returnPressed. With auto-default off, these buttons do
// not become default buttons that the same Return could also press.
QPushButton* findButton(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The guide names its colours for a light page; under a dark palette its style sheet draws each
// readable in front of the page.
class HelpPage : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Only HTML passes through ShownHtml, with the page's palette as it is at load time; images
    // and other resources come back unchanged. The HTML may arrive as a string or as bytes, and
    // bytes are read as UTF-8.
    QVariant loadResource(int type, const QUrl& name) override {
        const QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource) {
            return resource;
        }
        const QString html = resource.typeId() == QMetaType::QString
                                 ? resource.toString()
                                 : QString::fromUtf8(resource.toByteArray());
        return ShownHtml(html, palette());
    }
};

} // namespace

HelpViewer::HelpViewer(QWidget* owner)
    : QWidget(owner, Qt::Window), page_(new HelpPage(this)), contents_(new QTreeWidget(this)),
      findText_(new QLineEdit(this)), findStatus_(new QLabel(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setFont(gulimFont(kControlFontSize));
    resize(kWindowSize);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), text("목차"));
    home->setObjectName(QStringLiteral("HelpHome"));
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), text("뒤로"));
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    QAction* forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), text("앞으로"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    // Both start off; after this, the browser's backwardAvailable and forwardAvailable signals
    // turn them on and off.
    back->setEnabled(false);
    forward->setEnabled(false);

    findText_->setObjectName(QStringLiteral("HelpFind"));
    findText_->setPlaceholderText(text("이 페이지에서 찾기 (Ctrl+F)"));
    findText_->setClearButtonEnabled(true);
    QPushButton* next = findButton("다음", "HelpFindNext", this);
    QPushButton* previous = findButton("이전", "HelpFindPrevious", this);
    findStatus_->setObjectName(QStringLiteral("HelpFindStatus"));
    // Find and close are actions of the window itself, so their shortcuts act while the window is
    // active, wherever the focus is inside it.
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    addAction(focusFind);
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    addAction(closeWindow);

    page_->setObjectName(QStringLiteral("HelpText"));
    page_->setFont(gulimFont(kPageFontSize));
    page_->document()->setDefaultFont(gulimFont(kPageFontSize));
    // Links are followed inside the page rather than handed to the desktop.
    page_->setOpenExternalLinks(false);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(true);

    auto* split = new QSplitter(this);
    split->addWidget(contents_);
    split->addWidget(page_);
    split->setStretchFactor(1, 1);
    // The contents start at kContentsWidth and the page takes the rest of the window's width; the
    // stretch factor gives later growth to the page.
    split->setSizes({kContentsWidth, kWindowSize.width() - kContentsWidth});

    auto* top = new QHBoxLayout;
    top->addWidget(bar);
    top->addStretch();
    top->addWidget(findText_);
    top->addWidget(previous);
    top->addWidget(next);
    top->addWidget(findStatus_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    connect(home, &QAction::triggered, page_, &QTextBrowser::home);
    connect(back, &QAction::triggered, this, [this] { retrace(&QTextBrowser::backward); });
    connect(forward, &QAction::triggered, this, [this] { retrace(&QTextBrowser::forward); });
    connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpViewer::markTopicOf);
    connect(contents_, &QTreeWidget::itemClicked, this, &HelpViewer::goToTopic);
    connect(contents_, &QTreeWidget::itemActivated, this, &HelpViewer::goToTopic);
    connect(findText_, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(findText_, &QLineEdit::textChanged, findStatus_, &QLabel::clear);
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    connect(focusFind, &QAction::triggered, this, [this] {
        findText_->setFocus();
        findText_->selectAll();
    });
}

void HelpViewer::showFile(const QString& path) {
    file_ = path;
    page_->clearHistory();
    // The file's name says nothing of its kind; it is HTML of our own.
    page_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    // The load itself adds to the history, so clearing again afterwards leaves back and forward
    // off for the new file.
    page_->clearHistory();
    const QString title = page_->documentTitle();
    // The title is the document's own; when it has none, the file's name is used instead.
    setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    buildContents();
    findStatus_->clear();
}

void HelpViewer::buildContents() {
    contents_->clear();
    QTreeWidgetItem* parent = nullptr;
    for (const Topic& topic : topicsOf(*page_->document())) {
        // A level-3 heading goes under the latest level-2 one, or at the top level when no level-2
        // heading came before it. For example, headings 2, 3, 3, 2, 3 give two top items, with two
        // children and one child.
        QTreeWidgetItem* item = topic.level == 3 && parent ? new QTreeWidgetItem(parent)
                                                           : new QTreeWidgetItem(contents_);
        if (topic.level == 2) {
            parent = item;
        }
        item->setText(0, topic.title);
        item->setData(0, kAnchorRole, topic.anchor);
    }
}

// Through the page's own source, so that the visit is part of its history.
void HelpViewer::goToTopic(QTreeWidgetItem* item) {
    QUrl target = QUrl::fromLocalFile(file_);
    target.setFragment(item->data(0, kAnchorRole).toString());
    page_->setSource(target, QTextDocument::HtmlResource);
}

// A step through the history lands on the topic's heading: the browser's own record of where
// the page stood is not kept reliably for a topic visited by its link.
void HelpViewer::retrace(void (QTextBrowser::*step)()) {
    (page_->*step)();
    // The fragment of the entry reached names its topic. An entry without one, such as the file's
    // start, is left where the browser put it.
    const QString anchor = page_->source().fragment();
    if (!anchor.isEmpty()) {
        page_->scrollToAnchor(anchor);
    }
}

// The first item whose anchor equals the fragment becomes current. When no item matches, the
// selection is cleared so that no stale topic stays marked.
void HelpViewer::markTopicOf(const QUrl& source) {
    const QString anchor = source.fragment();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        if ((*it)->data(0, kAnchorRole).toString() == anchor) {
            contents_->setCurrentItem(*it);
            return;
        }
    }
    contents_->setCurrentItem(nullptr);
}

// From the current place onwards, starting again at the other end once.
void HelpViewer::find(bool backward) {
    const QString wanted = findText_->text();
    // An empty search clears the status and leaves the cursor where it is.
    if (wanted.isEmpty()) {
        findStatus_->clear();
        return;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (page_->find(wanted, flags)) {
        findStatus_->clear();
        return;
    }
    // On a miss, the cursor moves to the start (forward) or the end (backward) and the search runs
    // once more. A second miss reports the text absent; a hit reports the wrap. For example,
    // searching forward from past the last occurrence finds the first one and reports a restart
    // from the beginning.
    QTextCursor restart = page_->textCursor();
    restart.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    page_->setTextCursor(restart);
    if (!page_->find(wanted, flags)) {
        findStatus_->setText(text("찾는 글이 없습니다"));
        return;
    }
    findStatus_->setText(backward ? text("끝에서부터 다시 찾았습니다")
                                  : text("처음부터 다시 찾았습니다"));
}

} // namespace velk::ui
