// The compiler driver BIN/ORXPC.IDE and the launcher BIN/executer: the IDE's
// command lines against the Free Pascal arguments they form, fpc's message
// shapes against the lines the IDE reads, and the built programs run for
// real (with a stand-in for fpc, and with Free Pascal when it is installed).
#include "buildrun/CompilerOutput.h"
#include "buildrun/driver/DriverTexts.h"
#include "buildrun/driver/FpcInvocation.h"
#include "buildrun/driver/FpcMessages.h"
#include "buildrun/driver/FpcSwitches.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

namespace {

// Folders that do not exist, so every path stays as written.
const QString WorkFolder = QStringLiteral("/nonexistent-orx/work");
// The installation's BIN folder; SYS: entries are taken from here, so "SYS:..\UNITS" resolves to
// /nonexistent-orx/root/UNITS, the text that {U} stands for.
const QString SysFolder = QStringLiteral("/nonexistent-orx/root/BIN");

// Expected argument lines are written with {W} for the work folder, {U} for
// the installation's unit folder, {D} for the arguments of the default
// switches and {F} for the unit output folder and the source file.
QStringList ExpectedArguments(QString text)
{
    text.replace(QLatin1String("{D}"), QLatin1String("-Cr- -Co- -Ci -Sy- -OoREGVAR -OoSTACKFRAME"));
    // {F} is expanded before {W} because its own text holds {W} twice; with the order swapped, the
    // {W} brought in by {F} would stay literal in the expected arguments.
    text.replace(QLatin1String("{F}"), QLatin1String("-FU{W} {W}/HELLO.PAS"));
    text.replace(QLatin1String("{W}"), WorkFolder);
    text.replace(QLatin1String("{U}"), QLatin1String("/nonexistent-orx/root/UNITS"));
    // Splitting like a shell command line keeps a quoted value such as "-Fu/lib dir" as one
    // argument, the same way InvocationIn splits the driver's command line.
    return QProcess::splitCommand(text);
}

// Builds the invocation as the driver would if it ran in workFolder with its own program in
// SysFolder. Both folders are passed with a trailing slash. The argument text is split with quotes
// honoured, so a quoted path with blanks arrives as one argument.
TFpcInvocation InvocationIn(const QString& workFolder, const QString& arguments)
{
    return FpcInvocation(QProcess::splitCommand(arguments), TDriverPlaces{SysFolder + u'/', workFolder + u'/'});
}

// ExitCode stays -1 after a timeout or a crash, so no real exit code is mistaken for either.
struct TRun {
    int ExitCode = -1;
    QByteArray Output;
};

// Runs a program to its end and returns its exit code and standard output only; standard error is
// not read. After a timeout of 60 seconds it returns an empty TRun. A program that does not exit
// normally keeps its output but gets -1.
TRun Run(const QString& program, const QStringList& arguments, const QString& folder = QString(),
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
         const QByteArray& input = QByteArray())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // An empty folder leaves the child in the test's own working directory.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.write(input);
    // Closing standard input after the given bytes means a program that reads on gets end of input
    // rather than blocking until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return TRun();
    return TRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput()};
}

// Cuts at LF only and trims each kept line, so the CR of a CR LF line end is dropped. For example,
// "E x\r\nW y\r\n" with the prefix "E " gives {"E x"}.
QByteArrayList LinesStartingWith(const QByteArray& output, const QByteArray& prefix)
{
    QByteArrayList lines;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(prefix))
            lines << line.trimmed();
    }
    return lines;
}

} // namespace

class TestCompilerDriver : public QObject {
    Q_OBJECT

private slots:
    void fpcArguments_data();
    void fpcArguments();
    void switchForms_data();
    void switchForms();
    void definesThatAreNotNames();
    void commandLineProblems_data();
    void commandLineProblems();
    void pathsResolvedIgnoringCase();
    void rewriteMessages_data();
    void rewriteMessages();
    void placelessMessagesReachTheReportWhole();
    void driverPassesFpcOutputAsLines();
    void compileWithFreePascal();
    void driverRefusesToRun_data();
    void driverRefusesToRun();
    void launcherRunsProgramHere();
};

