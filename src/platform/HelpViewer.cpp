/*
 * Implements the help window and its page browser. THelpBrowser loads a resource only when it is a
 * local file under one allowed folder. THelpViewer exists at most once at a time: the file-scope
 * QPointer holds it, and Configure sets the help folder and the settings key before it is built.
 * Each public command first calls Open, which reads the manifest when the path differs and fills
 * the contents tree and the keyword index. ShowTopicAt then loads a topic's page, moves the tree
 * to it and appends the place to the history. Back and forward replay history places through
 * ShowPlace, which may reopen another help file. Search builds each topic's lower-cased text the
 * first time it runs for a file.
 */
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "platform/SettingsStore.h"
#include "platform/SourceText.h"

namespace {

// Shared by the viewer and the static members; Configure sets these, and the constructor reads
// them.
QString HelpFolder;
QString SettingsKey;
// QPointer turns null when the window is deleted, which closing does, so Instance then builds a
// fresh viewer.
QPointer<THelpViewer> Viewer;

constexpr const char* GeometryValue = "Viewer Geometry";
constexpr const char* CaptionSuffix = " - Help";
constexpr int DefaultWidth = 900, DefaultHeight = 640;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Readable text of a page for the full-text search.
QString SearchText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // Tags are removed with a plain pattern: "<b>Save</b> the file" becomes "Save the file" before
    // lower-casing, while entities such as "&amp;" stay as text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    text.remove(tags);
    // Search lower-cases the typed words as well, which makes the matching case-blind.
    return text.toLower();
}

// A navigation page of a text box over a list (the index, the search).
std::pair<QLineEdit*, QListWidget*> AddListPage(QTabWidget* tabs, const QString& title, const QString& editName,
                                                const QString& placeholder, const QString& listName)
{
    // The edit and the list get their parent through the layout, and the page gets its parent
    // through addTab, so the tab widget owns them all.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* edit = new QLineEdit;
    edit->setObjectName(editName);
    edit->setPlaceholderText(placeholder);
    auto* list = new QListWidget;
    list->setObjectName(listName);
    layout->addWidget(edit);
    layout->addWidget(list);
    tabs->addTab(page, title);
    return {edit, list};
}

} // namespace

// --- The browser ---

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // QTextBrowser follows no link by itself; anchorClicked reaches LinkClicked, which decides
    // what happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

bool THelpBrowser::IsAllowed(const QUrl& url) const
{
    // With no folder set, every resource is refused, and so is anything that is no local file,
    // such as an http URL.
    if (allowed_.isEmpty() || !url.isLocalFile())
        return false;
    // cleanPath folds "..": "/h/pages/../../etc/x" becomes "/etc/x" and fails the prefix test. The
    // slash appended to the folder stops "/helpx/a" from passing for the folder "/help".
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString folder = QDir::cleanPath(allowed_) + QLatin1Char('/');
    return path.startsWith(folder);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    QUrl url = name;
    // Relative names, such as a page's images or style sheet, are resolved against the page shown
    // before they are checked.
    if (url.isRelative() && source().isValid())
        url = source().resolved(name);
    if (!IsAllowed(url))
        return QVariant();
    QByteArray bytes;
    if (!ReadWholeFile(url.toLocalFile(), &bytes, nullptr))
        return QVariant();
    // Text resource kinds are handed back as UTF-8-decoded strings; images and other kinds as raw
    // bytes.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource
        || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}

// --- The viewer ---

void THelpViewer::Configure(const QString& helpFolder, const QString& settingsKey)
{
    HelpFolder = QDir::cleanPath(helpFolder);
    SettingsKey = settingsKey;
    // An existing viewer takes the new folder at once; a later one reads it in its constructor.
    if (Viewer)
        Viewer->Browser->SetAllowedFolder(HelpFolder);
}

THelpViewer* THelpViewer::Current() { return Viewer; }

THelpViewer* THelpViewer::Instance()
{
    // The constructor is private, so this is where a viewer gets made.
    if (!Viewer)
        Viewer = new THelpViewer;
    return Viewer;
}

void THelpViewer::Quit()
{
    if (Viewer) {
        // Geometry is saved here because deleting the window does not go through closeEvent.
        Viewer->SaveGeometry();
        delete Viewer.data();
    }
}

