#include "settings/ConfigFile.h"

#include <optional>

#include <QFileInfo>

#include "platform/SourceText.h"
#include "settings/EnvironmentSettings.h"
#include "platform/PathHelpers.h"

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t CarriageReturn = u'\r';
constexpr char16_t LineFeed = u'\n';
constexpr char EndOfFileMark = '\x1a'; // Ctrl+Z
constexpr char LineEnd[] = "\r\n";
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// The global file's folder below the installation root.
constexpr const char* GlobalConfigFolder = "/BIN/";

constexpr const char* StubKeyword = "STUB";
constexpr const char* SrcPathKeyword = "SRCPATH";
constexpr const char* ObjPathKeyword = "OBJPATH";
constexpr const char* ObjImpPathKeyword = "OBJIMPPATH";
constexpr const char* OutPathKeyword = "OUTPATH";
constexpr const char* StackKeyword = "STACK";
constexpr const char* ObjMaxKeyword = "OBJMAX";
constexpr const char* ResMaxKeyword = "RESMAX";
constexpr const char* ExeMaxKeyword = "EXEMAX";
constexpr const char* UsesKeyword = "USES";
constexpr const char* DefKeyword = "DEF";
// Read only: "OPT+"/"OPT-" sets both optimisation switches.
constexpr const char* BothOptimizationsToken = "OPT";
constexpr char16_t SwitchOn = u'+';
constexpr char16_t SwitchOff = u'-';

struct TNumberKeyword {
    const char* Keyword;
    qint32 TCFGInfo::*Field;
};
// In the order they are written.
constexpr TNumberKeyword NumberKeywords[] = {
    {StackKeyword, &TCFGInfo::Stack},
    {ObjMaxKeyword, &TCFGInfo::ObjMax},
    {ResMaxKeyword, &TCFGInfo::ResMax},
    {ExeMaxKeyword, &TCFGInfo::ExeMax},
};

struct TTextKeyword {
    const char* Keyword;
    QString TCFGInfo::*Field;
};
constexpr TTextKeyword TextKeywords[] = {
    {SrcPathKeyword, &TCFGInfo::SrcPath},
    {ObjPathKeyword, &TCFGInfo::ObjPath},
    {ObjImpPathKeyword, &TCFGInfo::ObjImpPath},
    {OutPathKeyword, &TCFGInfo::OutPath},
    {StubKeyword, &TCFGInfo::Stub},
};

struct TListKeyword {
    const char* Keyword;
    TConfigList TCFGInfo::*Field;
};
constexpr TListKeyword ListKeywords[] = {
    {UsesKeyword, &TCFGInfo::Units},
    {DefKeyword, &TCFGInfo::Defines},
};

QString UpperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = base;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    return value < base ? value : -1;
}

bool SetSwitch(const QString& keyword, TCFGInfo& config)
{
    if (keyword.isEmpty() || (keyword.back() != SwitchOn && keyword.back() != SwitchOff))
        return false;
    const bool on = keyword.back() == SwitchOn;
    const QStringView token = QStringView(keyword).chopped(1);
    if (token == QLatin1StringView(BothOptimizationsToken)) {
        config.Switches[swOPTREG] = on;
        config.Switches[swOPTFRM] = on;
        return true;
    }
    for (size_t i = 0; i < CompilerSwitches.size(); ++i)
        if (token == QLatin1StringView(CompilerSwitches[i].Token)) {
            config.Switches[i] = on;
            return true;
        }
    return false;
}

void ApplyLine(const TConfigLine& line, TCFGInfo& config)
{
    for (const TNumberKeyword& k : NumberKeywords)
        if (line.Keyword == QLatin1StringView(k.Keyword)) {
            if (const std::optional<qint32> number = ParseConfigNumber(line.Value))
                config.*k.Field = *number;
            return;
        }
    for (const TTextKeyword& k : TextKeywords)
        if (line.Keyword == QLatin1StringView(k.Keyword)) {
            config.*k.Field = line.Text;
            return;
        }
    for (const TListKeyword& k : ListKeywords)
        if (line.Keyword == QLatin1StringView(k.Keyword)) {
            (config.*k.Field).Add(line.Value);
            return;
        }
    SetSwitch(line.Keyword, config);
}

// The text up to the first Ctrl+Z, as UTF-8 when it is valid UTF-8 (a
// byte-order mark dropped) and as Windows-1252 otherwise.
QString DecodeConfigText(QByteArray bytes)
{
    const qsizetype end = bytes.indexOf(EndOfFileMark);
    if (end >= 0)
        bytes.truncate(end);
    if (!IsValidUtf8(bytes))
        return DecodeWindows1252(bytes);
    if (bytes.startsWith(Utf8Bom))
        bytes.remove(0, Utf8Bom.size());
    return QString::fromUtf8(bytes);
}

// Calls lineDone for every line: each ends at CR LF, CR or LF (files
// written by hand or by other tools on Linux end their lines in LF alone);
// text after the last line end is a line when not empty.
template <typename F>
void ForEachLine(QStringView text, F lineDone)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != CarriageReturn && text[i] != LineFeed) {
            ++i;
            continue;
        }
        lineDone(text.sliced(start, i - start));
        if (text[i] == CarriageReturn && i + 1 < text.size() && text[i + 1] == LineFeed)
            ++i;
        ++i;
        start = i;
    }
    if (start < text.size())
        lineDone(text.sliced(start));
}

