// The code templates without a window: the templates stream against a
// hand-made file of two templates, what the reader accepts and refuses, the
// round trip, the file that ships, loading and saving, and the rules of
// expansion and of the caret mark.

#include <QtTest>

#include "editor/TemplateExpansion.h"
#include "settings/TemplatesStream.h"

// Registers template lists as a metatype so data rows can carry them as a column for QFETCH.
Q_DECLARE_METATYPE(QList<TCodeTemplate>)

namespace {

// Cuts each integer to one byte, so rows can spell out markers and lengths next to the text they
// frame.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
// Prefixes text with its size in a single byte, so Short("ab") gives 2, 'a', 'b'. It suits only
// texts under 256 bytes; property names use it.
QByteArray Short(const QByteArray& text) { return char(text.size()) + text; }
// A string value in the short form: the byte 0x06, then Short, so Str("ab") is 0x06, 2, 'a', 'b'.
// The round trip test finds the writer emitting the same form.
QByteArray Str(const QByteArray& text) { return Bytes({0x06}) + Short(text); }

// Every hand-made stream starts with these 20 bytes: 4 of signature, 12 for the 11-letter class
// name, 1 for the empty object name, 2 for "P" and a last byte. The "collection not marked" row
// shows that this last byte must be 0x0E.
const QByteArray Header = "TPF0" + Short("TPersHolder") + Short("") + Short("P") + Bytes({0x0E});
// The truncation test shows the read fails if any of these three closing bytes is missing.
const QByteArray Footer = Bytes({0x00, 0x00, 0x00});

// Two templates: one with every property, an empty code line and a caret
// mark; one with a name only.
const QByteArray TwoItems = Bytes({0x01}) + Short("Name") + Str("ab") + Short("Description") + Str("x")
                            + Short("Code.Strings") + Bytes({0x01}) + Str("a|b") + Str("") + Bytes({0x00})
                            + Bytes({0x00}) + Bytes({0x01}) + Short("Name") + Str("c") + Bytes({0x00});
// WriteTemplatesStream must produce exactly these bytes for TwoTemplates.
const QByteArray TwoTemplatesFile = Header + TwoItems + Footer;
// Each template is a name, a description and code lines; the second has an empty description and
// no code, like the item that holds only a Name.
const QList<TCodeTemplate> TwoTemplates = {{"ab", "x", {"a|b", ""}}, {"c", "", {}}};

// The list is returned whatever the outcome, so refusal cases can ignore it. The reason is copied
// out only when a place for it is given.
QList<TCodeTemplate> Read(const QByteArray& bytes, bool* ok, QString* error = nullptr)
{
    QList<TCodeTemplate> templates;
    QString reason;
    *ok = ReadTemplatesStream(bytes, &templates, &reason);
    if (error)
        *error = reason;
    return templates;
}

} // namespace

class TstCodeTemplates : public QObject {
    Q_OBJECT
private slots:
    void writerAndReaderAgreeWithTheFixture();
    void readerAccepts_data();
    void readerAccepts();
    void readerRefuses_data();
    void readerRefuses();
    void everyTruncationIsRefused();
    void roundTrip();
    void shippedFile();
    void loadingAndSaving();
    void caretMarks_data();
    void caretMarks();
    void matching_data();
    void matching();
    void expansion();
};

// Both directions are checked against the same bytes, so a change to the format must change the
// fixture too. A writer and reader that merely agree with each other would not pass.
void TstCodeTemplates::writerAndReaderAgreeWithTheFixture()
{
    QCOMPARE(WriteTemplatesStream(TwoTemplates), TwoTemplatesFile);
    bool ok = false;
    QCOMPARE(Read(TwoTemplatesFile, &ok), TwoTemplates);
    QVERIFY(ok);
}

