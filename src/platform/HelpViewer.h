#pragma once
// The help viewer: a window of its own that shows the topics of one help
// file at a time (see platform/HelpFile.h), with its contents, its keyword
// index with type-ahead, a full-text search over its topics, back and
// forward, jumps to a topic by its context string and the look-up of
// associative keywords. It shows local pages of the help folder only: no
// scripts, nothing fetched from the network; a web link is handed to the
// desktop's browser. It keeps its place on screen in the settings.

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

#include "platform/HelpFile.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;

// Shows pages from one folder only.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);
    void SetAllowedFolder(const QString& folder) { allowed_ = folder; }
    // A local file inside the allowed folder (no "..", no other scheme).
    bool IsAllowed(const QUrl& url) const;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString allowed_;
};

class THelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // The one viewer, made on first use; null from Current() when none.
    static THelpViewer* Instance();
    static THelpViewer* Current();
    // Where help files may be opened from, and the settings key that keeps
    // the viewer's geometry.
    static void Configure(const QString& helpFolder, const QString& settingsKey);
    // Closes the viewer, keeping its geometry.
    static void Quit();

    // The commands: each opens the help file first (a file that is missing
    // or outside the help folder shows a message page).
    void ShowContents(const QString& helpFile);
    void ShowKeywordIndex(const QString& helpFile, const QString& keyword);
    void ShowTopic(const QString& helpFile, const QString& context);
    // The topic whose associative keyword is `word` (a list of them when
    // there are several), else the topic `fallback`.
    void AssociativeLookup(const QString& helpFile, const QString& word, const QString& fallback);

    QString HelpFilePath() const { return path_; }
    QString CurrentContext() const { return context_; }
    const THelpFile& File() const { return file_; }

    // Components.
    QTabWidget* NavigationTabs = nullptr;
    QTreeWidget* ContentsTree = nullptr;
    QLineEdit* IndexEdit = nullptr;
    QListWidget* IndexList = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QListWidget* SearchResults = nullptr;
    THelpBrowser* Browser = nullptr;
    QAction *BackAction = nullptr, *ForwardAction = nullptr, *ContentsAction = nullptr,
            *QuitAction = nullptr;

    // Runs the full-text search of SearchEdit's words.
    void Search();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit THelpViewer(QWidget* parent = nullptr);
    bool Open(const QString& helpFile);
    void ShowMessage(const QString& title, const QString& text);
    void ShowTopicAt(int index, bool remember = true);
    void ShowPlace(int historyIndex);
    void Present();
    void FillPanes();
    void IndexEdited(const QString& text);
    void LinkClicked(const QUrl& url);
    void SaveGeometry();
    QString PagePath(const THelpTopic& topic) const;
    QUrl PageUrl(const THelpTopic& topic) const;
    int TopicOfUrl(const QUrl& url) const;

    struct TPlace {
        QString HelpFile;
        QUrl Url;
    };
    QList<TPlace> history_;
    int historyIndex_ = -1;
    QString path_, context_;
    THelpFile file_;
    QStringList searchTexts_; // per topic, lower case, made on first search
};