// A value never breaks its line: CR or LF would start a new entry and
// Ctrl+Z would end the file for the reader.
QByteArray LineSafe(const QString& value)
{
    QString safe = value;
    safe.remove(QChar(CarriageReturn));
    safe.remove(QChar(LineFeed));
    safe.remove(QChar(EndOfFileMark));
    return safe.toUtf8();
}

void AppendLine(QByteArray& out, const char* keyword, const QString& value)
{
    out += keyword;
    out += ' ';
    out += LineSafe(value);
    out += LineEnd;
}

bool StubLineNeeded(const TCFGInfo& config)
{
    // For another kind the reader, whose target is always MS-DOS, gets its
    // default stub back anyway; only a different stub needs saying.
    return config.Target == tkMSDOS || FileNamePart(config.Stub) != DefaultStub(config.Target);
}

} // namespace

std::optional<qint32> ParseConfigNumber(QStringView text)
{
    constexpr qint64 Limit = qint64(1) << 31; // the magnitude of the most negative value
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    auto isX = [&](qsizetype at) { return at < text.size() && (text[at] == u'X' || text[at] == u'x'); };
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (isX(i)) {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == u'0' && isX(i + 1)) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > Limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value >= Limit)
        return std::nullopt;
    return static_cast<qint32>(value);
}

TConfigLine SplitConfigLine(QStringView line)
{
    TConfigLine result;
    bool inValue = false;
    qsizetype textStart = -1; // the value's first non-blank character
    qsizetype textEnd = -1;   // after its last one
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == Blank) {
            inValue = inValue || !result.Keyword.isEmpty();
            continue;
        }
        if (inValue) {
            result.Value.append(c);
            if (textStart < 0)
                textStart = i;
            textEnd = i + 1;
        } else {
            result.Keyword.append(c);
        }
    }
    result.Keyword = UpperAscii(result.Keyword);
    if (textStart >= 0)
        result.Text = line.sliced(textStart, textEnd - textStart).toString();
    return result;
}

void ReadConfigBytes(const QByteArray& bytes, TCFGInfo& config)
{
    SetConfigDefaults(config);
    config.Stub.clear();
    const QString text = DecodeConfigText(bytes);
    ForEachLine(text, [&](QStringView line) {
        ApplyLine(SplitConfigLine(line), config);
        // Without a stub of its own the file gets the MS-DOS one, but only
        // once it has a line: an empty file leaves the stub to the build.
        if (config.Stub.isEmpty() && config.Target == tkMSDOS)
            config.Stub = DefaultStub(tkMSDOS);
    });
    config.Units.SetSorted();
    config.Defines.SetSorted();
}

bool ReadConfigFile(const QString& path, TCFGInfo& config, QString* error)
{
    SetConfigDefaults(config);
    QByteArray bytes;
    if (path.isEmpty())
        return false;
    QString reason;
    if (!ReadWholeFile(path, &bytes, &reason, ConfigFileSizeLimit)) {
        if (error && QFileInfo::exists(path))
            *error = reason;
        return false;
    }
    ReadConfigBytes(bytes, config);
    return true;
}

QByteArray ConfigFileBytes(const TCFGInfo& config)
{
    QByteArray out;
    if (StubLineNeeded(config))
        AppendLine(out, StubKeyword, config.Stub);
    // The search paths are written also when empty, so that an emptied path
    // does not come back as the default.
    AppendLine(out, SrcPathKeyword, config.SrcPath);
    for (const TNumberKeyword& k : NumberKeywords)
        AppendLine(out, k.Keyword, QString::number(config.*k.Field));
    AppendLine(out, ObjPathKeyword, config.ObjPath);
    AppendLine(out, ObjImpPathKeyword, config.ObjImpPath);
    if (!config.OutPath.isEmpty())
        AppendLine(out, OutPathKeyword, ShortPathOf(AddBackslash(config.OutPath)));
    for (const TListKeyword& k : ListKeywords)
        for (const QString& entry : config.*k.Field)
            AppendLine(out, k.Keyword, entry);
    for (size_t i = 0; i < CompilerSwitches.size(); ++i) {
        out += CompilerSwitches[i].Token;
        out += config.Switches[i] ? char(SwitchOn) : char(SwitchOff);
        out += LineEnd;
    }
    return out;
}

bool WriteConfigFile(const QString& path, const TCFGInfo& config, QString* error)
{
    if (error)
        error->clear();
    if (!config.SaveCfg || path.isEmpty())
        return false;
    return WriteFileAtomically(path, ConfigFileBytes(config), error);
}

QString GlobalConfigFileName()
{
    return EnvironmentSettings.RootDir + QLatin1StringView(GlobalConfigFolder) + QLatin1StringView(GlobalConfigName);
}

void LoadGlobalConfig(TCFGInfo& config, QString* error)
{
    SetConfigDefaults(config);
    ReadConfigFile(GlobalConfigFileName(), config, error);
}
