// Feeds arbitrary bytes to the configuration file reader, and records built
// from the same bytes to the writer, checking that reader and writer agree:
// a record read back from what was written is the record written, apart from
// what the file format does not keep.
#include "settings/CompilerConfig.h"
#include "settings/ConfigFile.h"
#include "platform/PathHelpers.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr int MaxListEntries = 6;
constexpr size_t MaxTextLength = 24;

TCFGInfo ReadBack(const QByteArray& bytes)
{
    TCFGInfo config;
    ReadConfigBytes(bytes, config);
    return config;
}

// A list entry as the reader returns it: no blanks; CR, LF and Ctrl+Z never
// get into a written value.
QString AsRead(const QString& text)
{
    QString result = text;
    result.remove(u' ');
    result.remove(u'\r');
    result.remove(u'\n');
    result.remove(QChar(0x1a));
    return result;
}

// A path or file value as the reader returns it: what the writer keeps (no
// CR, LF or Ctrl+Z), with the blanks inside kept and those at either end
// dropped, since folder names may hold blanks.
QString PathAsRead(const QString& text)
{
    QString result = text;
    result.remove(u'\r');
    result.remove(u'\n');
    result.remove(QChar(0x1a));
    qsizetype start = 0;
    qsizetype end = result.size();
    while (start < end && result[start] == u' ')
        ++start;
    while (end > start && result[end - 1] == u' ')
        --end;
    return result.sliced(start, end - start);
}

TConfigList ListAsRead(const TConfigList& written)
{
    TConfigList list;
    for (const QString& entry : written)
        list.Add(AsRead(entry));
    list.SetSorted();
    return list;
}

// The record a read of the written record gives: what the format keeps, with
// the documented differences.
TCFGInfo ExpectedBack(const TCFGInfo& written)
{
    TCFGInfo want = written;
    want.SaveCfg = false;
    want.Target = tkMSDOS;
    want.SrcPath = PathAsRead(written.SrcPath);
    want.ObjPath = PathAsRead(written.ObjPath);
    want.ObjImpPath = PathAsRead(written.ObjImpPath);
    if (!written.OutPath.isEmpty())
        want.OutPath = PathAsRead(ShortPathOf(AddBackslash(written.OutPath)));
    const bool kindsDefault = written.Target != tkMSDOS && FileNamePart(written.Stub) == DefaultStub(written.Target);
    want.Stub = kindsDefault ? QString() : PathAsRead(written.Stub);
    if (want.Stub.isEmpty())
        want.Stub = DefaultStub(tkMSDOS);
    want.Units = ListAsRead(written.Units);
    want.Defines = ListAsRead(written.Defines);
    return want;
}

void CheckFileBytes(const QByteArray& file)
{
    TCFGInfo read = ReadBack(file);
    Check(read.Target == tkMSDOS && !read.SaveCfg, "a read gives the MS-DOS target, not to be saved");
    Check(read.Units.IsSorted() && read.Defines.IsSorted(), "a read leaves the lists sorted");
    for (const QString* text : {&read.SrcPath, &read.ObjPath, &read.ObjImpPath, &read.OutPath, &read.Stub})
        Check(!text->startsWith(u' ') && !text->endsWith(u' ') && !text->contains(u'\r') && !text->contains(u'\n'),
              "read paths hold no blank at either end, no CR and no LF");

    Check(ReadBack(ConfigFileBytes(read)) == ExpectedBack(read), "a read record written and read again is itself");
}

QString Text(FuzzedDataProvider& data)
{
    const std::string bytes = data.ConsumeRandomLengthString(MaxTextLength);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void FillList(FuzzedDataProvider& data, TConfigList& list)
{
    const bool sortedFirst = data.ConsumeBool();
    if (sortedFirst)
        list.SetSorted();
    const int count = data.ConsumeIntegralInRange(0, MaxListEntries);
    for (int i = 0; i < count; ++i)
        list.Add(Text(data));
}

TCFGInfo RecordFrom(FuzzedDataProvider& data)
{
    TCFGInfo config;
    config.SaveCfg = true;
    // One past the table as well: a kind the record should never hold.
    config.Target = data.ConsumeIntegralInRange(0, int(TargetKindCount));
    config.Stack = data.ConsumeIntegral<qint32>();
    config.ObjMax = data.ConsumeIntegral<qint32>();
    config.ExeMax = data.ConsumeIntegral<qint32>();
    config.ResMax = data.ConsumeIntegral<qint32>();
    config.SrcPath = Text(data);
    config.ObjPath = Text(data);
    config.ObjImpPath = Text(data);
    config.OutPath = Text(data);
    // Often a kind's default stub, with or without a folder, to reach the
    // rule that leaves it out of the file.
    config.Stub = data.ConsumeBool() ? Text(data) + DefaultStub(data.ConsumeIntegralInRange(0, TargetKindCount - 1))
                                     : Text(data);
    for (bool& on : config.Switches)
        on = data.ConsumeBool();
    FillList(data, config.Units);
    FillList(data, config.Defines);
    return config;
}

void CheckRecord(FuzzedDataProvider& data)
{
    const TCFGInfo written = RecordFrom(data);
    const QByteArray file = ConfigFileBytes(written);
    Check(file.endsWith("\r\n"), "every written line ends with CR LF");
    Check(!file.contains('\x1a'), "a written file holds no Ctrl+Z");
    Check(ReadBack(file) == ExpectedBack(written), "a written record reads back as written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckFileBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    FuzzedDataProvider provider(data, size);
    CheckRecord(provider);
    return 0;
}