// Each row pairs a driver command line with the fpc arguments expected for it, written with the
// placeholders of ExpectedArguments, and with whether extended warnings end up on.
void TestCompilerDriver::fpcArguments_data()
{
    QTest::addColumn<QString>("driverArguments");
    QTest::addColumn<QString>("fpcArguments");
    QTest::addColumn<bool>("extendedWarnings");

    // The IDE's full Compile line. -STACK becomes -Cs, and each SRC: and SYS:..\UNITS entry
    // becomes both the work folder and the UNITS folder for includes, units and objects. The size
    // limits, the stub and the other switches leave nothing behind.
    QTest::newRow("the IDE's Compile line")
        << "-ide- -$mw+ -c -STACK:131072 -OBJMAX:8388608 -RESMAX:4194304 -EXEMAX:4194304 -SRC:SRC:;SYS:..\\UNITS "
           "-UNIT:SRC:;SYS:..\\UNITS -OBJ:SRC:;SYS:..\\UNITS -STUB:PMWSTUB.EXE -$A+ -$B- -$W+ -$XW- -$R- -$Q- -$I+ "
           "-$T- -$X+ -$V+ -$P+ -$CC+ -$AC- -$OA- -$OPTREG+ -$OPTFRM+ -$LOGO+ -$MMX+ -$AMD+ -$TPO+ HELLO.PAS"
        << "-l- -vb -vewnhi -Cs131072 -Fi{W} -Fi{U} -Fu{W} -Fu{U} -Fo{W} -Fo{U} {D} {F}" << false;
    QTest::newRow("Build builds all units") << "-ide- -$mw+ -b -cinf HELLO.PAS" << "-l- -vb -vewnhi -B {D} {F}" << false;
    // With debug information both -OoNOREGVAR and -OoNOSTACKFRAME appear, even though -$OPTFRM+
    // asks for stack frame optimisation.
    QTest::newRow("debug information for the debugger")
        << "-ide- -$mw+ -b -cinf -g -GL -$OPTFRM+ HELLO.PAS"
        << "-l- -vb -vewnhi -B -g -gl -Cr- -Co- -Ci -Sy- -OoNOREGVAR -OoNOSTACKFRAME {F}" << false;
    QTest::newRow("Make is what fpc does anyway") << "-ide- -$mw+ -m -cinf HELLO.PAS" << "-l- -vb -vewnhi {D} {F}"
                                                  << false;
    // "-$I+ -$I-" gives -Ci-: the later word for the same switch replaces the earlier one.
    QTest::newRow("checks on, the last word counts")
        << "-$R+ -$Q+ -$I+ -$I- -$T+ HELLO.PAS" << "-l- -vb -vewnhi -Cr -Co -Ci- -Sy -OoREGVAR -OoSTACKFRAME {F}" << false;
    // -$W- turns the warning letter off within the verbosity, giving -venhiw- in place of -vewnhi.
    // -$A- adds -CPPACKRECORD=1 ahead of the check switches.
    QTest::newRow("warnings off, byte alignment, no optimisations")
        << "-$W- -$A- -$OPTREG- -$OPTFRM- HELLO.PAS"
        << "-l- -vb -venhiw- -CPPACKRECORD=1 -Cr- -Co- -Ci -Sy- -OoNOREGVAR -OoNOSTACKFRAME {F}" << false;
    // "..\OUT\" taken from the work folder /nonexistent-orx/work resolves to /nonexistent-orx/OUT
    // without its trailing separator. Both -FE and -FU point there, and this replaces the default
    // -FU{W}.
    QTest::newRow("output folder in DOS form")
        << "-OUT:..\\OUT\\ HELLO.PAS"
        << "-l- -vb -vewnhi {D} -FE/nonexistent-orx/OUT -FU/nonexistent-orx/OUT {W}/HELLO.PAS" << false;
    // In "LIB;;SRC:;\LIB2" the empty entry gives nothing. SRC: alone is the work folder, and a
    // leading backslash starts at the root, giving /LIB2.
    QTest::newRow("search lists: empty entry, root, each folder once")
        << "-UNIT:LIB;;SRC:;\\LIB2 -OBJ:OBJ;LIB HELLO.PAS"
        << "-l- -vb -vewnhi -Fu{W}/LIB -Fu{W} -Fu/LIB2 -Fo{W}/OBJ -Fo{W}/LIB {D} {F}" << false;
    // An empty -D: and an empty -USES: give nothing. Crt becomes -FaCrt, and use16 with USE32
    // together give a single -Mobjfpc.
    QTest::newRow("defines and units to use")
        << "-D:DEBUG -D:_Level2 -D: -USES:Crt -USES:use16 -USES:USE32 -USES: HELLO.PAS"
        << "-l- -vb -vewnhi -dDEBUG -d_Level2 -FaCrt -Mobjfpc {D} {F}" << false;
    QTest::newRow("keywords in any letter case") << "-stack:4096 -d:X -Unit:src: -$r+ HELLO.PAS"
                                                 << "-l- -vb -vewnhi -Cs4096 -dX -Fu{W} -Cr -Co- -Ci -Sy- "
                                                    "-OoREGVAR -OoSTACKFRAME {F}"
                                                 << false;
    // None of these words has an fpc counterpart, and none of them counts as a problem. -$XW+
    // shows only in ExtendedWarnings being true.
    QTest::newRow("what Free Pascal has no use for")
        << "-ide+ -$MW- -OBJMAX:1 -RESMAX:x -EXEMAX: -STUB:STUBW32.EXE -$LOGO- -$XW+ HELLO.PAS"
        << "-l- -vb -vewnhi {D} {F}" << true;
    QTest::newRow("extended warnings off again") << "-$XW+ -$xw- HELLO.PAS" << "-l- -vb -vewnhi {D} {F}" << false;
    // SRC: means the folder of the source file, here {W}/sub, and the unit output goes to that
    // folder too.
    QTest::newRow("SRC: is the source file's folder")
        << "-SRC:SRC:INC sub/HELLO.PAS" << "-l- -vb -vewnhi -Fi{W}/sub/INC -Fu{W}/sub/INC {D} -FU{W}/sub {W}/sub/HELLO.PAS"
        << false;
    // In the fpc arguments the source loses its ./ prefix, becoming {W}/-x.pas.
    QTest::newRow("a source named like an option, after ./ or --")
        << "-c ./-x.pas" << "-l- -vb -vewnhi {D} -FU{W} {W}/-x.pas" << false;
    QTest::newRow("after --") << "-c -- -x.pas" << "-l- -vb -vewnhi {D} -FU{W} {W}/-x.pas" << false;
    QTest::newRow("values with blanks stay whole")
        << "\"-OUT:/my out/\" \"-UNIT:/lib dir\" \"HELLO WORLD.PAS\""
        << "-l- -vb -vewnhi \"-Fu/lib dir\" {D} \"-FE/my out\" \"-FU/my out\" \"{W}/HELLO WORLD.PAS\"" << false;
}