THelpViewer::THelpViewer(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Closing destroys the window, clearing Viewer, so the next viewer starts with an empty
    // history.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));

    auto* tools = addToolBar(QStringLiteral("Help"));
    tools->setObjectName(QStringLiteral("HelpToolBar"));
    tools->setMovable(false);
    ContentsAction = tools->addAction(QStringLiteral("&Contents"));
    BackAction = tools->addAction(QStringLiteral("&Back"));
    ForwardAction = tools->addAction(QStringLiteral("&Forward"));
    QuitAction = tools->addAction(QStringLiteral("&Quit"));
    BackAction->setShortcut(QKeySequence::Back);
    ForwardAction->setShortcut(QKeySequence::Forward);
    QuitAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // Both stay disabled until ShowTopicAt or LinkClicked has history to move through.
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);

    auto* splitter = new QSplitter(this);
    NavigationTabs = new QTabWidget(splitter);
    NavigationTabs->setObjectName(QStringLiteral("NavigationTabs"));

    ContentsTree = new QTreeWidget;
    ContentsTree->setObjectName(QStringLiteral("ContentsTree"));
    ContentsTree->setHeaderHidden(true);
    NavigationTabs->addTab(ContentsTree, QStringLiteral("Contents"));

    std::tie(IndexEdit, IndexList) = AddListPage(NavigationTabs, QStringLiteral("Index"), QStringLiteral("IndexEdit"),
                                                 QStringLiteral("Type the first letters of a keyword"),
                                                 QStringLiteral("IndexList"));
    std::tie(SearchEdit, SearchResults) = AddListPage(NavigationTabs, QStringLiteral("Search"),
                                                      QStringLiteral("SearchEdit"),
                                                      QStringLiteral("Words to find, then Enter"),
                                                      QStringLiteral("SearchResults"));

    Browser = new THelpBrowser(splitter);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->SetAllowedFolder(HelpFolder);
    // Extra width on resizing goes to the browser, the splitter's second widget.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);

    connect(ContentsAction, &QAction::triggered, this, [this] {
        NavigationTabs->setCurrentWidget(ContentsTree);
        // With an unknown Start, TopicIndex gives -1 and ShowTopicAt does nothing; ShowContents
        // instead falls back to the first topic.
        ShowTopicAt(file_.TopicIndex(file_.Start));
    });
    // ShowPlace ignores an index outside the history, so the buttons need no range check of their
    // own.
    connect(BackAction, &QAction::triggered, this, [this] { ShowPlace(historyIndex_ - 1); });
    connect(ForwardAction, &QAction::triggered, this, [this] { ShowPlace(historyIndex_ + 1); });
    connect(QuitAction, &QAction::triggered, this, &QWidget::close);
    // Both activation and a single click open the item's topic, whose index the item keeps in
    // Qt::UserRole.
    connect(ContentsTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowTopicAt(item->data(0, Qt::UserRole).toInt()); });
    connect(ContentsTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTopicAt(item->data(0, Qt::UserRole).toInt()); });
    connect(IndexEdit, &QLineEdit::textEdited, this, &THelpViewer::IndexEdited);
    // Uses the current row, which type-ahead in IndexEdited selects.
    auto showIndexItem = [this] {
        if (QListWidgetItem* item = IndexList->currentItem())
            ShowTopicAt(item->data(Qt::UserRole).toInt());
    };
    connect(IndexEdit, &QLineEdit::returnPressed, this, showIndexItem);
    connect(IndexList, &QListWidget::itemActivated, this, showIndexItem);
    connect(IndexList, &QListWidget::itemClicked, this, showIndexItem);
    connect(SearchEdit, &QLineEdit::returnPressed, this, &THelpViewer::Search);
    auto showResult = [this](QListWidgetItem* item) { ShowTopicAt(item->data(Qt::UserRole).toInt()); };
    connect(SearchResults, &QListWidget::itemActivated, this, showResult);
    connect(SearchResults, &QListWidget::itemClicked, this, showResult);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpViewer::LinkClicked);

    resize(DefaultWidth, DefaultHeight);
    TSettingsStore store(TRegistryRoot::CurrentUser);
    // The key is opened without creating it (false), so a first run keeps the default size.
    if (!SettingsKey.isEmpty() && store.OpenKey(SettingsKey, false))
        if (const auto geometry = store.ReadBinary(QString::fromLatin1(GeometryValue)))
            restoreGeometry(*geometry);
}

