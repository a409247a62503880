// The declaration scanner, the index and the code insight rules on small
// fixtures: a unit read as a table of (owner.name, kind, line, column), the
// index's cache and rescans, and what Find Declaration, completion and
// parameter hints find at a few carets.

#include "editor/PascalScanner.h"
#include "tools/CodeInsightRules.h"
#include "tools/DeclarationIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Lines from 0, as the scanner counts them.
const QByteArray Fixture = "unit Shapes;\n"                                       // 0
                           "interface\n"                                          // 1
                           "uses SysUtils, Classes;\n"                            // 2
                           "const MaxSides = 8; {$I extra.inc}\n"                 // 3
                           "type\n"                                               // 4
                           "  TKind = (kCircle, kSquare);\n"                      // 5
                           "  TShape = class(TObject)\n"                          // 6
                           "  private\n"                                          // 7
                           "    FSides, FSize: Integer;\n"                        // 8
                           "  public\n"                                           // 9
                           "    constructor Create(ASides: Integer);\n"           // 10
                           "    function Area: Double; virtual;\n"                // 11
                           "    property Sides: Integer read FSides;\n"           // 12
                           "  end;\n"                                             // 13
                           "  TPoint = record X, Y: Integer; end;\n"              // 14
                           "  EShape = class(Exception);\n"                       // 15
                           "var Count: Integer;\n"                                // 16
                           "function Scale(A: Integer): Integer; overload;\n"     // 17
                           "function Scale(A: Double): Double; overload;\n"       // 18
                           "resourcestring SBad = 'bad';\n"                       // 19
                           "implementation\n"                                     // 20
                           "constructor TShape.Create(ASides: Integer);\n"        // 21
                           "begin FSides := ASides; end;\n"                       // 22
                           "function Scale(A: Integer): Integer;\n"               // 23
                           "  function Twice(B: Integer): Integer;\n"             // 24
                           "  begin Result := B * 2; end;\n"                      // 25
                           "var\n"                                                // 26
                           "  Tmp: Integer;\n"                                    // 27
                           "begin\n"                                              // 28
                           "  Tmp := Twice(A); Result := Tmp;\n"                  // 29
                           "end;\n"                                               // 30
                           "procedure Unfinished(X: Integer\n"                    // 31
                           "var { not closed\n";                                  // 32

// Formats a declaration as "Owner.Name kind line:column", leaving out the owner and its dot when
// Owner is empty. For example, Scale's local Tmp becomes "Scale.Tmp var 27:2" and the unit name
// becomes "Shapes unit 0:5".
QString Row(const TDeclaration& d)
{
    // The first arg call fills %1, %2 and %3 in a single pass, so a percent sign inside a name is
    // never taken as a placeholder. The two integer arg calls then fill %4 and %5.
    return QStringLiteral("%1%2 %3 %4:%5")
        .arg(d.Owner.isEmpty() ? QString() : d.Owner + QLatin1Char('.'), d.Name, DeclarationKindText(d.Kind))
        .arg(d.Line)
        .arg(d.Column);
}

// Builds the record for an editor buffer that has no file on disk, setting only Path and Source.
// The default path makes results print as current.pas; passing a fixture's real path lets the
// buffer stand for that indexed file.
TIndexedFile CurrentFile(const QByteArray& text, const QString& path = QStringLiteral("/work/current.pas"))
{
    TIndexedFile f;
    f.Path = path;
    f.Source = ScanPascalSource(text);
    return f;
}

// A QVERIFY inside a void helper returns from the helper only. A failed open marks the test failed
// while the calling test keeps running with a file that was never written.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestDeclarations : public QObject {
    Q_OBJECT
private slots:
    void scansUnit();
    // Each slot ending in _data fills the table that QFETCH reads in the slot of the same name,
    // and that slot then runs once per row.
    void tokenRules_data();
    void tokenRules();
    void toleratesBadInput_data();
    void toleratesBadInput();
    void indexCacheAndRescan();
    void declarationCandidates();
    void completionAtCarets();
    void memberCompletion();
    void callAtCaret_data();
    void callAtCaret();
    void parameterSpan_data();
    void parameterSpan();
};