// Problems are compared first, so a command line the driver rejects shows up as a problem mismatch
// rather than as an argument list that is simply empty.
void TestCompilerDriver::fpcArguments()
{
    QFETCH(QString, driverArguments);
    QFETCH(QString, fpcArguments);
    QFETCH(bool, extendedWarnings);
    const TFpcInvocation invocation = InvocationIn(WorkFolder, driverArguments);
    QCOMPARE(invocation.Problems, QStringList());
    QCOMPARE(invocation.Arguments, ExpectedArguments(fpcArguments));
    QCOMPARE(invocation.ExtendedWarnings, extendedWarnings);
}

// Every state of every switch: the arguments fpc gets for it (in place of
// the default's), or the one warning that says fpc cannot be given it.
void TestCompilerDriver::switchForms_data()
{
    QTest::addColumn<QString>("driverArguments");
    QTest::addColumn<QString>("fpcArguments");
    QTest::addColumn<QString>("warning"); // a part of the only warning; empty for none

    // The shared wording of the warning for switches that fpc accepts only as a directive in the
    // source.
    const QString source = QStringLiteral("Free Pascal takes it only from the source: write ");
    QTest::newRow("A+") << "-$A+" << "{D}" << "";
    QTest::newRow("A-") << "-$A-" << "-CPPACKRECORD=1 {D}" << "";
    QTest::newRow("B+") << "-$B+" << "{D}"
                        << "Complete Boolean eval is on, but " + source + "{$B+} at the start of the program or unit.";
    QTest::newRow("B-") << "-$B-" << "{D}" << "";
    QTest::newRow("W+") << "-$W+" << "{D}" << "";
    QTest::newRow("W-") << "-$W-" << "-venhiw- {D}" << "";
    // XW changes only how the driver rewrites fpc's messages, so fpc's arguments are the default
    // ones.
    QTest::newRow("XW+, XW-: the driver's own rewriting") << "-$XW+ -$XW-" << "{D}" << "";
    // Rows that change a check write the four check arguments in full and {O} for the optimisation
    // pair, which switchForms expands.
    QTest::newRow("R+") << "-$R+" << "-Cr -Co- -Ci -Sy- {O}" << "";
    QTest::newRow("R-") << "-$R-" << "{D}" << "";
    QTest::newRow("Q+") << "-$Q+" << "-Cr- -Co -Ci -Sy- {O}" << "";
    QTest::newRow("Q-") << "-$Q-" << "{D}" << "";
    QTest::newRow("I+") << "-$I+" << "{D}" << "";
    QTest::newRow("I-") << "-$I-" << "-Cr- -Co- -Ci- -Sy- {O}" << "";
    QTest::newRow("T+") << "-$T+" << "-Cr- -Co- -Ci -Sy {O}" << "";
    QTest::newRow("T-") << "-$T-" << "{D}" << "";
    QTest::newRow("X+") << "-$X+" << "{D}" << "";
    QTest::newRow("X-") << "-$X-" << "{D}" << "Extended syntax is off, but " + source + "{$X-}";
    QTest::newRow("V+") << "-$V+" << "{D}" << "Strict var-strings is on, but " + source + "{$V+}";
    QTest::newRow("V-") << "-$V-" << "{D}" << "";
    QTest::newRow("P+") << "-$P+" << "{D}" << "Open string params is on, but " + source + "{$P+}";
    QTest::newRow("P-") << "-$P-" << "{D}" << "";
    QTest::newRow("CC+") << "-$CC+" << "{D}" << "";
    QTest::newRow("CC-") << "-$CC-" << "{D}" << "always reads // as the start of a comment";
    QTest::newRow("AC+") << "-$AC+" << "{D}" << "has no Ada-style comments";
    QTest::newRow("AC-") << "-$AC-" << "{D}" << "";
    QTest::newRow("OA+") << "-$OA+" << "{D}" << source + "{$PACKRECORDS C}";
    QTest::newRow("OA-") << "-$OA-" << "{D}" << "";
    QTest::newRow("OPTREG+") << "-$OPTREG+" << "{D}" << "";
    // Rows that change an optimisation write the check part of the default in full instead of {D}.
    QTest::newRow("OPTREG-") << "-$OPTREG-" << "-Cr- -Co- -Ci -Sy- -OoNOREGVAR -OoSTACKFRAME" << "";
    QTest::newRow("OPTFRM+") << "-$OPTFRM+" << "{D}" << "";
    QTest::newRow("OPTFRM-") << "-$OPTFRM-" << "-Cr- -Co- -Ci -Sy- -OoREGVAR -OoNOSTACKFRAME" << "";
    QTest::newRow("LOGO+, LOGO-: no extender on Linux") << "-$LOGO+ -$LOGO-" << "{D}" << "";
    QTest::newRow("MMX+") << "-$MMX+" << "{D}" << "";
    QTest::newRow("MMX-") << "-$MMX-" << "{D}" << "always accepts MMX instructions";
    QTest::newRow("AMD+") << "-$AMD+" << "{D}" << "";
    QTest::newRow("AMD-") << "-$AMD-" << "{D}" << "always accepts 3DNow! instructions";
    QTest::newRow("TPO+") << "-$TPO+" << "{D}" << "";
    // The expected warning for TPO- is matched on the code example it quotes.
    QTest::newRow("TPO-") << "-$TPO-" << "{D}" << "Inc(PByte(p))";
    QTest::newRow("PROC:BASED+") << "-$PROC:BASED+" << "{D}" << "has no such procedure types";
    QTest::newRow("PROC:BASED-") << "-$PROC:BASED-" << "{D}" << "";
}