void TstCodeTemplates::readerAccepts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<TCodeTemplate>>("templates");
    const QByteArray nameC = Short("Name") + Str("c");
    // Code.Strings before Description and Name still fills every field.
    QTest::newRow("properties in any order")
        << Header + Bytes({0x01}) + Short("Code.Strings") + Bytes({0x01}) + Str("z") + Bytes({0x00})
               + Short("Description") + Str("d") + nameC + Bytes({0x00}) + Footer
        << QList<TCodeTemplate>{{"c", "d", {"z"}}};
    // An integer precedes each item: 0x02 with one byte after it, 0x03 with two, 0x04 with four,
    // then 0x01 opens the item. All three items still read as "c".
    QTest::newRow("integers before items")
        << Header + Bytes({0x02, 0x07, 0x01}) + nameC + Bytes({0x00, 0x03, 0x01, 0x02, 0x01}) + nameC
               + Bytes({0x00, 0x04, 1, 2, 3, 4, 0x01}) + nameC + Bytes({0x00}) + Footer
        << QList<TCodeTemplate>{{"c", "", {}}, {"c", "", {}}, {"c", "", {}}};
    // An item with no properties still yields a template, with every field empty.
    QTest::newRow("empty item") << Header + Bytes({0x01, 0x00}) + Footer
                                << QList<TCodeTemplate>{{"", "", {}}};
    QTest::newRow("empty collection") << Header + Footer << QList<TCodeTemplate>{};
    // The 0x0C form has a four-byte length, low byte first (3, 0, 0, 0 for "caf"). The short
    // form's bytes are read as Windows-1252, so 0xE9 and 0x80 become é and €.
    QTest::newRow("long string, Windows-1252 bytes")
        << Header + Bytes({0x01}) + Short("Name") + Bytes({0x0C, 3, 0, 0, 0}) + "caf"
               + Short("Description") + Bytes({0x06, 2}) + "\xE9\x80" + Bytes({0x00}) + Footer
        << QList<TCodeTemplate>{{"caf", QString::fromUtf8("é€"), {}}};
    // The 0x14 form counts UTF-8 bytes (4 for two Cyrillic letters). The 0x12 form counts UTF-16
    // units, so its length of 1 is followed by two bytes, low byte first.
    QTest::newRow("UTF-8 and UTF-16 strings")
        << Header + Bytes({0x01}) + Short("Name") + Bytes({0x14, 4, 0, 0, 0}) + "\xD0\xB6\xD0\xB8"
               + Short("Description") + Bytes({0x12, 1, 0, 0, 0, 0x36, 0x04}) + Bytes({0x00}) + Footer
        << QList<TCodeTemplate>{{QString::fromUtf8("жи"), QString::fromUtf8("ж"), {}}};
    // Two UTF-16 units: 0xD800, a high surrogate with no partner, then 0x0041. The reader turns
    // the first into '?' instead of refusing the file.
    QTest::newRow("lone UTF-16 surrogate becomes a question mark")
        << Header + Bytes({0x01}) + Short("Name") + Bytes({0x12, 2, 0, 0, 0, 0x00, 0xD8, 0x41, 0x00}) + Bytes({0x00})
               + Footer
        << QList<TCodeTemplate>{{"?A", "", {}}};
    // Neither the class name nor the object name is checked, and nothing after the footer is read.
    QTest::newRow("another class name, bytes after the end")
        << "TPF0" + Short("TOther") + Short("Obj") + Short("P") + Bytes({0x0E, 0x01}) + nameC
               + Bytes({0x00}) + Footer + "trailing"
        << QList<TCodeTemplate>{{"c", "", {}}};
}

// The error text is printed only when ok comes back false.
void TstCodeTemplates::readerAccepts()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<TCodeTemplate>, templates);
    bool ok = false;
    QString error;
    QCOMPARE(Read(file, &ok, &error), templates);
    QVERIFY2(ok, qPrintable(error));
}

void TstCodeTemplates::readerRefuses_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // Input without the four-byte signature is a format error. The bare signature runs out of
    // bytes and is a read error.
    QTest::newRow("empty file") << QByteArray() << "Invalid stream format";
    QTest::newRow("text file") << QByteArray("forb=for statement\n") << "Invalid stream format";
    QTest::newRow("signature only") << QByteArray("TPF0") << "Stream read error";
    // A length of 0xFFFFFFFF bytes, or 0x7FFFFFFF UTF-16 units, with only two bytes left must be
    // refused as a read error.
    QTest::newRow("length beyond the end")
        << Header + Bytes({0x01}) + Short("Name") + Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}) + "ab"
        << "Stream read error";
    QTest::newRow("UTF-16 length beyond the end")
        << Header + Bytes({0x01}) + Short("Name") + Bytes({0x12, 0xFF, 0xFF, 0xFF, 0x7F}) + "ab"
        << "Stream read error";
    // Any property name other than the three known ones stops the read, and the reason names the
    // property.
    QTest::newRow("unknown property") << Header + Bytes({0x01}) + Short("Colour") + Str("red") + Bytes({0x00}) + Footer
                                      << "Unknown property Colour";
    // A Name given as an integer is an invalid value. Code.Strings given as a plain string instead
    // of a list is a format error.
    QTest::newRow("number as name") << Header + Bytes({0x01}) + Short("Name") + Bytes({0x02, 5, 0x00}) + Footer
                                    << "Invalid property value";
    QTest::newRow("code not a list") << Header + Bytes({0x01}) + Short("Code.Strings") + Str("a") + Bytes({0x00}) + Footer
                                     << "Invalid stream format";
    // A stream without the "P" collection, with another byte in place of 0x0E, or with a child
    // object where the footer belongs is a format error.
    QTest::newRow("no collection") << "TPF0" + Short("TPersHolder") + Short("") + Bytes({0x00, 0x00})
                                   << "Invalid stream format";
    QTest::newRow("collection not marked")
        << "TPF0" + Short("TPersHolder") + Short("") + Short("P") + Bytes({0x01, 0x00}) + Footer
        << "Invalid stream format";
    QTest::newRow("child object") << Header + Bytes({0x00, 0x00, 0x01}) << "Invalid stream format";
}

