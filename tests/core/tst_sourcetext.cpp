/*
 * Tests the source-text layer: checking UTF-8, turning file bytes into LF-ended UTF-8 with a
 * detected encoding, encoding that text back with a chosen line-end format and code page, and the
 * file helpers that read under a size cap, write atomically and make backups. Each data-driven
 * slot has a _data function that fills QTest rows and a body that fetches one row at a time and
 * compares results. The round-trip rows pass DecodeSource output straight into EncodeSource, so
 * the two must agree on encodings and line ends. Every file test works in its own QTemporaryDir,
 * and several also check that no stray files are left behind.
 */
#include "platform/SourceText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

// QTest columns and QFETCH can only hold types registered with the meta-type system, so both enums
// need these declarations.
Q_DECLARE_METATYPE(TTextEncoding)
Q_DECLARE_METATYPE(TOutFormat)

namespace {

// Holds only the owner, group and other read bits. It is used to lock a file, and later as the
// expected mask after a refused write.
constexpr QFileDevice::Permissions ReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Every byte but CR and LF, then LF-ended lines: not valid UTF-8, so a
// Windows-1252 file that uses all of the code page.
QByteArray AllBytesWithLines(const QByteArray& lineEnd)
{
    // CR and LF are skipped so that the only line ends are the inserted ones. A stray CR would be
    // decoded to LF and come back in the chosen format. With "\r\n" there are 254 content bytes
    // plus 8 line ends, giving 270 bytes.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
        // This fires after bytes 31, 63, …, 255, so the file also ends with a line end.
        // EncodeSource adds one to an unterminated last line, so a file without a final line end
        // would not round-trip.
        if (b % 32 == 31)
            bytes.append(lineEnd);
    }
    return bytes;
}

} // namespace

// One private slot per test. QTest runs them in declaration order.
class TestSourceText : public QObject {
    Q_OBJECT

private slots:

    // These slots work on byte arrays in memory.
    void isValidUtf8_data();
    void isValidUtf8();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void roundTrip_data();
    void roundTrip();
    void windows1252Characters();

    // These slots touch the real file system.
    void windows1252FileRoundTripsOnDisk();
    void writeCreatesAndReplaces();
    void writeKeepsPermissions();
    void writeThroughSymlink();
    void writeRefusesReadOnlyFile();
    void writeFailsInMissingFolder();
    void writeFailsOnFolder();
    void readMissingFile();
    void readUpToTheCap();
    void backupReplacesOlderOnlyWhenComplete();
};

void TestSourceText::isValidUtf8_data()
{
    // Each row is a byte string and whether IsValidUtf8 must accept it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    // QByteArrayLiteral keeps the embedded NUL. QByteArray(const char*) would stop at it, so the
    // row checks that NUL counts as ordinary ASCII.
    QTest::newRow("ASCII with NUL") << QByteArrayLiteral("begin\0end.") << true;
    // A multibyte sequence after a 20-byte ASCII run must still be checked and accepted.
    QTest::newRow("long ASCII then 2-byte") << QByteArray("0123456789abcdef0123\xC3\xA9") << true;
    QTest::newRow("2, 3, 4 bytes") << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") << true;
    // Both ends of the accepted range are covered: the highest three-byte value and the highest
    // code point. The rows below cover overlong forms, surrogates, values past the maximum and a
    // lead byte that can never start a sequence.
    QTest::newRow("U+FFFF") << QByteArray("\xEF\xBF\xBF") << true;
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("overlong 2") << QByteArray("\xC0\x80") << false;
    QTest::newRow("overlong 2, C1") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("overlong 3") << QByteArray("\xE0\x9F\xBF") << false;
    QTest::newRow("overlong 4") << QByteArray("\xF0\x8F\xBF\xBF") << false;
    QTest::newRow("surrogate low end") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("surrogate high end") << QByteArray("\xED\xBF\xBF") << false;
    // This is the value just below the surrogate block. It shows that the surrogate check is tight
    // at its lower bound.
    QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << true;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    // Truncation is tested both at the end of input and before more ASCII. An ASCII byte must not
    // be taken as a continuation byte.
    QTest::newRow("truncated at end") << QByteArray("abc\xE2\x82") << false;
    // The literal is split because "\x82abc" would be read as one long hex escape.
    QTest::newRow("truncated before ASCII") << QByteArray("\xE2\x82" "abc") << false;
    QTest::newRow("bad third byte") << QByteArray("\xE2\x82\x41") << false;
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << false;
}