// Runs each switch state alone on HELLO.PAS and checks the fpc arguments, the single warning and
// the dialog tip against the row.
void TestCompilerDriver::switchForms()
{
    QFETCH(QString, driverArguments);
    QFETCH(QString, fpcArguments);
    QFETCH(QString, warning);
    const TFpcInvocation invocation = InvocationIn(WorkFolder, driverArguments + QStringLiteral(" HELLO.PAS"));
    QCOMPARE(invocation.Problems, QStringList());
    // "-vewnhi" is the verbosity with warnings, unless the row sets its own.
    QString expected = fpcArguments.replace(QLatin1String("{O}"), QLatin1String("-OoREGVAR -OoSTACKFRAME"));
    // Only the W- row starts with its own verbosity ("-venhiw-"); every other row gets the default
    // -vewnhi in front.
    if (!expected.startsWith(QLatin1String("-ven")))
        expected.prepend(QLatin1String("-vewnhi "));
    QCOMPARE(invocation.Arguments, ExpectedArguments("-l- -vb " + expected + " {F}"));
    if (warning.isEmpty()) {
        QCOMPARE(invocation.Warnings, QStringList());
    } else {
        // On line 1 of the source, where the directive goes.
        QCOMPARE(invocation.Warnings.size(), 1);
        // The warning takes the driver's message form for a place: the source's full path in
        // quotes, then the position.
        QVERIFY2(invocation.Warnings.first().startsWith("W \"" + WorkFolder + "/HELLO.PAS\" L1/C1: "),
                 qPrintable(invocation.Warnings.first()));
        QVERIFY2(invocation.Warnings.first().contains(warning), qPrintable(invocation.Warnings.first()));
    }
    // The tip of the dialog's box gives the same reason for the same state.
    if (!warning.isEmpty()) {
        // The switch token comes from the row's command line: "-$B+" gives "B", and
        // "-$PROC:BASED+" gives "PROC:BASED". The loop then finds the switch with that Token in
        // CompilerSwitches.
        const QString token = driverArguments.mid(2).chopped(1);
        for (size_t i = 0; i < CompilerSwitches.size(); ++i)
            if (token == QLatin1String(CompilerSwitches[i].Token)) {
                // The row's sign picks which tip wording is expected: "+" for ticked, "-" for
                // unticked.
                const bool on = driverArguments.endsWith(u'+');
                const QString tip = FpcSwitchTip(TCompilerSwitch(i));
                QVERIFY2(tip.startsWith(on ? QLatin1String("When ticked, ") : QLatin1String("When unticked, ")),
                         qPrintable(tip));
                // The text after the tip's first comma, for example "When ticked, X" giving "X",
                // must be the end of the warning, so the dialog and the driver state the same
                // reason.
                QVERIFY(invocation.Warnings.first().endsWith(tip.section(u',', 1).trimmed()));
            }
    }
}

// A define fpc would refuse ("malformed parameter") is left out with a
// warning that names it; the others still reach fpc.
void TestCompilerDriver::definesThatAreNotNames()
{
    // Of the six defines only MYDEF and TRACE are names fpc takes. A leading digit, a hyphen, a
    // blank or an "=" makes the driver leave a define out.
    const TFpcInvocation invocation =
        InvocationIn(WorkFolder, QStringLiteral("-D:MYDEF -D:1 -D:x-1 \"-D:A B\" -D:Level=2 -D:TRACE HELLO.PAS"));
    QCOMPARE(invocation.Problems, QStringList());
    QCOMPARE(invocation.Arguments, ExpectedArguments("-l- -vb -vewnhi -dMYDEF -dTRACE {D} {F}"));
    QStringList named;
    for (const QString& line : invocation.Warnings) {
        QVERIFY(line.startsWith("W \"" + WorkFolder + "/HELLO.PAS\" L1/C1: The conditional define \""));
        // Splitting at quotes, field 3 is the define: for `W "path" L1/C1: The conditional define
        // "NAME"…` the fields are `W `, the path, the text up to the define, and NAME.
        named << line.section(u'"', 3, 3);
    }
    // The refused defines are warned about in the order they were given.
    QCOMPARE(named, (QStringList{"1", "x-1", "A B", "Level=2"}));
}