void TestDeclarations::scansUnit()
{
    // Scans bytes in memory, so no path, disk access or index is involved.
    const TSourceDeclarations s = ScanPascalSource(Fixture);
    QCOMPARE(s.ModuleName, QStringLiteral("Shapes"));
    QCOMPARE(s.Uses, (QStringList{QStringLiteral("SysUtils"), QStringLiteral("Classes")}));
    // The include directive sits after a declaration on the same fixture line and is still
    // recorded, while the const before it is kept too.
    QCOMPARE(s.Includes, QStringList{QStringLiteral("extra.inc")});
    QCOMPARE(s.InterfaceIncludes, 1); // what it declares is the unit's interface
    QStringList rows;
    for (const TDeclaration& d : s.Declarations)
        rows << Row(d);
    // Columns count from 0, as lines do. For example, "    constructor Create" puts Create at 4 +
    // 12 = 16, and "constructor TShape.Create" puts it at 12 + 7 = 19, after the owner prefix.
    // Enum members take their type as owner and the kind const. Comma-grouped names each get their
    // own column. Parameters and uses entries are not declarations. The nested Twice takes Scale
    // as its owner. The unclosed Unfinished header is still listed.
    const QStringList expected = {
        "Shapes unit 0:5",
        "MaxSides const 3:6",
        "TKind type 5:2",
        "TKind.kCircle const 5:11",
        "TKind.kSquare const 5:20",
        "TShape type 6:2",
        "TShape.FSides field 8:4",
        "TShape.FSize field 8:12",
        "TShape.Create constructor 10:16",
        "TShape.Area function 11:13",
        "TShape.Sides property 12:13",
        "TPoint type 14:2",
        "TPoint.X field 14:18",
        "TPoint.Y field 14:21",
        "EShape type 15:2",
        "Count var 16:4",
        "Scale function 17:9",
        "Scale function 18:9",
        "SBad resourcestring 19:15",
        "TShape.Create constructor 21:19",
        "Scale function 23:9",
        "Scale.Twice function 24:11",
        "Scale.Tmp var 27:2",
        "Unfinished procedure 31:10",
    };
    // Comparing whole lists keeps the order checked as well: declarations come in source order,
    // and the interface and implementation copies of Create and Scale are separate entries.
    QCOMPARE(rows, expected);
    // The interface part is public, the locals are visible in their routine.
    const auto& d = s.Declarations;
    QVERIFY(d[16].Public && !d[20].Public);
    // The stored signature ends before the closing semicolon and the overload directive.
    QCOMPARE(d[16].Signature, QStringLiteral("function Scale(A: Integer): Integer"));
    // For a property the signature keeps the name and type and drops the read clause.
    QCOMPARE(d[10].Signature, QStringLiteral("property Sides: Integer"));
    QCOMPARE(std::pair(d[22].ScopeFirst, d[22].ScopeLast), std::pair(23, 30));
}

// What the editor colours as comment, string or assembler declares
// nothing; directives count wherever the compiler reads them.
void TestDeclarations::tokenRules_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("declarations"); // name line:column
    QTest::addColumn<QStringList>("includes");
    QTest::newRow("comments") << QByteArray("var {B: T;} (* C: T; *) /* D: T; */ A: T; // E: T;\n-- F: T;\nG: T;")
                              << QStringList{"A 0:36", "G 2:0"} << QStringList{};
    QTest::newRow("comments over lines") << QByteArray("var (* A: T;\n B: T; *) C: T; {\n D: T;\n} E: T;")
                                         << QStringList{"C 1:10", "E 3:2"} << QStringList{};
    // The doubled quote stays inside the string, so "; var X: T" declares nothing. The #13#$0A
    // codes continue the same constant, and N lands at 36. The unclosed 'open string ends with its
    // line: V inside it is lost, but W on the next line is found.
    QTest::newRow("strings") << QByteArray("const S = 'it''s; var X: T'#13#$0A; N = #9;\nU = 'open; V = 1;\n; W = 2;")
                             << QStringList{"S 0:6", "N 0:36", "U 1:0", "W 2:2"} << QStringList{};
    // Nothing between asm and its end declares anything, including the end_label word that begins
    // with "end". The include inside the block is still listed.
    QTest::newRow("assembler") << QByteArray("procedure P; assembler; asm\n var X: T; {$I inasm.inc}\n "
                                             "mov eax,end_label\nend;\nvar Y: T;")
                               << QStringList{"P 0:10", "Y 4:4"} << QStringList{"inasm.inc"};
    QTest::newRow("directives") << QByteArray("{a}{$I one.inc}(* {$I no.inc}\n {$I no.inc} *){$include 'two.inc'}"
                                              "{$IFDEF X}{$INCLUDE %DATE%}{$ENDIF}")
                                << QStringList{} << QStringList{"one.inc", "two.inc"};
    // CR LF is one line end. Identifiers may begin with an underscore and hold digits, and endx is
    // a name, not the keyword end.
    QTest::newRow("CR LF and words") << QByteArray("var\r\n  _A1, b_2: T;\r\n  endx: T;")
                                     << QStringList{"_A1 1:2", "b_2 1:7", "endx 2:2"} << QStringList{};
}