void TestSourceText::isValidUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(IsValidUtf8(bytes), valid);
}

void TestSourceText::decode_data()
{
    // Each row is the file bytes, the expected UTF-8 text and the encoding DecodeSource must
    // report.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::newRow("empty") << QByteArray() << QByteArray() << TTextEncoding::Utf8;
    QTest::newRow("LF kept") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << TTextEncoding::Utf8;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << TTextEncoding::Utf8;
    // CR LF and a lone CR both become one LF.
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QByteArray("a\nb\n") << TTextEncoding::Utf8;
    // CR CR LF gives two lines. LF CR also gives two, because only the CR LF order is joined.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\n\nb") << TTextEncoding::Utf8;
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\n\nb") << TTextEncoding::Utf8;
    QTest::newRow("NUL survives") << QByteArrayLiteral("a\0\r\nb") << QByteArrayLiteral("a\0\nb") << TTextEncoding::Utf8;
    // A BOM sets Utf8Bom and is removed from the text. A file holding only the BOM decodes to
    // empty text.
    QTest::newRow("BOM stripped") << QByteArray("\xEF\xBB\xBFx\r\n") << QByteArray("x\n") << TTextEncoding::Utf8Bom;
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QByteArray() << TTextEncoding::Utf8Bom;
    // Bytes that are not valid UTF-8 are read as Windows-1252 and converted to UTF-8 while line
    // ends are still normalised.
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9\r\n") << QByteArray("caf\xC3\xA9\n")
                                  << TTextEncoding::Windows1252;
    // In the C1 range, defined bytes map to their characters. An undefined byte such as 0x81
    // becomes the matching control code point.
    QTest::newRow("Windows-1252 C1 range") << QByteArray("\x80\x81\x9F") << QByteArray("\xE2\x82\xAC\xC2\x81\xC5\xB8")
                                           << TTextEncoding::Windows1252;
    // A BOM does not force UTF-8. When the rest is invalid, the whole file, BOM bytes included, is
    // decoded as Windows-1252 text.
    QTest::newRow("BOM before bad UTF-8 is text")
        << QByteArray("\xEF\xBB\xBF\xFF") << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBF") << TTextEncoding::Windows1252;
}

void TestSourceText::decode()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(TTextEncoding, encoding);
    const TDecodedSource decoded = DecodeSource(file);
    QCOMPARE(decoded.Utf8, text);
    QCOMPARE(decoded.Encoding, encoding);
}