// Each row gives a command line and the exact problem lines. Unknown words are quoted as written,
// and each bad word gets its own line.
void TestCompilerDriver::commandLineProblems_data()
{
    QTest::addColumn<QString>("driverArguments");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("unknown word") << "-c -Z HELLO.PAS" << QStringList{"invalid switch: -Z"};
    QTest::newRow("unknown switch") << "-$Z+ HELLO.PAS" << QStringList{"invalid switch: -$Z+"};
    QTest::newRow("switch without its sign") << "-$R HELLO.PAS" << QStringList{"invalid switch: -$R"};
    QTest::newRow("stack size not a number") << "-STACK:big HELLO.PAS" << QStringList{"invalid switch: -STACK:big"};
    QTest::newRow("unknown option") << "-LIB:X HELLO.PAS" << QStringList{"invalid switch: -LIB:X"};
    QTest::newRow("each one listed") << "-Y HELLO.PAS -X" << QStringList{"invalid switch: -Y", "invalid switch: -X"};
    // With no source there is no file to name, so the line holds only the kind and L0/C0.
    QTest::newRow("no source file") << "-ide- -c" << QStringList{"E L0/C0: No source file to compile."};
    // The second source is named in the text, while the line's place is the first source's full
    // path.
    QTest::newRow("two source files") << "A.PAS -c B.PAS"
                                      << QStringList{"E \"" + WorkFolder + "/A.PAS\" L0/C0: Only one source file can be compiled: B.PAS"};
}

// Every row has problems, so the invocation must report not Ok and carry no fpc arguments at all.
void TestCompilerDriver::commandLineProblems()
{
    QFETCH(QString, driverArguments);
    QFETCH(QStringList, problems);
    const TFpcInvocation invocation = InvocationIn(WorkFolder, driverArguments);
    QCOMPARE(invocation.Problems, problems);
    QVERIFY(!invocation.Ok());
    QVERIFY(invocation.Arguments.isEmpty());
}

void TestCompilerDriver::pathsResolvedIgnoringCase()
{
    // Configuration files hold paths in capitals and without blanks.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("Lib")));
    QVERIFY(root.mkpath(QStringLiteral("Out Dir")));
    // Only lower-case hello.pas exists on disk, yet the command line names HELLO.PAS.
    WriteFile(root.filePath(QStringLiteral("hello.pas")), "begin end.");

    // LIB matches the folder Lib, and OUTDIR matches "Out Dir" because the blank is ignored. NEW
    // does not exist and is kept as written.
    const TFpcInvocation invocation = InvocationIn(dir.path(), QStringLiteral("-UNIT:SRC:LIB -OUT:SRC:OUTDIR\\NEW\\ HELLO.PAS"));
    QVERIFY(invocation.Arguments.contains(QStringLiteral("-Fu") + root.filePath(QStringLiteral("Lib"))));
    QVERIFY(invocation.Arguments.contains(QStringLiteral("-FE") + root.filePath(QStringLiteral("Out Dir/NEW"))));
    // OutputFolder holds the resolved folder without its trailing separator.
    QCOMPARE(invocation.OutputFolder, root.filePath(QStringLiteral("Out Dir/NEW")));
    // The source is the last argument, resolved to its name as it exists on disk.
    QCOMPARE(invocation.Arguments.last(), root.filePath(QStringLiteral("hello.pas")));
}

