// orxmkhelp: lays out the help folder of the installation.
//
//   orxmkhelp SOURCE HELP [FPDOCS]
//
// SOURCE holds the manifest orxhelp.hlp and the topic pages in orxhelp/;
// the pages are copied into HELP/orxhelp/, with @KEY_MAPPINGS@ replaced by
// the tables of the editor's key mappings. With FPDOCS (the fp-docs HTML
// folder) the Free Pascal reference becomes HELP/fpref.hlp, its pages
// reached through the link HELP/fpref. Last, the keywords of the help files
// make the index HELP/orxpl.hdx. Files whose bytes would not change are
// left alone, so that a rebuild touches nothing.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "editor/KeyMappings.h"
#include "platform/SourceText.h"
#include "shell/FpReference.h"
#include "platform/HelpFile.h"
#include "shell/HelpIndex.h"
#include "shell/HelpIndexWriter.h"

namespace {

// The manifest's file name, used three ways: to read it from SOURCE, to write it to HELP, and as
// the first name in the index's file list, which gives its entries the file number 0.
constexpr const char* MainHelpFileName = "orxhelp.hlp";

// Prints the message with the tool's prefix on stderr and returns exit status 1, so that main can
// end with `return Fail(...)`.
int Fail(const QString& message)
{
    std::fprintf(stderr, "orxmkhelp: %s\n", qPrintable(message));
    return 1;
}

// When the old file opens and holds exactly these bytes, nothing is written and the file's time
// stays as it was. A missing, unreadable or different file goes through WriteFileAtomically, whose
// result and error are passed on.
bool WriteIfChanged(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    return WriteFileAtomically(path, bytes, error);
}

// For each mapping index from 0 to KeyMappingCount - 1 it adds a level-3 heading with its name,
// then that mapping's markdown and a blank line. Index 0 is marked as the base set and every other
// index as additions to it. KeyMappingNames() must hold at least KeyMappingCount names.
QString KeyMappingTables()
{
    QString text;
    const QStringList names = KeyMappingNames();
    for (int i = 0; i < KeyMappingCount; ++i) {
        text += QStringLiteral("### %1%2\n\n").arg(names[i], i == 0 ? QStringLiteral(" (the keys every mapping starts from)")
                                                                 : QStringLiteral(" (besides the Default keys)"));
        text += KeyMappingMarkdown(i) + QLatin1Char('\n');
    }
    return text;
}

bool CopyPages(const QString& from, const QString& to, QString* error)
{
    // mkpath also makes any missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("cannot make %1").arg(to);
        return false;
    }
    // The tables are built once and shared by every page.
    const QString tables = KeyMappingTables();
    // Only the top level of the folder is copied. QDir::Files leaves out subfolders, and hidden
    // files are skipped by default. The first failure stops the copy, and pages already written
    // stay.
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files)) {
        QFile in(info.filePath());
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(info.filePath(), in.errorString());
            return false;
        }
        QByteArray bytes = in.readAll();
        // suffix() is the text after the last dot and is compared with case: "keys.md" gets the
        // tables, "keys.MD" is copied unchanged.
        if (info.suffix() == QLatin1String("md"))
            bytes.replace("@KEY_MAPPINGS@", tables.toUtf8());
        if (!WriteIfChanged(to + QLatin1Char('/') + info.fileName(), bytes, error))
            return false;
    }
    return true;
}