void TestSourceText::encode_data()
{
    // Each row gives the text, the requested encoding and the line-end format, then the expected
    // bytes and the encoding actually written.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<TOutFormat>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TTextEncoding>("written");

    const auto utf8 = TTextEncoding::Utf8;
    const auto cp1252 = TTextEncoding::Windows1252;
    QTest::newRow("Windows") << QByteArray("a\nb\n") << utf8 << TOutFormat::ofWindows << QByteArray("a\r\nb\r\n") << utf8;
    QTest::newRow("Mac") << QByteArray("a\nb\n") << utf8 << TOutFormat::ofMac << QByteArray("a\rb\r") << utf8;
    // Every input line end, whether CR LF, lone CR or LF, is rewritten in the target format. CR LF
    // counts as a single line end rather than two.
    QTest::newRow("Unix") << QByteArray("a\r\nb\rc\n") << utf8 << TOutFormat::ofUnix << QByteArray("a\nb\nc\n") << utf8;
    QTest::newRow("CR LF is one line end") << QByteArray("a\r\nb\r\n") << utf8 << TOutFormat::ofWindows
                                           << QByteArray("a\r\nb\r\n") << utf8;
    // An unterminated last line gets the format's line end.
    QTest::newRow("last line gets CR LF") << QByteArray("a\nb") << utf8 << TOutFormat::ofWindows
                                          << QByteArray("a\r\nb\r\n") << utf8;
    QTest::newRow("last line gets CR") << QByteArray("end.\r\nx") << utf8 << TOutFormat::ofMac
                                       << QByteArray("end.\rx\r") << utf8;
    QTest::newRow("last line gets LF") << QByteArray("x") << utf8 << TOutFormat::ofUnix << QByteArray("x\n") << utf8;
    QTest::newRow("empty lines") << QByteArray("\n\n") << utf8 << TOutFormat::ofMac << QByteArray("\r\r") << utf8;
    // Empty text writes no line end, but a Utf8Bom request still writes the BOM.
    QTest::newRow("empty") << QByteArray() << TTextEncoding::Utf8Bom << TOutFormat::ofUnix << QByteArray("\xEF\xBB\xBF")
                           << TTextEncoding::Utf8Bom;
    QTest::newRow("BOM") << QByteArray("x\n") << TTextEncoding::Utf8Bom << TOutFormat::ofWindows
                         << QByteArray("\xEF\xBB\xBFx\r\n") << TTextEncoding::Utf8Bom;
    QTest::newRow("Windows-1252") << QByteArray("\xE2\x82\xAC caf\xC3\xA9\n") << cp1252 << TOutFormat::ofWindows
                                  << QByteArray("\x80 caf\xE9\r\n") << cp1252;
    // If a character has no Windows-1252 byte, the whole text is written as plain UTF-8 without a
    // BOM. The returned Encoding reports the fallback so the caller can tell.
    QTest::newRow("outside the code page: UTF-8") << QByteArray("\xCE\xA9 caf\xC3\xA9\n") << cp1252
                                                  << TOutFormat::ofWindows << QByteArray("\xCE\xA9 caf\xC3\xA9\r\n")
                                                  << utf8;
    QTest::newRow("beyond the BMP: UTF-8") << QByteArray("\xF0\x9F\x98\x80\n") << cp1252 << TOutFormat::ofUnix
                                           << QByteArray("\xF0\x9F\x98\x80\n") << utf8;
}

void TestSourceText::encode()
{
    QFETCH(QByteArray, text);
    QFETCH(TTextEncoding, encoding);
    QFETCH(TOutFormat, format);
    QFETCH(QByteArray, file);
    QFETCH(TTextEncoding, written);
    const TEncodedSource encoded = EncodeSource(text, encoding, format);
    QCOMPARE(encoded.Bytes, file);
    QCOMPARE(encoded.Encoding, written);
}

void TestSourceText::roundTrip_data()
{
    // Each file must decode to the listed encoding and encode back, in the listed format, to
    // exactly the same bytes.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TOutFormat>("format");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::newRow("Windows-1252, LF") << AllBytesWithLines("\n") << TOutFormat::ofUnix << TTextEncoding::Windows1252;
    QTest::newRow("Windows-1252, CR LF") << AllBytesWithLines("\r\n") << TOutFormat::ofWindows
                                         << TTextEncoding::Windows1252;
    QTest::newRow("Windows-1252, CR") << AllBytesWithLines("\r") << TOutFormat::ofMac << TTextEncoding::Windows1252;
    // The NUL line checks that an embedded NUL survives both directions.
    QTest::newRow("UTF-8, CR LF, a NUL line")
        << QByteArrayLiteral("x := '\xE2\x82\xAC';\r\n\0\r\nend.\r\n") << TOutFormat::ofWindows << TTextEncoding::Utf8;
    // Only the first BOM is stripped. The second stays as text and must come back after the BOM
    // that encoding adds.
    QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xC3\xA9\n") << TOutFormat::ofUnix
                                        << TTextEncoding::Utf8Bom;
}

void TestSourceText::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(TOutFormat, format);
    QFETCH(TTextEncoding, encoding);
    const TDecodedSource decoded = DecodeSource(file);
    QCOMPARE(decoded.Encoding, encoding);
    // The decoded text must be valid UTF-8 whatever the file's encoding, because EncodeSource
    // receives it as UTF-8.
    QVERIFY(IsValidUtf8(decoded.Utf8));
    const TEncodedSource encoded = EncodeSource(decoded.Utf8, decoded.Encoding, format);
    QCOMPARE(encoded.Bytes, file);
    QCOMPARE(encoded.Encoding, encoding);
}