// Kinds and owners are left out here: only names, positions and includes are compared, each in
// order.
void TestDeclarations::tokenRules()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, declarations);
    QFETCH(QStringList, includes);
    const TSourceDeclarations s = ScanPascalSource(source);
    QStringList found;
    for (const TDeclaration& d : s.Declarations)
        found << QStringLiteral("%1 %2:%3").arg(d.Name).arg(d.Line).arg(d.Column);
    QCOMPARE(found, declarations);
    QCOMPARE(s.Includes, includes);
}

void TestDeclarations::toleratesBadInput_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("empty") << QByteArray();
    // The explicit length of 19 keeps the embedded NUL bytes, which the char-pointer form would
    // stop at.
    QTest::newRow("binary") << QByteArray("\x00\xff\x01{(*'\x00procedure\xfe", 19);
    QTest::newRow("unterminated comment") << QByteArray("unit a; interface { const X = 1;\n type T = integer;");
    QTest::newRow("unterminated string") << QByteArray("const S = 'abc\nvar X: Integer;");
    QTest::newRow("only keywords") << QByteArray("procedure function class record end begin case of type var");
    // This row has 5000 unclosed nested records, the next 20000 routine headers without bodies,
    // and the last a single line of 16 × 200000 = 3,200,000 bytes. They check that the scanner
    // returns on input far larger than normal code.
    QTest::newRow("deep nesting") << QByteArray("type T = ") + QByteArray("record A: ").repeated(5000)
                                  + QByteArray("Integer;");
    QTest::newRow("many nested headers")
        << QByteArray("unit u; implementation ") + QByteArray("procedure P; ").repeated(20000) + "begin end;";
    QTest::newRow("one long line") << QByteArray("var A: Integer; ").repeated(200000);
}

// How many declarations are found is not checked, only that each one has a name and a position
// that is not negative.
void TestDeclarations::toleratesBadInput()
{
    QFETCH(QByteArray, source);
    const TSourceDeclarations s = ScanPascalSource(source);
    for (const TDeclaration& d : s.Declarations)
        QVERIFY(d.Line >= 0 && d.Column >= 0 && !d.Name.isEmpty());
}