// Each row feeds fpc's lines, in order, to one rewriter, with or without extended warnings, and
// lists the lines the IDE should get.
void TestCompilerDriver::rewriteMessages_data()
{
    QTest::addColumn<QStringList>("fpcLines");
    QTest::addColumn<bool>("extendedWarnings");
    QTest::addColumn<QStringList>("driverLines");

    // With a position: the file's full path in quotes, line and column.
    QTest::newRow("error") << QStringList{"/w/a.pas(6,8) Error: Incompatible types: got \"Char\""} << false
                           << QStringList{"E \"/w/a.pas\" L6/C8: Incompatible types: got \"Char\""};
    // Fatal becomes E like Error; the driver's lines know only E and W.
    QTest::newRow("syntax errors are fatal") << QStringList{"/w/a.pas(4,3) Fatal: Syntax error, \";\" expected"}
                                             << false << QStringList{"E \"/w/a.pas\" L4/C3: Syntax error, \";\" expected"};
    // A relative file is resolved against the work folder /w/.
    QTest::newRow("warning, relative file") << QStringList{"./u/b.pas(7,12) Warning: Local variable \"a\""} << false
                                            << QStringList{"W \"/w/u/b.pas\" L7/C12: Local variable \"a\""};
    QTest::newRow("dot folders cleaned") << QStringList{"/w/./u/../b.pas(1,2) Error: x"} << false
                                         << QStringList{"E \"/w/b.pas\" L1/C2: x"};
    // Only the bracket group just before the message kind is read as the position, so "(1)" in a
    // folder name stays in the path.
    QTest::newRow("bracket in a folder name") << QStringList{"/w/x (1)/a.pas(3,4) Error: e"} << false
                                              << QStringList{"E \"/w/x (1)/a.pas\" L3/C4: e"};
    // A position without a column gets column 1.
    QTest::newRow("line without column") << QStringList{"a.pas(9) Warning: w"} << false
                                         << QStringList{"W \"/w/a.pas\" L9/C1: w"};
    // An empty message keeps the ": " after the position.
    QTest::newRow("empty text") << QStringList{"a.pas(9,1) Error: "} << false << QStringList{"E \"/w/a.pas\" L9/C1: "};

    // Without a position: the source being compiled, line 0.
    QTest::newRow("bare error") << QStringList{"Error: Path \"/w/out/\" does not exist"} << false
                                << QStringList{"E \"/w/a.pas\" L0/C0: Path \"/w/out/\" does not exist"};
    QTest::newRow("bare fatal") << QStringList{"Fatal: Cannot open file \"x.pas\""} << false
                                << QStringList{"E \"/w/a.pas\" L0/C0: Cannot open file \"x.pas\""};
    QTest::newRow("bare warning") << QStringList{"Warning: Only one source file supported"} << false
                                  << QStringList{"W \"/w/a.pas\" L0/C0: Only one source file supported"};
    // Text that looks like the driver's own position form stays message text after L0/C0.
    QTest::newRow("text that would read as a file") << QStringList{"Error: \"x\" L1/C2"} << false
                                                    << QStringList{"E \"/w/a.pas\" L0/C0: \"x\" L1/C2"};
    // A quote inside the file name stays inside the quoted name.
    QTest::newRow("file name holding a quote") << QStringList{"/w/a\"b.pas(1,2) Error: e"} << false
                                               << QStringList{"E \"/w/a\"b.pas\" L1/C2: e"};

    // Notes and hints: warning lines only with extended warnings, and only
    // with a position.
    const QStringList notes{"/w/a.pas(4,3) Note: Local variable \"u\" not used", "/w/a.pas(2,1) Hint: Unit \"x\" not used",
                            "Hint: Start of reading config file /etc/fpc.cfg"};
    QTest::newRow("notes and hints") << notes << false << notes;
    // With extended warnings a note or hint that has a position becomes a W line; the hint without
    // a position stays unchanged.
    QTest::newRow("notes and hints, extended warnings")
        << notes << true
        << QStringList{"W \"/w/a.pas\" L4/C3: Local variable \"u\" not used", "W \"/w/a.pas\" L2/C1: Unit \"x\" not used",
                       "Hint: Start of reading config file /etc/fpc.cfg"};

    // fpc's closing lines after errors stay in the detailed report; later
    // errors and warnings with a column are still rewritten.
    QTest::newRow("closing lines after an error")
        << QStringList{"/w/a.pas(6,8) Error: x", "/w/b.pas(1,1) Warning: w", "/w/b.pas(2,5) Error: y",
                       "a.pas(9) Fatal: There were 2 errors compiling module, stopping", "Fatal: Compilation aborted",
                       "Error: /usr/bin/ppcx64 returned an error exitcode"}
        << false
        << QStringList{"E \"/w/a.pas\" L6/C8: x", "W \"/w/b.pas\" L1/C1: w", "E \"/w/b.pas\" L2/C5: y",
                       "a.pas(9) Fatal: There were 2 errors compiling module, stopping", "Fatal: Compilation aborted",
                       "Error: /usr/bin/ppcx64 returned an error exitcode"};
    // Why fpc stopped is no summary: it reaches the build report.
    QTest::newRow("a full disk after an internal error")
        << QStringList{"/w/a.pas(3,1) Fatal: Compilation raised exception internally", "Fatal: I/O error: Disk Full",
                       "Fatal: Compilation aborted"}
        << false
        << QStringList{"E \"/w/a.pas\" L3/C1: Compilation raised exception internally", "E \"/w/a.pas\" L0/C0: I/O error: Disk Full",
                       "Fatal: Compilation aborted"};
    // Only the first of two bare errors is rewritten; the second one stays raw in the report.
    QTest::newRow("only the first bare error")
        << QStringList{"Error: Path \"/o/\" does not exist", "Error: /usr/bin/ppcx64 returned an error exitcode"} << false
        << QStringList{"E \"/w/a.pas\" L0/C0: Path \"/o/\" does not exist", "Error: /usr/bin/ppcx64 returned an error exitcode"};

    // Everything else unchanged.
    const QStringList other{"Target OS: Linux for x86-64", "Compiling /w/a.pas", "Linking /w/a", "",
                            "a.pas(1,2) error: lower case", "Error:no blank", "(3) Error: no file",
                            "a.pas(x,2) Error: no line", "Info: other kind"};
    // Unchanged even with extended warnings: a lower-case kind, no blank after the colon, no file
    // before the bracket, a line that is not a number, and a kind other than Error, Fatal,
    // Warning, Note and Hint.
    QTest::newRow("other output") << other << true << other;
    // The 0x1A byte is written as the two characters ^Z, so the IDE does not stop reading at it.
    QTest::newRow("Ctrl+Z would end the IDE's reading") << QStringList{"a\x1a" "b"} << false << QStringList{"a^Zb"};
}