void TstCodeTemplates::readerRefuses()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    // ok starts true, so a reader that never sets it fails the check.
    bool ok = true;
    QString error;
    Read(file, &ok, &error);
    QVERIFY(!ok);
    QCOMPARE(error, reason);
}

void TstCodeTemplates::everyTruncationIsRefused()
{
    // Every prefix shorter than the whole fixture must be refused, starting from zero bytes. The
    // failing size is printed.
    for (qsizetype size = 0; size < TwoTemplatesFile.size(); ++size) {
        bool ok = true;
        Read(TwoTemplatesFile.left(size), &ok);
        QVERIFY2(!ok, qPrintable(QString::number(size)));
    }
}

void TstCodeTemplates::roundTrip()
{
    // The two extra templates add an empty name, a 300-character description, a 256-character
    // line, empty lines and non-Latin text.
    QList<TCodeTemplate> templates = BuiltinCodeTemplates();
    templates << TCodeTemplate{"", QString(300, u'd'), {"", QString(256, u'x'), ""}}
              << TCodeTemplate{QString::fromUtf8("жи"), QString::fromUtf8("€ and ж"), {QString::fromUtf8("x := 'ÿ';")}};
    const QByteArray bytes = WriteTemplatesStream(templates);
    bool ok = false;
    QCOMPARE(Read(bytes, &ok), templates);
    QVERIFY(ok);
    // Texts Windows-1252 holds stay in that code page.
    QVERIFY(bytes.contains(Bytes({0x06, 9}) + "x := '\xFF';"));
    // ж has no Windows-1252 byte, so the whole text goes as UTF-8 with 10 bytes, even though € has
    // one: 3 for €, 5 for " and ", 2 for ж.
    QVERIFY(bytes.contains(Bytes({0x14, 10, 0, 0, 0}) + "\xE2\x82\xAC and \xD0\xB6"));
    // The 256-character line overflows a one-byte length, so it goes in the 0x0C form with 256
    // written as 0x00, 0x01, 0x00, 0x00.
    QVERIFY(bytes.contains(Bytes({0x0C, 0x00, 0x01, 0x00, 0x00})));
}

void TstCodeTemplates::shippedFile()
{
    QList<TCodeTemplate> templates;
    QString error;
    // The file in BIN under the build-time ORX_ROOT_DIR must load and equal the built-in list.
    QCOMPARE(LoadTemplatesFile(QStringLiteral(ORX_ROOT_DIR "/BIN/orxpl.tci"), &templates, &error),
             TTemplatesLoad::Loaded);
    QCOMPARE(templates, BuiltinCodeTemplates());
}

void TstCodeTemplates::loadingAndSaving()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orxpl.tci"));
    const QList<TCodeTemplate> before = BuiltinCodeTemplates();
    QList<TCodeTemplate> list = before;
    QString error;
    // With no file yet the result is Missing.
    QCOMPARE(LoadTemplatesFile(path, &list, &error), TTemplatesLoad::Missing);

    // An empty saved list loads as Kept, and the list stays as the built-ins rather than becoming
    // empty.
    QVERIFY(SaveTemplatesFile(path, {}, &error));
    QCOMPARE(LoadTemplatesFile(path, &list, &error), TTemplatesLoad::Kept);
    QCOMPARE(list, before);

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These 20 bytes are exactly Header, so the file stops before any item. The message joins the
    // path with the reader's reason, and the list is left as it was.
    file.write(TwoTemplatesFile.left(20));
    file.close();
    QCOMPARE(LoadTemplatesFile(path, &list, &error), TTemplatesLoad::Failed);
    QCOMPARE(list, before);
    QCOMPARE(error, "Error reading file " + path + ". Stream read error");

    // Saving two templates over the broken file and loading it replaces the list.
    QVERIFY(SaveTemplatesFile(path, TwoTemplates, &error));
    QCOMPARE(LoadTemplatesFile(path, &list, &error), TTemplatesLoad::Loaded);
    QCOMPARE(list, TwoTemplates);
}

