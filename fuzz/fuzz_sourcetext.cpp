// Feeds arbitrary file contents through decoding and encoding, and the same
// bytes as text through the path-list helpers, checking the properties the
// editor relies on: decoded text is UTF-8 without CR, and saving what was
// loaded gives back the same file, with a line end after its last line.
#include "platform/SourceText.h"
#include "platform/PathHelpers.h"
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

void CheckSourceText(const QByteArray& file)
{
    const TDecodedSource decoded = DecodeSource(file);
    Check(IsValidUtf8(decoded.Utf8), "decoded text is valid UTF-8");
    Check(!decoded.Utf8.contains('\r'), "decoded text has no CR");

    // Without CR in the file, LF is its only line end: saving as Unix must
    // give back the very bytes, whatever the encoding, and an LF after a last
    // line that had none.
    const bool lastLineEnded = decoded.Utf8.isEmpty() || decoded.Utf8.endsWith('\n');
    if (!file.contains('\r')) {
        const TEncodedSource encoded = EncodeSource(decoded.Utf8, decoded.Encoding, TOutFormat::ofUnix);
        Check(encoded.Bytes == (lastLineEnded ? file : file + '\n'), "load and save as Unix gives back the file");
        Check(encoded.Encoding == decoded.Encoding, "the encoding is kept");
    }

    // In any format, reloading the saved file gives the same text back.
    for (const TOutFormat format : {TOutFormat::ofWindows, TOutFormat::ofMac, TOutFormat::ofUnix}) {
        const TEncodedSource encoded = EncodeSource(decoded.Utf8, decoded.Encoding, format);
        Check(encoded.Encoding == decoded.Encoding, "a loaded text fits its encoding");
        const TDecodedSource reloaded = DecodeSource(encoded.Bytes);
        Check(reloaded.Utf8 == (lastLineEnded ? decoded.Utf8 : decoded.Utf8 + '\n'),
              "reloading a saved file gives the same text");
        Check(reloaded.Encoding == decoded.Encoding, "reloading a saved file finds the same encoding");
    }

    // Every byte string is Windows-1252 text and comes back unchanged.
    QByteArray back;
    Check(EncodeWindows1252(DecodeWindows1252(file), &back), "every byte has a character");
    Check(back == file, "Windows-1252 round trip");
}

void CheckPathLists(const QString& text)
{
    const QStringList entries = SplitPathList(text, QStringLiteral("/sys/"), QStringLiteral("/src/"));
    Check(entries.size() == text.count(u';') + 1, "one entry per separator and one more");

    // The first item, when nothing at its ends would be trimmed away, must be
    // found again in a list that holds it.
    const QString extension = text.section(u';', 0, 0);
    auto blank = [](QChar c) { return c.unicode() <= u' '; };
    if (!extension.isEmpty() && !blank(extension.front()) && !blank(extension.back()))
        Check(ExtensionInList(extension, QStringLiteral("pas;") + extension), "a listed extension is found");
    ExtensionInList(text, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckSourceText(file);
    CheckPathLists(QString::fromUtf8(DecodeSource(file).Utf8));
    return 0;
}
