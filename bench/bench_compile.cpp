// The IDE's own time around one Compile of the hello sample, beside running
// the compiler driver alone with the same command line: the difference is
// what the IDE adds (preparing, capturing, reading the report).
//
//   QT_QPA_PLATFORM=offscreen bench_compile [runs]

#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchHome.h"
#include "BenchTiming.h"
#include "buildrun/CompilerCommand.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "buildrun/PrimaryFile.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    // Declared before the application object so that the settings store, HOME and the XDG folders
    // already point into the private folder when QApplication and StartUp read them.
    const TBenchHome home;
    QApplication app(argc, argv);
    // The runs argument goes through atoi and is raised to at least 1, so "0", "-3" or text that
    // is not a number all give one run; with no argument there are five.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Every message request is answered No by the lambda, so a question from the IDE cannot hold
    // up the timed loop.
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbNo; });
    QTemporaryDir dir;
    // The sample is copied into the temporary folder, which is also the driver's working directory
    // below; a failed copy ends the run with exit code 1.
    const QString hello = dir.filePath(QStringLiteral("hello.pas"));
    if (!QFile::copy(QStringLiteral(ORX_ROOT_DIR "/SAMPLES/hello.pas"), hello))
        return 1;

    TFrameForm* frame = StartUp(ParseCommandLine({QStringLiteral("--no-splash-screen"), hello}));
    EnvironmentSettings.RootDir = QStringLiteral(ORX_ROOT_DIR);
    const TEnvironmentSettings& s = EnvironmentSettings;
    // The command is built once, from the same settings and configuration the IDE uses, so both
    // timings run the same program with the same arguments.
    TCompilerCommand command = CompilerCommandLine(s.RootDir + s.BinSubdir + s.Compiler, s.CompileOpt,
                                                   CurrentConfig(), hello);

    std::vector<double> ide, alone;
    for (int run = 0; run < runs; ++run) {
        // The action is looked up by its object name inside the lambda, so the lookup counts
        // toward the IDE's time.
        ide.push_back(MillisecondsOf([&] { frame->findChild<QAction*>(QStringLiteral("CompileItem"))->trigger(); }));
        alone.push_back(MillisecondsOf([&] {
            QProcess driver;
            driver.setWorkingDirectory(dir.path());
            driver.start(command.Program, command.Arguments);
            // A timeout of -1 waits without limit, and readAll drains the captured output as a
            // reading step of the comparison.
            driver.waitForFinished(-1);
            driver.readAll();
        }));
    }
    const double withIde = Median(ide);
    const double driverAlone = Median(alone);
    std::printf("Compile in the IDE:       median %7.1f ms\n", withIde);
    std::printf("driver alone:             median %7.1f ms\n", driverAlone);
    // A difference of medians, not a median of differences: 820 ms in the IDE against 790 ms alone
    // prints 30 ms, and noise can make it negative.
    std::printf("the IDE's own part:       median %7.1f ms\n", withIde - driverAlone);
    frame->close();
    return 0;
}