void TstCodeTemplates::caretMarks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("stored");
    // The first '|' across all lines is kept and every later one deleted. So "a|b|c|" keeps one
    // mark and the lone "|" line becomes empty, while "y||" in the last line keeps its first mark.
    QTest::newRow("marks in two lines") << QStringList{"for | :=", "to |do"} << QStringList{"for | :=", "to do"};
    QTest::newRow("two marks in a line") << QStringList{"a|b|c|", "|"} << QStringList{"a|bc", ""};
    QTest::newRow("first mark in a later line") << QStringList{"x", "", "y||"} << QStringList{"x", "", "y|"};
    QTest::newRow("no mark") << QStringList{"begin", "end;"} << QStringList{"begin", "end;"};
}

void TstCodeTemplates::caretMarks()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, stored);
    QCOMPARE(KeepFirstCaretMark(lines), stored);
}

void TstCodeTemplates::matching_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QStringList>("choices");
    QStringList all;
    for (const TCodeTemplate& t : BuiltinCodeTemplates())
        all << t.Name;
    // An exact name wins even when longer names share the prefix, as ife and ifeb do, and then
    // Choices is empty. Exact matching ignores letter case.
    QTest::newRow("ife at once") << "ife" << "ife" << QStringList{};
    QTest::newRow("any letter case") << "FoRb" << "forb" << QStringList{};
    // Without an exact match, Choices holds the templates whose names start with the word. A word
    // no name starts with, or an empty word, offers every template.
    QTest::newRow("if lists four") << "if" << "" << QStringList{"ifb", "ife", "ifeb", "ifs"};
    QTest::newRow("unknown word lists all") << "repeat" << "" << all;
    QTest::newRow("empty word lists all") << "" << "" << all;
}

void TstCodeTemplates::matching()
{
    QFETCH(QString, prefix);
    QFETCH(QString, exact);
    QFETCH(QStringList, choices);
    const QList<TCodeTemplate>& templates = BuiltinCodeTemplates();
    const TTemplateMatch match = MatchTemplates(templates, prefix);
    // Exact is an index into the list, or negative when nothing is inserted at once.
    QCOMPARE(match.Exact < 0 ? QString() : templates.at(match.Exact).Name, exact);
    QStringList names;
    for (int i : match.Choices)
        names << templates.at(i).Name;
    QCOMPARE(names, choices);

    // A later template of the same name is only offered, never inserted.
    const QList<TCodeTemplate> twins = {{"ifx", "", {}}, {"if", "first", {}}, {"if", "second", {}}};
    // With "if" named twice, even "IF" finds no exact match, and all three names starting with
    // "if" are offered. An empty list offers nothing.
    QCOMPARE(MatchTemplates(twins, QStringLiteral("if")).Choices, (QList<int>{0, 1, 2}));
    QCOMPARE(MatchTemplates(twins, QStringLiteral("IF")).Exact, -1);
    QCOMPARE(MatchTemplates({}, QStringLiteral("if")).Choices, QList<int>{});
}

void TstCodeTemplates::expansion()
{
    // Every line after the first gets the indent, 4 spaces here, even an empty line. Lines are
    // joined by '\n', and the first '|' is removed; Caret is its offset, 4 here.
    const TExpansion forb = ExpandTemplate({"for | :=  to  do", "begin", "", "end;"}, 4);
    QCOMPARE(forb.Text, QStringLiteral("for  :=  to  do\n    begin\n    \n    end;"));
    QCOMPARE(forb.Caret, 4);
    // Without a mark the caret goes to the end; only the first mark is taken.
    const TExpansion plain = ExpandTemplate({"a", "b|c|"}, 1);
    // Caret 4 is 2 for "a\n", 1 of indent and 1 for "b". The later '|' stays in the text, unlike
    // with KeepFirstCaretMark.
    QCOMPARE(plain.Text, QStringLiteral("a\n bc|"));
    QCOMPARE(plain.Caret, 4);
    // With no mark the caret is the text length, 1 for "x"; no indent goes before the first line.
    QCOMPARE(ExpandTemplate({"x"}, 3).Caret, 1);
    // A CR LF inside one line splits it, and the new line gets the indent too; an empty template
    // gives empty text.
    QCOMPARE(ExpandTemplate({"x\r\ny|"}, 2).Text, QStringLiteral("x\n  y"));
    QCOMPARE(ExpandTemplate({}, 2).Text, QString());
}

QTEST_APPLESS_MAIN(TstCodeTemplates)
#include "tst_codetemplates.moc"