// A new rewriter per row, so what one row's earlier lines set up, such as a first error having
// been seen, does not carry into another row.
void TestCompilerDriver::rewriteMessages()
{
    QFETCH(QStringList, fpcLines);
    QFETCH(bool, extendedWarnings);
    QFETCH(QStringList, driverLines);
    TFpcMessageRewriter rewriter(QStringLiteral("/w/"), QStringLiteral("/w/a.pas"), extendedWarnings);
    QStringList written;
    for (const QString& line : fpcLines)
        written << rewriter.Rewrite(line);
    QCOMPARE(written, driverLines);
}

// What the user reads in the build report for messages that name no place:
// the whole text, after the source at line 0, however many quotes it holds.
void TestCompilerDriver::placelessMessagesReachTheReportWhole()
{
    // The same work folder and source as the rewriter, so placeless rows name /w/a.pas.
    const TCompilerContext context{QStringLiteral("/w/"), QStringLiteral("/w/a.pas"), true};
    TFpcMessageRewriter rewriter(QStringLiteral("/w/"), QStringLiteral("/w/a.pas"), false);
    const QStringList texts{"Illegal parameter: -Xq", "Path \"/w/out/\" does not exist", "\"x\" L1/C2",
                            "Error while linking"};
    for (const QString& text : texts) {
        // The rewritten line goes through the IDE's own parsing, and the row must keep the text
        // whole. The texts holding quotes or "L1/C2" check that the parsing does not cut the text
        // at them.
        const TCompilerLineOutcome outcome = HandleCompilerLine(rewriter.Rewrite("Error: " + text), context);
        QCOMPARE(outcome.Rows, QStringList{"[Error] /w/a.pas (0:0): " + text});
    }
    // The driver's own complaint when no source was named takes the primary.
    const TCompilerLineOutcome outcome =
        HandleCompilerLine(PlacelessMessageLine("E ", QString(), QLatin1String(NoSourceFileText)), context);
    QCOMPARE(outcome.Rows, QStringList{QStringLiteral("[Error] /w/a.pas (0:0): ") + QLatin1String(NoSourceFileText)});
}