// The link to the reference's pages; removed when there are none.
bool LinkFpReference(const QString& helpDir, const QString& docsRoot, QString* error)
{
    // FpReferencePages is a name inside the help folder, and the link is made there.
    const QString link = helpDir + QLatin1Char('/') + QLatin1String(FpReferencePages);
    const QFileInfo info(link);
    // symLinkTarget() is absolute, and so is docsRoot (see main), so an unchanged link compares
    // equal and is left alone.
    if (info.isSymLink() && info.symLinkTarget() == docsRoot)
        return true;
    // isSymLink() also catches a link whose target is gone, which exists() reports as missing. If
    // the removal fails, QFile::link below fails because the name is taken, and that error is
    // reported.
    if (info.isSymLink() || info.exists())
        QFile::remove(link);
    if (!docsRoot.isEmpty() && !QFile::link(docsRoot, link)) {
        *error = QStringLiteral("cannot link %1 to %2").arg(link, docsRoot);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so 3 or 4 entries mean SOURCE, HELP and an optional
    // FPDOCS.
    if (args.size() < 3 || args.size() > 4)
        return Fail(QStringLiteral("usage: orxmkhelp SOURCE HELP [FPDOCS]"));
    const QString source = args[1], helpDir = args[2];
    QString error;

    const QString manifestPath = source + QLatin1Char('/') + QLatin1String(MainHelpFileName);
    QFile manifestFile(manifestPath);
    if (!manifestFile.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("%1: %2").arg(manifestPath, manifestFile.errorString()));
    QStringList problems;
    // A parse that yields nothing and a parse with problems both stop the run before anything is
    // written.
    std::optional<THelpFile> main = ParseHelpFile(manifestFile.readAll(), &problems);
    if (!main)
        return Fail(QStringLiteral("%1: not a help file").arg(manifestPath));
    if (!problems.isEmpty())
        return Fail(manifestPath + QStringLiteral(": ") + problems.join(QStringLiteral("; ")));
    // Only the file part before '#' has to exist: a topic page "editing.md#keys" checks
    // SOURCE/<Pages>/editing.md.
    for (const THelpTopic& topic : main->Topics)
        if (!QFileInfo::exists(source + QLatin1Char('/') + main->Pages + QLatin1Char('/') + topic.Page.section(QLatin1Char('#'), 0, 0)))
            return Fail(QStringLiteral("%1: the page %2 of %3 is missing").arg(manifestPath, topic.Page, topic.Context));
    // The pages are written before the manifest, and the manifest is written through
    // HelpFileBytes, not copied byte for byte.
    if (!CopyPages(source + QLatin1Char('/') + main->Pages, helpDir + QLatin1Char('/') + main->Pages, &error)
        || !WriteIfChanged(helpDir + QLatin1Char('/') + QLatin1String(MainHelpFileName), HelpFileBytes(*main), &error))
        return Fail(error);

    // The order of this list gives each help file its number in the index: the manifest is 0 and
    // the reference, when present, is 1.
    QList<std::pair<QString, THelpFile>> files{{QString::fromLatin1(MainHelpFileName), *main}};
    // The reference is used only when FPDOCS is given and holds rtl/index.html. Otherwise docsRoot
    // is empty, and the reference file and link from an earlier run are removed.
    const QString docsRoot = args.size() == 4 && QFileInfo::exists(args[3] + QStringLiteral("/rtl/index.html"))
                                 ? QFileInfo(args[3]).absoluteFilePath() : QString();
    const QString fpPath = helpDir + QLatin1Char('/') + QLatin1String(FpReferenceHelpFileName);
    if (!docsRoot.isEmpty()) {
        const THelpFile reference = MakeFpReferenceHelpFile(docsRoot);
        if (!WriteIfChanged(fpPath, HelpFileBytes(reference), &error))
            return Fail(error);
        files.append({QString::fromLatin1(FpReferenceHelpFileName), reference});
    } else {
        // The result is not needed: a file that is already absent is the wanted state.
        QFile::remove(fpPath);
    }
    if (!LinkFpReference(helpDir, docsRoot, &error))
        return Fail(error);

    QStringList names;
    QList<THelpIndexEntry> entries;
    // Every keyword of every topic becomes one entry, carrying the topic's context and title as
    // UTF-8 and the number of its help file. A topic with three keywords gives three entries.
    for (const auto& [name, file] : files) {
        const int number = int(names.size());
        names << name;
        for (const THelpTopic& topic : file.Topics)
            for (const QString& keyword : topic.Keywords)
                entries << THelpIndexEntry{keyword.toUtf8(), topic.Context.toUtf8(), topic.Title.toUtf8(), number};
    }
    QByteArray index;
    THelpIndexLayout layout;
    // layout is filled by the writer and used only for the summary line below.
    if (!WriteHelpIndexBytes(names, entries, &index, &error, 4, &layout)
        || !WriteIfChanged(helpDir + QLatin1Char('/') + QLatin1String(HelpIndexFileName), index, &error))
        return Fail(error);
    std::printf("orxmkhelp: %d help files, %d index entries in %d blocks of %d KB\n", int(names.size()),
                layout.EntryCount, layout.BlockCount, layout.BlockKilobytes);
    return 0;
}