void THelpViewer::SaveGeometry()
{
    if (SettingsKey.isEmpty())
        return;
    TSettingsStore store(TRegistryRoot::CurrentUser);
    // Here the key is created (true) when missing.
    if (store.OpenKey(SettingsKey, true)) {
        store.WriteBinary(QString::fromLatin1(GeometryValue), saveGeometry());
        store.Flush();
    }
}

void THelpViewer::closeEvent(QCloseEvent* event)
{
    SaveGeometry();
    QMainWindow::closeEvent(event);
}

bool THelpViewer::Open(const QString& helpFile)
{
    const QString path = QDir::cleanPath(helpFile);
    // The same file with topics already loaded is not read again, keeping the panes and search
    // texts; a file that gave no topics is read again each time.
    if (path == path_ && !file_.Topics.isEmpty())
        return true;
    // The state is cleared and the panes are emptied before any check, so a failed open leaves an
    // empty viewer rather than the previous file's panes.
    path_ = path;
    file_ = THelpFile();
    searchTexts_.clear();
    context_.clear();
    FillPanes();
    const QFileInfo info(path);
    // The manifest's own folder must equal the help folder exactly, so one in a subfolder of it is
    // refused.
    if (HelpFolder.isEmpty() || info.absolutePath() != HelpFolder) {
        ShowMessage(QStringLiteral("Help file not available"),
                    QStringLiteral("The help file %1 is not in the help folder %2.").arg(path, HelpFolder));
        return false;
    }
    QString error;
    std::optional<THelpFile> file = ReadHelpFile(path, &error);
    if (!file) {
        ShowMessage(QStringLiteral("Help file not available"), error);
        return false;
    }
    file_ = *file;
    setWindowTitle((file_.Title.isEmpty() ? info.completeBaseName() : file_.Title) + QLatin1String(CaptionSuffix));
    FillPanes();
    return true;
}

void THelpViewer::FillPanes()
{
    ContentsTree->clear();
    IndexList->clear();
    SearchResults->clear();
    QList<QTreeWidgetItem*> parents;
    for (int i = 0; i < file_.Topics.size(); ++i) {
        const THelpTopic& topic = file_.Topics[i];
        if (topic.Level > 0) {
            // parents[k] is the open item of level k+1. For levels 1, 2, 2, 1 the second topic
            // becomes a child of the first, the third pops the second and becomes a child of the
            // first too, and the fourth pops all and becomes a top item.
            while (parents.size() >= topic.Level)
                parents.removeLast();
            auto* item = parents.isEmpty() ? new QTreeWidgetItem(ContentsTree) : new QTreeWidgetItem(parents.last());
            item->setText(0, topic.Title);
            item->setData(0, Qt::UserRole, i);
            // After A (level 1) and B (level 3), parents is [A, B, B]: a following level-3 topic
            // becomes B's child, and a level-2 topic pops back to [A] and becomes A's child.
            while (parents.size() < topic.Level - 1)
                parents << item; // a level skipped hangs below this item
            parents << item;
        }
        // Keywords of level-0 topics go into the index too, though those topics are missing from
        // the tree.
        for (const QString& keyword : topic.Keywords) {
            auto* item = new QListWidgetItem(keyword);
            item->setData(Qt::UserRole, i);
            item->setToolTip(topic.Title);
            IndexList->addItem(item);
        }
    }
    // Sorting by text puts type-ahead's first match at the alphabetically first keyword.
    IndexList->sortItems();
    ContentsTree->expandToDepth(0);
}

void THelpViewer::ShowMessage(const QString& title, const QString& text)
{
    // Title and text are escaped because they may carry file names holding "<" or "&".
    Browser->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>").arg(Escaped(title), Escaped(text)));
    setWindowTitle(title + QLatin1String(CaptionSuffix));
    Present();
}

QString THelpViewer::PagePath(const THelpTopic& topic) const
{
    // For path_ "/h/app.hlp", Pages "app" and Page "intro.html#x", this gives "/h/app/intro.html".
    return QFileInfo(path_).absolutePath() + QLatin1Char('/') + file_.Pages + QLatin1Char('/')
           + topic.Page.section(QLatin1Char('#'), 0, 0);
}