void TestDeclarations::indexCacheAndRescan()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The tree holds shapes.pas and extra.inc at the top, deep.pp in sub, and notes.txt as a file
    // that is not Pascal.
    QDir(root).mkpath(QStringLiteral("sub"));
    WriteFile(root + QStringLiteral("/shapes.pas"), Fixture);
    WriteFile(root + QStringLiteral("/extra.inc"), "procedure Extra;\n");
    WriteFile(root + QStringLiteral("/sub/deep.pp"), "unit Deep; interface var D: Integer; implementation end.");
    WriteFile(root + QStringLiteral("/notes.txt"), "var NotPascal: Integer;");
    QFile::link(root, root + QStringLiteral("/sub/loop")); // a link back up must not loop

    // The flag stays false for the whole test, and every build below that is handed it runs to
    // completion.
    const std::atomic<bool> go{false};
    // Each pair is a folder and whether to descend into it. Without descending, only shapes.pas
    // and extra.inc are taken; notes.txt is not indexed.
    const TDeclarationIndex flat = BuildDeclarationIndex({{root, false}}, {}, go);
    QCOMPARE(flat.FileCount(), 2);
    // Descending adds deep.pp, making three files, while the loop link adds nothing and does not
    // hang the walk.
    TDeclarationIndex index = BuildDeclarationIndex({{root, true}}, {}, go);
    QCOMPARE(index.FileCount(), 3);
    // The unit is looked up by its name written in lower case, so the lookup ignores case.
    QCOMPARE(index.UnitFile(QStringLiteral("deep"))->Path, root + QStringLiteral("/sub/deep.pp"));
    // Find ignores case too. The three hits are the two interface overloads and the implementation
    // body; the nested Twice is a different name.
    QCOMPARE(index.Find(QStringLiteral("SCALE")).size(), 3);
    // The unit's include belongs to its family.
    QCOMPARE(index.Family(index.UnitFile(QStringLiteral("Shapes"))).size(), 2);

    // The cache is written after the builds, into the indexed folder, so it is not one of the
    // files counted above.
    const QString cache = root + QStringLiteral("/index.cache");
    QString error;
    QVERIFY2(index.Save(cache, &error), qPrintable(error));
    const TDeclarationIndex loaded = TDeclarationIndex::Load(cache);
    QCOMPARE(loaded.FileCount(), 3);
    // Every file comes back as it was, and its names are found again.
    auto text = [](const TIndexedFile& f) {
        QStringList rows{f.Path, QString::number(f.Size), QString::number(f.Modified), f.Source.ModuleName,
                         f.Source.Uses.join(u','), f.Source.Includes.join(u','),
                         QString::number(f.Source.InterfaceIncludes)};
        for (const TDeclaration& d : f.Source.Declarations)
            rows << QStringLiteral("%1 %2 %3:%4 %5 %6 %7 %8..%9 %10")
                        .arg(d.Name)
                        .arg(int(d.Kind))
                        .arg(d.Line)
                        .arg(d.Column)
                        .arg(d.Owner)
                        .arg(d.Public)
                        .arg(d.Signature)
                        .arg(d.ScopeFirst)
                        .arg(d.ScopeLast)
                        .arg(d.TypeName);
        return rows;
    };
    // Each built file is compared with the loaded file found by the same path, which also proves
    // that paths survive the cache.
    for (const TIndexedFilePtr& f : index.Files())
        QCOMPARE(text(*loaded.File(f->Path)), text(*f));
    // Built on several threads, the index is the same, file for file, and
    // finds a name's declarations in the same order.
    const auto places = [](const TDeclarationIndex& i, const char* name) {
        QStringList found;
        for (const auto& f : i.Find(QLatin1String(name)))
            found << f.File->Path + u':' + QString::number(f.Declaration->Line);
        return found;
    };
    // Builds on one and on three threads; the builds above pass no thread count.
    for (const int threads : {1, 3}) {
        const TDeclarationIndex threaded = BuildDeclarationIndex({{root, true}}, {}, go, threads);
        QCOMPARE(threaded.FileCount(), index.FileCount());
        for (const TIndexedFilePtr& f : index.Files())
            QCOMPARE(text(*threaded.File(f->Path)), text(*f));
        QCOMPARE(places(threaded, "scale"), places(index, "scale"));
    }
    // The name lookup works on the loaded index as well, not only its file list, and ignores case
    // there too.
    QCOMPARE(loaded.Find(QStringLiteral("scale")).size(), 3);
    QCOMPARE(loaded.Find(QStringLiteral("Scale")).first().Declaration->Line,
             index.Find(QStringLiteral("Scale")).first().Declaration->Line);

    // A file of another size is read again; the others are taken over.
    QVERIFY(DeclarationIndexIsCurrent({{root, true}}, loaded, go));
    // Without descending, the walk finds two files against the three stored, which makes the index
    // stale.
    QVERIFY(!DeclarationIndexIsCurrent({{root, false}}, loaded, go)); // fewer files
    // Keeps the shared record of deep.pp so that identity can be compared after the rebuild.
    const TIndexedFilePtr before = loaded.File(root + QStringLiteral("/sub/deep.pp"));
    // Grows extra.inc from 17 bytes to 17 + 16 = 33, so its size no longer matches the stored one.
    WriteFile(root + QStringLiteral("/extra.inc"), "procedure Extra;\nprocedure More;\n");
    QVERIFY(!DeclarationIndexIsCurrent({{root, true}}, loaded, go));
    // Passing the loaded index as the previous one lets unchanged files be reused. deep.pp comes
    // back as the very same pointer, while extra.inc is scanned again and its new procedure More
    // is found.
    const TDeclarationIndex again = BuildDeclarationIndex({{root, true}}, loaded, go);
    QCOMPARE(again.File(root + QStringLiteral("/sub/deep.pp")), before);
    QCOMPARE(again.Find(QStringLiteral("More")).size(), 1);
    QVERIFY(DeclarationIndexIsCurrent({{root, true}}, again, go));
    // A new .pas file in a subfolder makes the freshly rebuilt index stale again.
    WriteFile(root + QStringLiteral("/sub/new.pas"), "unit New; interface implementation end.");
    QVERIFY(!DeclarationIndexIsCurrent({{root, true}}, again, go)); // a file more

    // A damaged cache, or one of another version, loads as empty and says
    // why.
    QFile file(cache);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // Changing byte 4 alone is expected to be reported as another version, not as damage.
    QByteArray otherVersion = good;
    otherVersion[4] = char(otherVersion[4] + 1);
    // The first file's path made a string past the table's end (the
    // header's string count at 8, text size at 24; the path 16 bytes into
    // the file's record).
    quint32 strings = 0;
    quint64 textBytes = 0;
    std::memcpy(&strings, good.constData() + 8, 4);
    std::memcpy(&textBytes, good.constData() + 24, 8);
    QByteArray badString = good;
    // The offset adds the 32-byte header, one 4-byte entry per string, the string text and 16.
    // With 10 strings and 200 text bytes, for example, it is 32 + 40 + 200 + 16 = 288.
    std::memset(badString.data() + 32 + 4 * strings + textBytes + 16, 0xFF, 4);
    // Half a file, one trailing byte too many, no bytes and a bad string index all count as
    // damage, so the length must match exactly.
    const std::pair<QByteArray, QString> bad[] = {
        {good.left(good.size() / 2), QStringLiteral("damaged")},
        {good + QByteArray(1, 'x'), QStringLiteral("damaged")},
        {QByteArray(), QStringLiteral("damaged")},
        {badString, QStringLiteral("damaged")},
        {otherVersion, QStringLiteral("another version")},
    };
    for (const auto& [bytes, why] : bad) {
        error.clear();
        // Each bad input gives an empty index rather than a partial one, and the error names the
        // reason.
        QVERIFY(TDeclarationIndex::FromCache(bytes, cache, &error).FileCount() == 0);
        QVERIFY2(error.contains(why), qPrintable(error));
    }
    // A cache file that does not exist also loads empty and sets an error.
    QVERIFY(TDeclarationIndex::Load(root + QStringLiteral("/none.cache"), &error).FileCount() == 0);
    QVERIFY(!error.isEmpty());
}