void TestSourceText::windows1252Characters()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    // Each byte must decode to exactly one QChar, so the index of a character equals its byte
    // value.
    QCOMPARE(text.size(), 256);
    // Spot checks across the C1 range, including the undefined bytes.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x0081));
    QCOMPARE(text.at(0x85), QChar(0x2026));
    QCOMPARE(text.at(0x8A), QChar(0x0160));
    QCOMPARE(text.at(0x8D), QChar(0x008D));
    QCOMPARE(text.at(0x96), QChar(0x2013));
    QCOMPARE(text.at(0x99), QChar(0x2122));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xA0), QChar(0x00A0));
    QCOMPARE(text.at(0xFF), QChar(0x00FF));

    QByteArray back;
    // Encoding all 256 decoded characters must rebuild every byte, including the undefined ones.
    QVERIFY(EncodeWindows1252(text, &back));
    QCOMPARE(back, all);

    // Encoding fails for a character outside the code page and for a character outside the BMP,
    // which is stored as a surrogate pair.
    QVERIFY(!EncodeWindows1252(QStringLiteral("a\u4E2D"), &back));
    QVERIFY(!EncodeWindows1252(QString::fromUtf8("\xF0\x9F\x98\x80"), &back));
    QVERIFY(!EncodeWindows1252(QString(QChar(0x0080)), &back)); // U+0080 has no byte: 0x80 is the euro sign
}

void TestSourceText::windows1252FileRoundTripsOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("latin.pas"));
    const QByteArray original = AllBytesWithLines("\r\n");
    // This follows the editor's own path: a capped whole-file read, decode, encode in the detected
    // encoding, then an atomic write. The bytes on disk must be unchanged.
    WriteFile(path, original);

    QByteArray bytes;
    QString error;
    QVERIFY(ReadWholeFile(path, &bytes, &error));
    const TDecodedSource decoded = DecodeSource(bytes);
    const TEncodedSource encoded = EncodeSource(decoded.Utf8, decoded.Encoding, TOutFormat::ofWindows);
    QVERIFY2(WriteFileAtomically(path, encoded.Bytes, &error), qPrintable(error));
    QCOMPARE(ReadFile(path), original);
}

void TestSourceText::writeCreatesAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prog.pas"));
    QString error;
    // The first write creates the file and the second replaces it. The NUL shows that content is
    // written by length, not as a C string.
    QVERIFY2(WriteFileAtomically(path, QByteArrayLiteral("new\0file"), &error), qPrintable(error));
    QCOMPARE(ReadFile(path), QByteArrayLiteral("new\0file"));
    QVERIFY2(WriteFileAtomically(path, "second", &error), qPrintable(error));
    QCOMPARE(ReadFile(path), QByteArray("second"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"prog.pas"}); // no temporary left behind
}

void TestSourceText::writeKeepsPermissions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("run.sh"));
    WriteFile(path, "old");
    // Execute and group/other bits are mixed so that a write which fell back to default
    // permissions would show up.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(path, mode));
    // The baseline is what QFileInfo reports after setPermissions, not mode itself, so the check
    // holds whatever bits the file system kept.
    const QFileDevice::Permissions before = QFileInfo(path).permissions();

    QString error;
    QVERIFY2(WriteFileAtomically(path, "new", &error), qPrintable(error));
    QCOMPARE(ReadFile(path), QByteArray("new"));
    QCOMPARE(QFileInfo(path).permissions(), before);
}

void TestSourceText::writeThroughSymlink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("real.pas"));
    const QString link = dir.filePath(QStringLiteral("link.pas"));
    WriteFile(target, "old");
    QVERIFY(QFile::link(target, link));

    QString error;
    QVERIFY2(WriteFileAtomically(link, "new", &error), qPrintable(error));
    // The link must still be a link after the write, and the new content must reach its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadFile(target), QByteArray("new"));
}