QUrl THelpViewer::PageUrl(const THelpTopic& topic) const
{
    QUrl url = QUrl::fromLocalFile(PagePath(topic));
    // section(..., 1) returns everything after the first '#', or nothing when the page has no '#'.
    const QString fragment = topic.Page.section(QLatin1Char('#'), 1);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

int THelpViewer::TopicOfUrl(const QUrl& url) const
{
    QUrl page = url;
    // The fragment is dropped, so "intro.html#x" finds the topic of "intro.html"; when several
    // topics share a page, the first one listed wins.
    page.setFragment(QString());
    for (int i = 0; i < file_.Topics.size(); ++i)
        if (QUrl::fromLocalFile(PagePath(file_.Topics[i])) == page)
            return i;
    return -1;
}

void THelpViewer::ShowTopicAt(int index, bool remember)
{
    if (index < 0 || index >= file_.Topics.size())
        return;
    const THelpTopic& topic = file_.Topics[index];
    if (!QFileInfo::exists(PagePath(topic))) {
        ShowMessage(QStringLiteral("Topic not available"),
                    QStringLiteral("The page %1 of the topic \"%2\" is missing.").arg(PagePath(topic), topic.Title));
        return;
    }
    // The context changes only once the page is known to exist.
    context_ = topic.Context;
    const QUrl url = PageUrl(topic);
    Browser->setSource(url);
    setWindowTitle(topic.Title + QLatin1String(CaptionSuffix));
    // The contents follow the topic shown.
    for (QTreeWidgetItemIterator it(ContentsTree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == index) {
            // The blocker keeps moving the current item from emitting any of the tree's signals.
            const QSignalBlocker quiet(ContentsTree);
            ContentsTree->setCurrentItem(*it);
            break;
        }
    }
    if (remember) {
        // Forward places are dropped: with [a, b, c] at index 0, showing d gives [a, d] at index
        // 1.
        history_ = history_.mid(0, historyIndex_ + 1);
        history_ << TPlace{path_, url};
        historyIndex_ = int(history_.size()) - 1;
    }
    BackAction->setEnabled(historyIndex_ > 0);
    ForwardAction->setEnabled(historyIndex_ + 1 < history_.size());
    Present();
}

void THelpViewer::ShowPlace(int historyIndex)
{
    if (historyIndex < 0 || historyIndex >= history_.size())
        return;
    historyIndex_ = historyIndex;
    const TPlace place = history_[historyIndex];
    // A place may belong to another help file, which is reopened first; when that fails, the
    // message page stays and historyIndex_ has already moved.
    if (!Open(place.HelpFile))
        return;
    const int topic = TopicOfUrl(place.Url);
    if (topic >= 0) {
        ShowTopicAt(topic, false);
    } else {
        // A place that is no topic, such as a page with a fragment or an answer to a link, is
        // loaded as is, so the buttons are updated here instead of in ShowTopicAt.
        Browser->setSource(place.Url);
        BackAction->setEnabled(historyIndex_ > 0);
        ForwardAction->setEnabled(historyIndex_ + 1 < history_.size());
    }
}

void THelpViewer::Present()
{
    show();
    // show() alone leaves a minimized window minimized.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void THelpViewer::ShowContents(const QString& helpFile)
{
    if (!Open(helpFile))
        return;
    NavigationTabs->setCurrentWidget(ContentsTree);
    const int start = file_.TopicIndex(file_.Start);
    // Without a known Start the first topic is shown; with no topics ShowTopicAt(0) does nothing.
    ShowTopicAt(start >= 0 ? start : 0);
}

void THelpViewer::ShowKeywordIndex(const QString& helpFile, const QString& keyword)
{
    if (!Open(helpFile))
        return;
    // The index tab is the page that holds IndexEdit.
    NavigationTabs->setCurrentWidget(IndexEdit->parentWidget());
    IndexEdit->setText(keyword);
    IndexEdited(keyword);
    IndexEdit->setFocus();
    // context_ is empty just after Open read a new file, or after an associative list page; only
    // then is a topic put behind the index.
    if (context_.isEmpty()) {
        const int start = file_.TopicIndex(file_.Start);
        ShowTopicAt(start >= 0 ? start : 0);
    }
    // Needed for the case where no topic was shown above.
    Present();
}

void THelpViewer::ShowTopic(const QString& helpFile, const QString& context)
{
    if (!Open(helpFile))
        return;
    const int index = file_.TopicIndex(context);
    if (index < 0) {
        ShowMessage(QStringLiteral("Topic not found"),
                    QStringLiteral("The help file %1 has no topic \"%2\".").arg(QFileInfo(path_).fileName(), context));
        return;
    }
    ShowTopicAt(index);
}

void THelpViewer::AssociativeLookup(const QString& helpFile, const QString& word, const QString& fallback)
{
    if (!Open(helpFile))
        return;
    QList<int> found;
    for (int i = 0; i < file_.Topics.size(); ++i)
        for (const QString& link : file_.Topics[i].ALinks)
            if (link.compare(word, Qt::CaseInsensitive) == 0 && !found.contains(i))
                found << i;
    if (found.size() == 1) {
        ShowTopicAt(found.first());
        return;
    }
    if (found.isEmpty()) {
        // ShowTopic calls Open again, which returns at once for the same file; an unknown fallback
        // gives the "Topic not found" page.
        ShowTopic(helpFile, fallback);
        return;
    }
    QString html = QStringLiteral("<h2>Topics found for \"%1\"</h2><ul>").arg(Escaped(word));
    for (int i : found)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(PageUrl(file_.Topics[i]).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                         Escaped(file_.Topics[i].Title));
    Browser->setHtml(html + QStringLiteral("</ul>"));
    // The list page is no topic, so no context stays current.
    context_.clear();
    Present();
}

void THelpViewer::IndexEdited(const QString& text)
{
    // Type-ahead: the first keyword that begins with what was typed.
    for (int row = 0; row < IndexList->count(); ++row) {
        // An empty text matches the first row; when nothing matches, the current row stays as it
        // was.
        if (IndexList->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            IndexList->setCurrentRow(row);
            IndexList->scrollToItem(IndexList->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void THelpViewer::Search()
{
    SearchResults->clear();
    // Only spaces separate words, so "save,file" is one word.
    const QStringList words = SearchEdit->text().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    // Open clears searchTexts_ for each new file, so the sizes differ and the texts are built once
    // per file; an unreadable page adds its title only.
    if (searchTexts_.size() != file_.Topics.size()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        searchTexts_.clear();
        for (const THelpTopic& topic : file_.Topics) {
            QByteArray page;
            searchTexts_ << (ReadWholeFile(PagePath(topic), &page, nullptr)
                                 ? topic.Title.toLower() + QLatin1Char(' ') + SearchText(page)
                                 : topic.Title.toLower());
        }
        QApplication::restoreOverrideCursor();
    }
    for (int i = 0; i < file_.Topics.size(); ++i) {
        bool all = true;
        for (const QString& word : words)
            all = all && searchTexts_[i].contains(word);
        if (all) {
            auto* item = new QListWidgetItem(file_.Topics[i].Title);
            item->setData(Qt::UserRole, i);
            SearchResults->addItem(item);
        }
    }
    if (SearchResults->count() == 0)
        SearchResults->addItem(QStringLiteral("No topic has all these words."));
}

void THelpViewer::LinkClicked(const QUrl& link)
{
    // A relative link is resolved against the page shown, as loadResource does.
    const QUrl url = link.isRelative() ? Browser->source().resolved(link) : link;
    const QString scheme = url.scheme();
    // Only these schemes go to the desktop; any other link must point inside the allowed folder or
    // is ignored.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (!Browser->IsAllowed(url))
        return;
    const int topic = TopicOfUrl(url);
    // A link to a topic's page without a fragment goes through ShowTopicAt, which updates the
    // tree, caption and history; with a fragment the page is loaded directly.
    if (topic >= 0 && url.fragment().isEmpty()) {
        ShowTopicAt(topic);
        return;
    }
    Browser->setSource(url);
    history_ = history_.mid(0, historyIndex_ + 1);
    history_ << TPlace{path_, url};
    historyIndex_ = int(history_.size()) - 1;
    BackAction->setEnabled(historyIndex_ > 0);
    // Forward is off because the forward places were just dropped.
    ForwardAction->setEnabled(false);
}