void TestDeclarations::declarationCandidates()
{
    QTemporaryDir dir;
    WriteFile(dir.path() + QStringLiteral("/shapes.pas"), Fixture);
    // other.pas declares Twice and Count, and third.pas another Count of another type, so Count
    // exists in three units.
    WriteFile(dir.path() + QStringLiteral("/other.pas"), "unit Other; interface function Twice: Integer; "
                                                         "var Count: Integer; implementation end.");
    WriteFile(dir.path() + QStringLiteral("/third.pas"), "unit Third; interface var Count: Byte; implementation end.");
    const TDeclarationIndex index = BuildDeclarationIndex({{dir.path(), false}}, {}, std::atomic<bool>{false});

    const TIndexedFile prog = CurrentFile("program P;\nuses Shapes;\nvar Count: Byte;\nbegin\n  Scale(1);\nend.\n");
    auto found = [&](const QString& name, int line) {
        QStringList places;
        for (const TFoundDeclaration& f : DeclarationCandidates(name, prog, line, index))
            places << QStringLiteral("%1:%2").arg(QFileInfo(f.Path).fileName()).arg(f.Declaration.Line);
        return places;
    };
    // Overloads in a used unit: the first of them.
    QCOMPARE(found(QStringLiteral("scale"), 4), QStringList{QStringLiteral("shapes.pas:17")});
    // The file's own declaration hides the units' ones.
    QCOMPARE(found(QStringLiteral("Count"), 4), QStringList{QStringLiteral("current.pas:2")});
    // Not used and in two units: both, to choose from.
    const TIndexedFile bare = CurrentFile("program Q;\nbegin\nend.\n");
    // The program uses no unit, so the Count declarations of shapes.pas, other.pas and third.pas
    // all come back: three candidates.
    QCOMPARE(DeclarationCandidates(QStringLiteral("Count"), bare, 1, index).size(), 3);
    QVERIFY(found(QStringLiteral("Nowhere"), 4).isEmpty());
    // A local is found only inside its routine.
    const TIndexedFile shapes = CurrentFile(Fixture, dir.path() + QStringLiteral("/shapes.pas"));
    QCOMPARE(DeclarationCandidates(QStringLiteral("Tmp"), shapes, 29, index).value(0).Declaration.Line, 27);
    QVERIFY(DeclarationCandidates(QStringLiteral("Tmp"), shapes, 22, index).isEmpty());
}

