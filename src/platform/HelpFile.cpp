/*
 * Reads, checks and writes the help manifest laid out in HelpFile.h. ParseHelpFile turns the bytes
 * into lines and refuses the whole text when the first line is not the magic line. It then adds
 * each understood record to a THelpFile and reports every other record through the optional
 * problems list. Topics enter through AddTopic, which keeps the case-blind context index in step
 * with Topics; keyword lines find their topic through that index. HelpFileBytes writes the records
 * in an order that ParseHelpFile reads back.
 */
#include "platform/HelpFile.h"

#include "platform/SourceText.h"

namespace {

// Contexts are keyed upper-cased, so "Intro" and "INTRO" share one hash key; every insert and
// look-up must go through Key.
QString Key(const QString& context) { return context.toUpper(); }

} // namespace

int THelpFile::TopicIndex(const QString& context) const { return byContext_.value(Key(context), -1); }

bool THelpFile::AddTopic(const THelpTopic& topic)
{
    // A second topic with the same context, ignoring case, is refused and the first one stays.
    if (byContext_.contains(Key(topic.Context)))
        return false;
    // The index is taken before the append, so it is the new topic's position: with 3 topics the
    // new one gets 3.
    byContext_.insert(Key(topic.Context), int(Topics.size()));
    Topics << topic;
    return true;
}

void THelpFile::Reindex()
{
    // Needed after topics were inserted, removed or reordered by hand, because positions shift; if
    // two topics now share a context, the later one wins since insert overwrites.
    byContext_.clear();
    for (int i = 0; i < Topics.size(); ++i)
        byContext_.insert(Key(Topics[i].Context), i);
}

bool IsInsideRelativePath(const QString& path)
{
    // A backslash is refused so that a separator the split below does not see cannot hide a ".."
    // part.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    // An empty part comes from "a//b", a leading "/" or a trailing "a/"; such parts are refused
    // along with "." and "..", while "pages/intro.html" passes.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    return true;
}

std::optional<THelpFile> ParseHelpFile(const QByteArray& bytes, QStringList* problems)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // The first line is trimmed, so a CRLF file or trailing spaces still match the magic.
    if (lines.isEmpty() || lines.first().trimmed() != HelpFileMagic)
        return std::nullopt;
    auto problem = [problems](int line, const QString& text) {
        if (problems)
            *problems << QStringLiteral("line %1: %2").arg(line).arg(text);
    };
    THelpFile file;
    for (int n = 1; n < lines.size(); ++n) {
        QByteArray raw = lines[n];
        // Splitting on '\n' leaves the '\r' of CRLF lines in place; chopping it keeps it out of
        // the last field.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Only a line that begins with '#' is skipped; "  # note" is not skipped and is reported
        // as not understood.
        if (raw.trimmed().isEmpty() || raw.startsWith('#'))
            continue;
        // split always yields at least one field, so f[0] exists even for a line without tabs.
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        const QString& kind = f[0];
        if (kind == QLatin1String("Title") && f.size() == 2) {
            file.Title = f[1];
        } else if (kind == QLatin1String("Pages") && f.size() == 2 && IsInsideRelativePath(f[1])) {
            file.Pages = f[1];
        } else if (kind == QLatin1String("Start") && f.size() == 2) {
            file.Start = f[1];
        } else if (kind == QLatin1String("Topic") && f.size() == 5) {
            bool ok = false;
            const int level = f[2].toInt(&ok);
            // Only the part before '#' is checked, so "intro.html#usage" passes and "../x.html#a"
            // is refused; a level that is no number or is negative is refused too.
            if (!ok || level < 0 || f[1].isEmpty() || !IsInsideRelativePath(f[3].section(QLatin1Char('#'), 0, 0)))
                problem(n + 1, QStringLiteral("a topic needs a context string, a level and a page inside the help file's folder"));
            else if (!file.AddTopic(THelpTopic{f[1], f[3], f[4], level, {}, {}}))
                problem(n + 1, QStringLiteral("the topic %1 is there already").arg(f[1]));
        } else if ((kind == QLatin1String("Keyword") || kind == QLatin1String("ALink")) && f.size() == 3) {
            // Only topics read so far are found, so a Keyword line above its Topic line is
            // reported.
            const int index = file.TopicIndex(f[1]);
            if (index < 0 || f[2].trimmed().isEmpty())
                problem(n + 1, QStringLiteral("a keyword of an unknown topic %1, or an empty one").arg(f[1]));
            else if (kind == QLatin1String("Keyword"))
                file.Topics[index].Keywords << f[2].trimmed();
            else
                file.Topics[index].ALinks << f[2].trimmed();
        } else {
            // A known kind with the wrong field count lands here as well, for example a Title line
            // holding a tab in its text.
            problem(n + 1, QStringLiteral("not understood"));
        }
    }
    return file;
}

std::optional<THelpFile> ReadHelpFile(const QString& path, QString* error)
{
    QByteArray bytes;
    // ReadWholeFile fills *error itself when the file cannot be read or exceeds the limit.
    if (!ReadWholeFile(path, &bytes, error, HelpFileSizeLimit))
        return std::nullopt;
    std::optional<THelpFile> file = ParseHelpFile(bytes);
    // Problems in single lines are not passed on; only a wrong first line makes ReadHelpFile fail.
    if (!file && error)
        *error = QStringLiteral("This is not a help file.");
    return file;
}

QByteArray HelpFileBytes(const THelpFile& file)
{
    QString text = QLatin1String(HelpFileMagic) + QLatin1Char('\n');
    auto line = [&text](std::initializer_list<QString> fields) {
        QStringList clean;
        // Tabs and newlines inside a field become spaces and '\r' is dropped, so every record
        // stays on one line with its field count: a title "a\tb" is written as "a b".
        for (QString field : fields)
            clean << field.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        text += clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    line({QStringLiteral("Title"), file.Title});
    line({QStringLiteral("Pages"), file.Pages});
    if (!file.Start.isEmpty())
        line({QStringLiteral("Start"), file.Start});
    // All Topic lines are written before any Keyword or ALink line, so on reading each keyword's
    // topic is already known.
    for (const THelpTopic& t : file.Topics)
        line({QStringLiteral("Topic"), t.Context, QString::number(t.Level), t.Page, t.Title});
    for (const THelpTopic& t : file.Topics) {
        for (const QString& k : t.Keywords)
            line({QStringLiteral("Keyword"), t.Context, k});
        for (const QString& k : t.ALinks)
            line({QStringLiteral("ALink"), t.Context, k});
    }
    return text.toUtf8();
}