// fpc's output as the IDE gets it: every line, the last one too, ends in
// CR LF, and bytes that are not UTF-8 arrive as UTF-8 (0x80 is the euro sign
// of Windows-1252).
void TestCompilerDriver::driverPassesFpcOutputAsLines()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fpc = folder.filePath(QLatin1String(FpcProgramName));
    // The script prints a lone CR, a lone LF, a 0x80 byte, a CR LF, and a last line with no line
    // end at all.
    WriteFile(fpc, "#!/bin/sh\nprintf 'a\\rb\\n\\200 5\\r\\nlast'\n");
    QVERIFY(QFile::setPermissions(fpc, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH holding only this folder means the driver finds this script under fpc's program name
    // and nothing else.
    environment.insert(QStringLiteral("PATH"), folder.path());
    const TRun run = Run(QStringLiteral(ORX_DRIVER), {"-c", "HELLO.PAS"}, folder.path(), environment);
    QCOMPARE(run.ExitCode, 0);
    // The driver first prints the fpc command line it runs, beginning with FpcCommandPrefix and
    // ending in CR LF; fpcOutput skips past that line's CR LF.
    QVERIFY2(run.Output.startsWith(FpcCommandPrefix), run.Output.constData());
    const qsizetype fpcOutput = run.Output.indexOf("\r\n") + 2;
    QCOMPARE(run.Output.mid(fpcOutput), QByteArray("a\r\nb\r\n\xE2\x82\xAC 5\r\nlast\r\n"));
}

void TestCompilerDriver::compileWithFreePascal()
{
    // findExecutable searches PATH, so the test runs only where fpc can be started.
    if (QStandardPaths::findExecutable(QLatin1String(FpcProgramName)).isEmpty())
        QSKIP("Free Pascal (fpc) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // fpc names files by the real path of the folder it runs in.
    const QDir root(QFileInfo(dir.path()).canonicalFilePath());
    QVERIFY(root.mkpath(QStringLiteral("Lib")));
    WriteFile(root.filePath(QStringLiteral("prog.pas")), "program Prog;\nuses Tools;\nbegin\n  Greet;\nend.\n");
    WriteFile(root.filePath(QStringLiteral("Lib/tools.pas")),
              "unit Tools;\ninterface\nprocedure Greet;\nimplementation\nprocedure Greet;\nbegin\n  Missing := 1;\nend;\nend.\n");
    WriteFile(root.filePath(QStringLiteral("hello.pas")), "program Hello;\nbegin\n  WriteLn('Hello from fpc');\nend.\n");

    // An error in a unit found through the unit path, spelt in capitals.
    const TRun failed = Run(QStringLiteral(ORX_DRIVER), QProcess::splitCommand(QStringLiteral("-ide- -$mw+ -c -UNIT:SRC:LIB PROG.PAS")),
                            root.path());
    // A positive code, so a crash or timeout (-1) fails here as well.
    QVERIFY2(failed.ExitCode > 0, failed.Output.constData());
    const QByteArray expected = "E \"" + root.filePath(QStringLiteral("Lib/tools.pas")).toUtf8() + "\" L7/C3: ";
    const QByteArrayList errors = LinesStartingWith(failed.Output, "E ");
    // Exactly one E line: fpc's closing lines about the stopped compilation must not become
    // further E lines.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(expected), failed.Output.constData());
    // The IDE cuts lines at CR.
    QCOMPARE(failed.Output.count("\r\n"), failed.Output.count('\n'));

    // A correct program goes to an output folder that does not exist yet. A
    // switch fpc cannot be given and a define it would refuse are warnings
    // written before fpc runs, and stand in no one's way.
    const TRun built = Run(QStringLiteral(ORX_DRIVER), QStringList{"-b", "-OUT:SRC:OUT\\", "-$B+", "-D:1", "hello.pas"},
                           root.path());
    QVERIFY2(built.ExitCode == 0, built.Output.constData());
    QVERIFY2(LinesStartingWith(built.Output, "E ").isEmpty(), built.Output.constData());
    const QByteArrayList warnings = LinesStartingWith(built.Output, "W ");
    // Two warnings, the switch's before the define's, and both are written even though fpc
    // succeeds.
    QCOMPARE(warnings.size(), 2);
    QVERIFY(warnings.at(0).contains("{$B+}"));
    QVERIFY(warnings.at(1).contains("define \"1\""));
    const QString program = root.filePath(QStringLiteral("OUT/hello"));
    // The executable takes the source's base name inside the output folder.
    QVERIFY(QFileInfo(program).isExecutable());
    QCOMPARE(Run(program, {}).Output, QByteArray("Hello from fpc\n"));
}

// Each row gives the command line, whether PATH is emptied so fpc cannot be found, the exact
// output with {W} for the run folder, and the driver's exit code.
void TestCompilerDriver::driverRefusesToRun_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("withoutFpc");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    // A bad command line is printed as the bare problem text with CR LF and no fpc command line,
    // so the driver stops before starting fpc.
    QTest::newRow("invalid switch") << "-c -Z HELLO.PAS" << false << QByteArray("invalid switch: -Z\r\n")
                                    << BadCommandLineExitCode;
    QTest::newRow("Free Pascal missing") << "-c HELLO.PAS" << true
                                         << QByteArray("E \"{W}/HELLO.PAS\" L0/C0: ") + FpcMissingText + "\r\n"
                                         << DriverFailureExitCode;
}

// Runs the driver in an empty temporary folder. PATH is replaced by that folder only for rows that
// must not find fpc.
void TestCompilerDriver::driverRefusesToRun()
{
    QFETCH(QString, arguments);
    QFETCH(bool, withoutFpc);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QTemporaryDir emptyFolder;
    QVERIFY(emptyFolder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (withoutFpc)
        environment.insert(QStringLiteral("PATH"), emptyFolder.path());
    const TRun run = Run(QStringLiteral(ORX_DRIVER), QProcess::splitCommand(arguments), emptyFolder.path(), environment);
    // Copying the expected bytes before replacing {W} leaves the fetched row data unchanged.
    QCOMPARE(run.Output, QByteArray(output).replace("{W}", emptyFolder.path().toUtf8()));
    QCOMPARE(run.ExitCode, exitCode);
}

void TestCompilerDriver::launcherRunsProgramHere()
{
    // Without a display the program runs in the launcher's own output.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing both display variables keeps the launcher from opening a terminal window, so the
    // program's output comes back through this process.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // printf and false are looked up in PATH and passed with full paths to the launcher.
    const QString printf = QStandardPaths::findExecutable(QStringLiteral("printf"));
    const QString fails = QStandardPaths::findExecutable(QStringLiteral("false"));
    QVERIFY(!printf.isEmpty() && !fails.isEmpty());

    // The launcher passes its arguments on one by one, so "b c" reaches printf whole and prints as
    // one field.
    const TRun printed = Run(QStringLiteral(ORX_LAUNCHER), {printf, "%s|", "a", "b c"}, QString(), environment);
    QCOMPARE(printed.Output, QByteArray("a|b c|"));
    QCOMPARE(printed.ExitCode, 0);
    // The program's exit code is passed through: false exits with 1.
    QCOMPARE(Run(QStringLiteral(ORX_LAUNCHER), {fails}, QString(), environment).ExitCode, 1);
    // A program that cannot be started gives 127.
    QCOMPARE(Run(QStringLiteral(ORX_LAUNCHER), {"/nonexistent-orx/prog"}, QString(), environment).ExitCode, 127);

    // What runs in the terminal window: the exit code, then the wait for
    // Enter, which ends it.
    const TRun inside = Run(QStringLiteral(ORX_LAUNCHER), {"--inside", fails}, QString(), environment, "\n");
    QCOMPARE(inside.Output, QByteArray("\nExit code: 1\nPress Enter to close\n"));
    QCOMPARE(inside.ExitCode, 1);
}

// QTEST_GUILESS_MAIN creates no GUI application object, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCompilerDriver)
#include "tst_compilerdriver.moc"