void TestDeclarations::completionAtCarets()
{
    QTemporaryDir dir;
    WriteFile(dir.path() + QStringLiteral("/shapes.pas"), Fixture);
    const TDeclarationIndex index = BuildDeclarationIndex({{dir.path(), false}}, {}, std::atomic<bool>{false});
    const TIndexedFile shapes = CurrentFile(Fixture, dir.path() + QStringLiteral("/shapes.pas"));
    auto names = [&](const TIndexedFile& f, const QString& prefix, int line) {
        QStringList list;
        for (const TCompletionItem& item : CompletionCandidates(prefix, f, line, index))
            list << item.Name + QLatin1Char(' ') + item.Kind + QLatin1Char(' ') + item.Origin;
        return list;
    };
    // In Scale's body: its locals, then the unit's own names, once each.
    QCOMPARE(names(shapes, QStringLiteral("t"), 29),
             (QStringList{"TKind type Shapes", "Tmp var Shapes", "TPoint type Shapes", "TShape type Shapes",
                          "Twice function Shapes"}));
    // Outside it the locals are gone; enumeration names are offered.
    QCOMPARE(names(shapes, QStringLiteral("k"), 22), (QStringList{"kCircle const Shapes", "kSquare const Shapes"}));
    // A program using the unit sees its public names with their origin.
    const TIndexedFile prog = CurrentFile("program P;\nuses Shapes;\nbegin\nend.\n");
    // The three Scale declarations give a single entry, and its origin is the unit name.
    QCOMPARE(names(prog, QStringLiteral("sc"), 2), QStringList{"Scale function Shapes"});
    // Tmp is local to a routine of the unit, so a program using the unit is not offered it.
    QVERIFY(names(prog, QStringLiteral("Tmp"), 2).isEmpty());
}

// After "Name." the members of the name's type and of its ancestors, from
// the file itself or from the index.
void TestDeclarations::memberCompletion()
{
    QTemporaryDir dir;
    // TFigure is declared ahead and later in full with TBase as its ancestor. TLoop names itself
    // as its ancestor. Main is a unit-level variable of type TFigure.
    WriteFile(dir.path() + QStringLiteral("/figures.pas"),
              "unit Figures;\ninterface\ntype\n  TFigure = class;\n" // declared ahead
              "  TBase = class\n  public\n    Origin: Integer;\n    procedure Move; virtual;\n  end;\n"
              "  TFigure = class(TBase)\n  private\n    FSides: Integer;\n  public\n"
              "    procedure Move; override;\n    property Sides: Integer read FSides;\n  end;\n"
              "  TLoop = class(TLoop) end;\n"
              "var Main: TFigure;\nimplementation\nprocedure TBase.Move; begin end;\nend.\n");
    const TDeclarationIndex index = BuildDeclarationIndex({{dir.path(), false}}, {}, std::atomic<bool>{false});
    const TIndexedFile prog = CurrentFile("program P;\nuses Figures;\ntype TPoint = record X, Y: Integer; end;\n"
                                          "var F: TFigure; Pt: TPoint; L: TLoop;\nbegin\nend.\n");
    auto members = [&](const QString& object, const QString& prefix) {
        QStringList list;
        for (const TCompletionItem& item : MemberCompletionCandidates(prefix, object, prog, 4, index))
            list << item.Name + QLatin1Char(' ') + item.Origin;
        return list;
    };
    // Names are sorted, and the private FSides is offered. Move appears once, from TFigure,
    // because the override hides TBase's Move. Origin is reported with TBase as its origin.
    const QStringList figure{"FSides TFigure", "Move TFigure", "Origin TBase", "Sides TFigure"};
    QCOMPARE(members(QStringLiteral("F"), QString()), figure);      // a variable of the file
    // "main" resolves the unit's variable Main ignoring case, through the index.
    QCOMPARE(members(QStringLiteral("main"), QString()), figure);   // a variable of a used unit
    QCOMPARE(members(QStringLiteral("TFigure"), QString()), figure); // the type itself
    // The prefix filters across the ancestor chain, and the match ignores case.
    QCOMPARE(members(QStringLiteral("F"), QStringLiteral("o")), QStringList{"Origin TBase"});
    // The record type is declared in the program file itself, not in the index.
    QCOMPARE(members(QStringLiteral("Pt"), QString()), (QStringList{"X TPoint", "Y TPoint"}));
    QVERIFY(members(QStringLiteral("L"), QString()).isEmpty()); // its own ancestor: ends
    QVERIFY(members(QStringLiteral("Nowhere"), QString()).isEmpty());
    // Each caret value is a character offset. At 8 the caret is just after the dot of "  Shape.",
    // and the word before that dot is returned.
    QCOMPARE(ObjectBeforeDot("  Shape.Mo", 8), QStringLiteral("Shape"));
    QCOMPARE(ObjectBeforeDot("  Shape.", 8), QStringLiteral("Shape"));
    // Without a dot before the caret there is no object.
    QCOMPARE(ObjectBeforeDot("  Shape Mo", 8), QString());
    // A dot inside a number gives no object.
    QCOMPARE(ObjectBeforeDot("  1.5", 4), QString());
}