void TestSourceText::writeRefusesReadOnlyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("locked.pas"));
    WriteFile(path, "old");
    QVERIFY(QFile::setPermissions(path, ReadOnly));

    QString error;
    QVERIFY(!WriteFileAtomically(path, "new", &error));
    // A refused write must give this exact message, leave the content and permission bits as they
    // were, and leave no other file in the folder.
    QCOMPARE(error, QStringLiteral("Cannot create file %1. Permission denied").arg(path));
    QCOMPARE(ReadFile(path), QByteArray("old"));
    // QFileInfo also reports ReadUser and WriteUser for the current user, so those bits are masked
    // out before comparing with ReadOnly.
    QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ReadOnly);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"locked.pas"});
}

void TestSourceText::writeFailsInMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/prog.pas"));
    QString error;
    QVERIFY(!WriteFileAtomically(path, "new", &error));
    // The message must carry a reason after the fixed prefix. The folder must stay empty, so the
    // write creates neither the missing parent nor a temporary file.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create file %1. ").arg(path)), qPrintable(error));
    QVERIFY2(error.size() > QStringLiteral("Cannot create file %1. ").arg(path).size(), "the reason is missing");
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestSourceText::writeFailsOnFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QString error;
    QVERIFY(!WriteFileAtomically(dir.filePath(QStringLiteral("sub")), "new", &error));
    // Writing to a directory path must fail and leave the directory in place.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sub"))).isDir());
    QVERIFY(error.startsWith(QStringLiteral("Cannot create file ")));
}

void TestSourceText::readMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing.pas"));
    QByteArray bytes("untouched");
    QString error;
    QVERIFY(!ReadWholeFile(path, &bytes, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file %1. ").arg(path)), qPrintable(error));
    // On failure, ReadWholeFile leaves the output buffer unchanged.
    QCOMPARE(bytes, QByteArray("untouched"));
}

// A cap bounds what is read; it is no size to allocate for a small file
// (the declaration index reads thousands of files under a 32 MB cap).
void TestSourceText::readUpToTheCap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("small.pas"));
    WriteFile(path, "begin end.");
    QByteArray bytes;
    QString error;
    // 64 << 20 is 67,108,864 bytes. A capacity under 4096 shows that the buffer is sized by the
    // file, not by the cap.
    QVERIFY2(ReadWholeFile(path, &bytes, &error, 64 << 20), qPrintable(error));
    QCOMPARE(bytes, QByteArray("begin end."));
    QVERIFY2(bytes.capacity() < 4096, qPrintable(QString::number(bytes.capacity())));
    // The file is 10 bytes, so a cap of 10 passes and a cap of 9 fails. The cap is therefore
    // inclusive, and the error must name the limit.
    QVERIFY(ReadWholeFile(path, &bytes, &error, 10));
    QCOMPARE(bytes, QByteArray("begin end."));
    QVERIFY(!ReadWholeFile(path, &bytes, &error, 9));
    QVERIFY2(error.contains(QLatin1String("9")), qPrintable(error));
}

void TestSourceText::backupReplacesOlderOnlyWhenComplete()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("prog.pas"));
    const QString backup = dir.filePath(QStringLiteral("prog.bak"));
    WriteFile(backup, "older");
    QString error;
    // Nothing to copy: the older backup stays.
    QVERIFY(!MakeBackupCopy(path, backup, &error));
    QVERIFY(error.startsWith(QStringLiteral("Cannot open file %1. ").arg(path)));
    QCOMPARE(ReadFile(backup), QByteArray("older"));

    WriteFile(path, "current");
    // Mode 0700 gives the source an execute bit. The backup must carry it over.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY2(MakeBackupCopy(path, backup, &error), qPrintable(error));
    QCOMPARE(ReadFile(backup), QByteArray("current"));
    QVERIFY(QFileInfo(backup).permissions() & QFileDevice::ExeOwner);
    // The parentheses keep the brace list's comma from splitting the macro arguments. The list is
    // sorted by name, as QDir sorts by default.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"prog.bak", "prog.pas"}));
}

// QTEST_GUILESS_MAIN runs the test with a QCoreApplication. Because the Q_OBJECT class is defined
// in this .cpp, the moc output has to be included here.
QTEST_GUILESS_MAIN(TestSourceText)
#include "tst_sourcetext.moc"
