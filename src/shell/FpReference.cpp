/*
 * Builds a help file from the HTML reference found below a documentation root.
 * MakeFpReferenceHelpFile reads the index of each library in Libraries, adds one start topic when
 * the first library turns up, adds a topic for each library, and passes every unit link it finds
 * to AddUnit. AddUnit adds the unit's topic, then scans the unit's five index pages for entries
 * that belong to that unit. Each new entry gets its own topic and keyword; an entry already
 * present only gains a keyword. Unreadable files read as empty, so they add nothing.
 */
#include "shell/FpReference.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// One library: its folder below the documentation root, and the title of its topic.
struct TLibrary {
    const char* Folder;
    const char* Title;
};
constexpr TLibrary Libraries[] = {
    {"rtl", "Run-Time Library (RTL)"},
    {"fcl", "Free Component Library (FCL)"},
};

// A unit's index pages and the kind of what each lists; routines are told
// apart by their declaration.
struct TListPage {
    // Page is a file name inside a unit's folder; a null Kind means the kind is read from each
    // entry's own page by RoutineKind.
    const char* Page;
    const char* Kind;
};
constexpr TListPage ListPages[] = {
    {"index-2.html", "constant"}, {"index-3.html", "type"}, {"index-4.html", "class"},
    {"index-5.html", nullptr},    {"index-6.html", "variable"},
};

// A file that cannot be opened gives an empty array, so a missing page simply yields no matches.
QByteArray ReadAll(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Strips every tag, decodes only the three entities shown and collapses whitespace; e.g.
// "<b>System</b>\n  unit" becomes "System unit".
QString PlainText(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return html.simplified();
}

// Names that are not plain ASCII identifiers are skipped; e.g. "A.B" or a name with a space fails.
bool IsIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// "procedure" or "function" from a routine's declaration.
QString RoutineKind(const QString& pagePath)
{
    // Scans keyword spans in page order and returns the first whose text starts with one of the
    // five words; "routine" when none matches or the page cannot be read.
    const QByteArray page = ReadAll(pagePath);
    static const QByteArray marker("<span class=\"kw\">");
    qsizetype at = 0;
    while ((at = page.indexOf(marker, at)) >= 0) {
        at += marker.size();
        for (const char* kind : {"procedure", "function", "constructor", "destructor", "operator"})
            if (page.mid(at, qsizetype(qstrlen(kind))) == kind)
                return QString::fromLatin1(kind);
    }
    return QStringLiteral("routine");
}

void AddUnit(THelpFile* file, const QString& docsRoot, const QString& library, const QString& unitFolder,
             const QString& unitName)
{
    // unitDir is the path on disk; unitContext is the same place relative to the documentation
    // root, which is how topics name their pages.
    const QString unitDir = docsRoot + QLatin1Char('/') + library + QLatin1Char('/') + unitFolder;
    const QString unitContext = library + QLatin1Char('/') + unitFolder;
    THelpTopic unit{unitContext, unitContext + QStringLiteral("/index.html"),
                    QStringLiteral("Unit %1").arg(unitName), 2, {}, {}};
    unit.Keywords << unitName + QStringLiteral(" unit");
    unit.ALinks << unitName;
    // When the unit's own topic is not added, none of its entries are read.
    if (!file->AddTopic(unit))
        return;
    // Captures the folder, the page file and the link text of each entry; the href must climb one
    // level, as in ../folder/page.html, with no anchor.
    static const QRegularExpression row(
        QStringLiteral("<span class=\"code\"><a href=\"\\.\\./([^\"/]+)/([^\"#/]+\\.html)\">([^<]*)</a>"));
    for (const TListPage& list : ListPages) {
        const QString html = QString::fromUtf8(ReadAll(unitDir + QLatin1Char('/') + QLatin1String(list.Page)));
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(3).trimmed();
            // Links into another unit's folder are skipped, so a unit gets only its own entries.
            if (m.captured(1) != unitFolder || !IsIdentifier(name))
                continue;
            const QString page = unitContext + QLatin1Char('/') + m.captured(2);
            QString context = page;
            // e.g. "rtl/system/writeln.html" gives the context "rtl/system/writeln".
            context.chop(5); // ".html"
            const QString kind = list.Kind ? QString::fromLatin1(list.Kind)
                                           : RoutineKind(docsRoot + QLatin1Char('/') + page);
            // An entry that already has a topic gains only another keyword, so a name listed on
            // two pages gets no second topic.
            const int index = file->TopicIndex(context);
            if (index >= 0) {
                file->Topics[index].Keywords << name + QLatin1Char(' ') + kind;
                continue;
            }
            THelpTopic topic{context, page, QStringLiteral("%1 %2 (%3)").arg(name, kind, unitName), 0, {}, {}};
            topic.Keywords << name + QLatin1Char(' ') + kind;
            topic.ALinks << name;
            file->AddTopic(topic);
        }
    }
}

} // namespace

THelpFile MakeFpReferenceHelpFile(const QString& docsRoot)
{
    THelpFile file;
    file.Title = QStringLiteral("Free Pascal Reference");
    file.Pages = QString::fromLatin1(FpReferencePages);
    static const QRegularExpression unitLink(QStringLiteral("<a href=\"([A-Za-z0-9_.]+)/index\\.html\">([^<]+)</a>"));
    bool any = false;
    for (const TLibrary& library : Libraries) {
        const QString folder = QString::fromLatin1(library.Folder);
        const QString index = QString::fromUtf8(ReadAll(docsRoot + QLatin1Char('/') + folder + QStringLiteral("/index.html")));
        if (index.isEmpty())
            continue;
        // The start topic is added once, before the first library found; with no library present,
        // Start stays unset and the file has no topics.
        if (!any) {
            file.Start = QString::fromLatin1(FpReferenceStart);
            file.AddTopic(THelpTopic{file.Start, QStringLiteral("fpctoc.html"), file.Title, 0, {}, {}});
            any = true;
        }
        file.AddTopic(THelpTopic{folder, folder + QStringLiteral("/index.html"),
                                 QString::fromLatin1(library.Title), 1, {}, {}});
        for (auto it = unitLink.globalMatch(index); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The unit's name is the link text with its tags stripped.
            AddUnit(&file, docsRoot, folder, m.captured(1), PlainText(m.captured(2)));
        }
    }
    return file;
}