void TestDeclarations::callAtCaret_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("parameter");
    // The parameter index counts from 0 by the commas at the call's own bracket level, so an open
    // bracket alone gives 0.
    QTest::newRow("just opened") << QByteArray("  X := IntToStr(") << "IntToStr" << 0;
    // The comma inside the [A, B] set and the text in the string do not count, so two top-level
    // commas give index 2.
    QTest::newRow("third parameter") << QByteArray("Format('%d', [A, B], ") << "Format" << 2;
    // The closed Min(A, B) is skipped with its comma, leaving Max at parameter 1.
    QTest::newRow("nested call closed") << QByteArray("Max(Min(A, B), ") << "Max" << 1;
    QTest::newRow("inner call") << QByteArray("Max(Min(A, ") << "Min" << 1;
    // Once the call is closed and new text follows, there is no call, and the name is empty.
    QTest::newRow("after the call") << QByteArray("Max(A, B); X := ") << "" << 0;
    // A bracket with no name before it is grouping, not a call.
    QTest::newRow("bracket without name") << QByteArray("X := (A + ") << "" << 0;
}

void TestDeclarations::callAtCaret()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(int, parameter);
    const TCallAtCaret call = CallAtCaret(before);
    QCOMPARE(call.Name, name);
    // The parameter is only checked when a call was found.
    if (!name.isEmpty())
        QCOMPARE(call.Parameter, parameter);
}

void TestDeclarations::parameterSpan_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("bold");
    const QString format = QStringLiteral("function Format(const Fmt: string; const Args: array of const): string");
    // The span covers one parameter's text without the "; " around it or the brackets.
    QTest::newRow("first") << format << 0 << "const Fmt: string";
    QTest::newRow("second") << format << 1 << "const Args: array of const";
    // An index past the last parameter gives an empty span.
    QTest::newRow("past the last") << format << 2 << "";
    const QString grouped = QStringLiteral("procedure Move(A, B: Integer; var C: array of Byte)");
    // A and B share one declaration, so index 1 (B) marks the whole group and index 2 moves on to
    // C.
    QTest::newRow("a name of a group") << grouped << 1 << "A, B: Integer";
    QTest::newRow("after the group") << grouped << 2 << "var C: array of Byte";
    // A signature without brackets has no span to mark.
    QTest::newRow("no parameters") << QStringLiteral("function Now: TDateTime") << 0 << "";
}

void TestDeclarations::parameterSpan()
{
    QFETCH(QString, signature);
    QFETCH(int, parameter);
    QFETCH(QString, bold);
    // end is exclusive, as mid(start, end - start) reads it.
    const auto [start, end] = ParameterSpan(signature, parameter);
    QCOMPARE(signature.mid(start, end - start), bold);
}

// No application object is created, since nothing here needs events or widgets. The moc include is
// needed because the QObject class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestDeclarations)
#include "tst_declarations.moc"
