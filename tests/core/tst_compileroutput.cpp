// The compiler's command line, its output cut into lines, and its report
// turned into build report rows.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "buildrun/CompilerCommand.h"
#include "buildrun/CompilerOutput.h"
#include "buildrun/OutputLines.h"

namespace {
// Relative file names resolve against /src, and lines that name no file go to /src/HELLO.PAS.
const TCompilerContext Context{QStringLiteral("/src"), QStringLiteral("/src/HELLO.PAS"), true};
}

class TestCompilerOutput : public QObject {
    Q_OBJECT

private slots:
    // Each row gives one driver line, the report rows expected from it, whether the build stays ok
    // (false once an error row appears), and whether an error row to jump to is remembered.
    void lines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("jumps");
        // A relative name is resolved against the context's folder, and an error row is a jump
        // target.
        QTest::newRow("error with file") << "E \"HELLO.PAS\" L12/C5: ; expected"
            << QStringList{"[Error] /src/HELLO.PAS (12:5): ; expected"} << false << true;
        QTest::newRow("full path kept") << "E \"/lib/u.pas\" L3/C1: x"
            << QStringList{"[Error] /lib/u.pas (3:1): x"} << false << true;
        QTest::newRow("relative file") << "W \"sub/u.pas\" L7/C2: unused"
            << QStringList{"[Warning] /src/sub/u.pas (7:2): unused"} << true << false;
        // Without a quoted name the position follows the kind directly, and the row names the
        // primary source.
        QTest::newRow("no file takes the primary") << "E L3/C1 message"
            << QStringList{"[Error] /src/HELLO.PAS (3:1) message"} << false << true;
        QTest::newRow("name starting with a colon") << "E \":x.pas\" L1/C2 m"
            << QStringList{"[Error] /src/:x.pas (1:2) m"} << false << true;
        // The name ends at the quote that is followed by " L", so a quote inside the name stays,
        // while the later `" L9/C9` is message text.
        QTest::newRow("name holding quotes ends where the position follows") << "E \"/x/d\"q.pas\" L3/C1: m \" L9/C9"
            << QStringList{"[Error] /x/d\"q.pas (3:1): m \" L9/C9"} << false << true;
        // Empty quotes are skipped, and the name is read from the next quote on.
        QTest::newRow("empty quotes open the name again") << "W \"\"a.pas\" L2/C3: m"
            << QStringList{"[Warning] /src/a.pas (2:3): m"} << true << false;
        // Malformed positions still give an error row, laid out from the pieces as they are cut:
        // with no L, "( 4:9)".
        QTest::newRow("no L") << "E \"a.pas\" 4/C9 m"
            << QStringList{"[Error] /src/a.pas ( 4:9) m"} << false << true;
        QTest::newRow("empty column") << "E \"a.pas\" L4/Cx"
            << QStringList{"[Error] /src/a.pas (4:)x"} << false << true;
        // Even with no position the line is an error row, ok becomes false and it is a jump
        // target.
        QTest::newRow("no position at all") << "E Fatal: cannot open"
            << QStringList{"[Error] /src/HELLO.PAS ( Fatal: cannot open:)"} << false << true;
        // Only an upper-case E or W starts a message; anything else gives no row and keeps the
        // build ok.
        QTest::newRow("lower case is no error") << "e \"a.pas\" L1/C1" << QStringList{} << true << false;
        QTest::newRow("plain output") << "Compiling hello.pas" << QStringList{} << true << false;
        // A crash line turns into a single general error row that points to the detailed report
        // and has no place to jump to.
        QTest::newRow("crash") << "Hi, I'm exception 0D at 12"
            << QStringList{"[Compilation Error]: General Protection Fault (GPF) (see detailed compiler report)"} << false << false;
        QTest::newRow("crash text") << "General Protection Fault (GPF)"
            << QStringList{"[Compilation Error]: General Protection Fault (GPF) (see detailed compiler report)"} << false << false;
        QTest::newRow("bad switch") << "invalid switch: -Q"
            << QStringList{"[Compilation Error]: invalid switch: -Q (see detailed compiler report)"} << false << false;
        // Only the text after the last line feed is examined; it is a warning, so the build stays
        // ok.
        QTest::newRow("only the last part after line feeds") << "E \"a.pas\" L1/C1 x\nW \"b.pas\" L2/C2 y"
            << QStringList{"[Warning] /src/b.pas (2:2) y"} << true << false;
    }
    void lines()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, rows);
        QFETCH(bool, ok);
        QFETCH(bool, jumps);
        const TCompilerLineOutcome outcome = HandleCompilerLine(line, Context);
        QCOMPARE(outcome.Rows, rows);
        QCOMPARE(outcome.Ok, ok);
        QCOMPARE(!outcome.LastErrorRow.isEmpty(), jumps);
        // The detailed report gets the input back unchanged, joined with LF, whether or not rows
        // were made.
        QCOMPARE(outcome.DetailedLines.join(u'\n'), line);
    }

    void otherPrimaryKindsOnlyReport()
    {
        TCompilerContext html = Context;
        html.PascalPrimary = false;
        // With a primary that is not Pascal, even an error line gives no row and the build stays
        // ok.
        const TCompilerLineOutcome outcome = HandleCompilerLine("E \"a.pas\" L1/C1 x", html);
        QVERIFY(outcome.Rows.isEmpty());
        QVERIFY(outcome.Ok);
    }

    // The cutting and decoding the compiler driver and the IDE share.
    void lineSplitter_data()
    {
        // Each row gives the byte pieces in arrival order and every line expected after all pieces
        // and Finish.
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF, CR LF, CR") << QByteArrayList{"a\nb\r\nc\rd\n"} << QStringList{"a", "b", "c", "d"};
        // A CR at the end of a piece is held until the next bytes show whether LF follows, so
        // "a\r" then "\n" ends a single line. An empty piece changes nothing.
        QTest::newRow("CR LF cut between pieces") << QByteArrayList{"a\r", "\nb\r", "", "\n"} << QStringList{"a", "b"};
        // LF followed by CR counts as two line ends, each giving an empty line.
        QTest::newRow("empty lines kept") << QByteArrayList{"a\r\n\r\n\n\rb\n"} << QStringList{"a", "", "", "", "b"};
        // An unfinished UTF-8 sequence waits for its remaining bytes in the next piece.
        QTest::newRow("line and UTF-8 character cut between pieces")
            << QByteArrayList{"ca", "f\xC3", "\xA9\n"} << QStringList{QStringLiteral("caf\u00E9")};
        QTest::newRow("last line without line end") << QByteArrayList{"a\nb", "c"} << QStringList{"a", "bc"};
        QTest::newRow("not UTF-8 is Windows-1252")
            << QByteArrayList{"Datei \xDC \x80 \x93q\x94\r\n"} << QStringList{QStringLiteral("Datei \u00DC \u20AC \u201Cq\u201D")};
        // The second line is a single 0xE9 byte that is not UTF-8, so it alone falls back to
        // Windows-1252; the first line stays UTF-8.
        QTest::newRow("each line decoded on its own")
            << QByteArrayList{"\xC3\xA9\n\xE9\n"} << QStringList{QStringLiteral("\u00E9"), QStringLiteral("\u00E9")};
        // The IDE's reader ends at a Ctrl+Z; the driver passes it on.
        QTest::newRow("Ctrl+Z is text") << QByteArrayList{"a\x1A" "b"} << QStringList{"a\x1A" "b"};
        QTest::newRow("nothing") << QByteArrayList{} << QStringList{};
    }
    void lineSplitter()
    {
        QFETCH(QByteArrayList, pieces);
        QFETCH(QStringList, lines);
        TLineSplitter splitter;
        QStringList got;
        for (const QByteArray& piece : pieces)
            got << splitter.Feed(piece);
        // Finish gives out the last line that no line end closed.
        got << splitter.Finish();
        QCOMPARE(got, lines);
    }

    void splitting()
    {
        // Reading stops at Ctrl+Z, so "ignored" and what follows are dropped. The final CR LF adds
        // no empty line, and the leading blank of " d" is kept.
        QCOMPARE(SplitCompilerOutput("a\r\nb\rc\n d\r\x1Aignored\r\n"), (QStringList{"a", "b", "c", " d"}));
        // A compiler that ends its lines in LF alone: every line is examined.
        const QStringList lf = SplitCompilerOutput("one\nE \"a.pas\" L3/C1 bad\n\ntwo");
        QCOMPARE(lf, (QStringList{"one", "E \"a.pas\" L3/C1 bad", "", "two"}));
        QVERIFY(!HandleCompilerLine(lf[1], Context).Ok);
        QCOMPARE(SplitCompilerOutput(""), QStringList{});
        // A lone CR ends the line, and the 0xE9 byte that is not UTF-8 is decoded as é.
        QCOMPARE(SplitCompilerOutput("caf\xE9\r"), QStringList{QString::fromUtf8("caf\xC3\xA9")});
    }

    // Output arrives in pieces cut anywhere: inside CR LF, inside a UTF-8
    // character, before a Ctrl+Z.
    void readingInPieces()
    {
        // Every cut from 0 to the full size is tried, empty first and last pieces included. The
        // text after Ctrl+Z never appears, whichever piece it lands in.
        const QByteArray output = "x\r\ncaf\xC3\xA9\r\n\nlast\x1A\r\nafter";
        for (qsizetype cut = 0; cut <= output.size(); ++cut) {
            TCompilerOutputReader reader;
            QStringList lines = reader.Feed(output.left(cut));
            lines += reader.Feed(output.mid(cut));
            lines += reader.Finish();
            QCOMPARE(lines, (QStringList{"x", QString::fromUtf8("caf\xC3\xA9"), "", "last"}));
        }
    }

    void startFailure()
    {
        // Trailing blanks and line ends are trimmed, and a dot is added only when the message does
        // not already end in one. An empty message gives only "ErrorCode=n".
        QCOMPARE(CompilerStartFailureLine("No such file or directory", 2), QString("No such file or directory. ErrorCode=2"));
        QCOMPARE(CompilerStartFailureLine("Failed. \r\n", 5), QString("Failed. ErrorCode=5"));
        QCOMPARE(CompilerStartFailureLine("", 9), QString("ErrorCode=9"));
    }

    void defaultCommandLine()
    {
        TCFGInfo config;
        // A default configuration gives the IDE's Compile line. The source is passed by its file
        // name alone, without the /src folder.
        const TCompilerCommand command = CompilerCommandLine("/orx/BIN/ORXPC.IDE", "-ide- -$mw+ -c", config, "/src/HELLO.PAS");
        QCOMPARE(command.Text(), QString(
            "/orx/BIN/ORXPC.IDE -ide- -$mw+ -c -STACK:131072 -OBJMAX:8388608 -RESMAX:4194304 "
            "-EXEMAX:4194304 -SRC:SRC:;SYS:..\\UNITS -UNIT:SRC:;SYS:..\\UNITS -OBJ:SRC:;SYS:..\\UNITS "
            "-STUB:PMWSTUB.EXE -$A+ -$B- -$W+ -$XW- -$R- -$Q- -$I+ -$T- -$X+ -$V+ -$P+ -$CC+ -$AC- "
            "-$OA- -$OPTREG+ -$OPTFRM+ -$LOGO+ -$MMX+ -$AMD+ -$TPO+ HELLO.PAS"));
    }

    // A primary file whose name starts with "-" is not taken for an option.
    void primaryFileLikeAnOption()
    {
        TCFGInfo config;
        // The file name gets a "./" prefix so it cannot be read as an option.
        QCOMPARE(CompilerCommandLine("/orx/BIN/ORXPC.IDE", "-c", config, "/src/-x.pas").Arguments.last(), QString("./-x.pas"));
    }

    void optionsFollowTheConfiguration()
    {
        TCFGInfo config;
        config.SrcPath.clear();
        config.OutPath = QStringLiteral("/out dir");
        config.Target = tkWin32Con;
        config.Stub = QStringLiteral("/stubs/STUBW32.EXE");
        config.Switches[swPROCBASED] = true;
        config.Units.Add(QStringLiteral("USE32"));
        config.Defines.Add(QStringLiteral("DEBUG"));
        // CompilerOptions also changes the configuration itself: OutPath gains its trailing "/".
        // The units and then the defines close the option list.
        const QStringList options = CompilerOptions(config);
        QVERIFY(!options.join(u' ').contains("-SRC:"));
        QVERIFY(options.contains("-OUT:/out dir/"));
        QCOMPARE(config.OutPath, QString("/out dir/"));
        QVERIFY(!options.join(u' ').contains("-STUB:"));
        QVERIFY(options.contains("-$PROC:BASED+"));
        QCOMPARE(options.mid(options.size() - 2), (QStringList{"-USES:USE32", "-D:DEBUG"}));
        config.Switches[swPROCBASED] = false;
        // An unset PROC:BASED switch gives no word at all, neither + nor -.
        QVERIFY(!CompilerOptions(config).join(u' ').contains("PROC:BASED"));
    }

    void executables()
    {
        TCFGInfo config;
        // The executable is the source without its extension, in the source's folder unless
        // OutPath is set.
        QCOMPARE(ExecutableName("/src/hello.pas", config), QString("/src/hello"));
        QCOMPARE(PreviousExecutableName("/src/hello.pas"), QString("/src/hello"));
        // A source without an extension is its own executable name.
        QCOMPARE(PreviousExecutableName("/src/hello"), QString());
        config.OutPath = QStringLiteral("/out/");
        QCOMPARE(ExecutableName("/src/hello.pas", config), QString("/out/hello"));

        // An output folder as a configuration file gives it back: capitals,
        // no blanks, DOS separators.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Out Dir"));
        // An output folder written in capitals, without blanks and with backslashes is matched
        // against the real "Out Dir" when the name is formed.
        config.OutPath = dir.path() + "\\OUTDIR\\";
        QCOMPARE(ExecutableName("/src/hello.pas", config), dir.path() + "/Out Dir/hello");
    }
};

QTEST_GUILESS_MAIN(TestCompilerOutput)
#include "tst_compileroutput.moc"
