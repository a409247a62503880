// TERM to the program while a build runs: the build's processes end with
// it, none is left behind. The program runs as a child of the test (the
// test binary again, in its child role), so the test can signal it.

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

#include "GuiFixture.h"
#include "platform/ProcessRunner.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/SignalShutdown.h"

namespace {

// Set in the child's environment: the file the stand-in compiler writes
// its process ids to.
constexpr const char* PidsVariable = "ORX_SIGNAL_TEST_PIDS";

} // namespace

class TestSignals : public TGuiTest {
    Q_OBJECT

private slots:
    // The child's role: a compile whose compiler (and its child and
    // grandchild) would sleep for a minute, until the test signals.
    void childCompiles()
    {
        const QByteArray pids = qgetenv(PidsVariable);
        if (pids.isEmpty())
            QSKIP("runs as the child of signalEndsTheBuild");
        Start({MakeFile("p.pas")});
        const QString compiler = MakeFile("ROOT/BIN/fakepc",
                                          "#!/bin/sh\nsh -c 'sleep 60 & echo $! >> \"" + pids + "\"; wait' &\n"
                                          "echo $! >> \"" + pids + "\"\necho $$ >> \"" + pids + "\"\nsleep 60\n");
        QFile(compiler).setPermissions(QFile(compiler).permissions() | QFileDevice::ExeOwner);
        EnvironmentSettings.RootDir = PathOf("ROOT");
        EnvironmentSettings.BinSubdir = QStringLiteral("/BIN/");
        EnvironmentSettings.Compiler = QStringLiteral("fakepc");
        EndOnTerminationSignals(Frame);
        Action("CompileItem")->trigger();
        // The signal ends the build; the program ends once it has unwound.
        QTest::qWait(20000);
        QFAIL("the program outlived the signal");
    }

    void signalEndsTheBuild_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("TERM") << SIGTERM;
        QTest::newRow("HUP (a logout)") << SIGHUP;
        QTest::newRow("INT") << SIGINT;
    }

    void signalEndsTheBuild()
    {
        QFETCH(int, signal);
        const QString pids = PathOf("pids");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(PidsVariable), pids);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childCompiles")});
        QVERIFY(child.waitForStarted());

        // The compiler, its child and its grandchild are running.
        QList<QByteArray> started;
        QTRY_VERIFY_WITH_TIMEOUT((started = Contents(pids).trimmed().split('\n')).size() == 3, 20000);
        for (const QByteArray& pid : started)
            QVERIFY(ProcessAlive(pid.toLongLong()));

        ::kill(pid_t(child.processId()), signal);
        // No display to ask questions on: the program ends by itself.
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 128 + signal);
        for (const QByteArray& pid : started)
            QVERIFY2(!ProcessAlive(pid.toLongLong()), pid.constData());
    }
};

QTEST_MAIN(TestSignals)
#include "tst_signals.moc"
