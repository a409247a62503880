#include "shell/Startup.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include "settings/ConfigFile.h"
#include "editor/MDIEdit.h"
#include "options/EnvOpts.h"
#include "shell/Help.h"
#include "settings/EnvironmentSettings.h"
#include "settings/SettingsIO.h"
#include "shell/AuxWindows.h"
#include "shell/CommandLineInfo.h"
#include "shell/Loading.h"
#include "shell/MDIFrame.h"
#include "shell/OutputPane.h"
#include "platform/FileNames.h"
#include "platform/MessageBoxes.h"
#include "platform/PathHelpers.h"
#include "buildrun/PrimaryFile.h"
#include "shell/ScriptedClose.h"
#include "shell/ShellTexts.h"
#include "shell/SignalShutdown.h"

namespace {

// More than 256 colours: the loading box is worth showing.
bool DisplayHasManyColours()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->depth() > 8;
}

// Waits while still painting, so the loading box stays drawn.
void PauseWithLoadingBox(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TStartupOptions ParseCommandLine(const QStringList& arguments)
{
    TStartupOptions options;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String(NoSplashScreenSwitch))
            options.ShowLoadingBox = false;
        else
            options.Files << argument;
    }
    return options;
}

TFrameForm* StartUp(const TStartupOptions& options)
{
    // 1. The frame; its creation sets the settings to their defaults.
    auto* frame = new TFrameForm;
    frame->setAttribute(Qt::WA_DeleteOnClose);

    // 2-3. The loading box, shown on displays with more than 256 colours.
    const bool loadingBoxShown = options.ShowLoadingBox && DisplayHasManyColours();
    // Made only to be shown: its picture is not small.
    TLoadingBox* loadingBox = loadingBoxShown ? new TLoadingBox(frame) : nullptr;
    if (loadingBoxShown) {
        loadingBox->show();
        loadingBox->repaint();
        QApplication::processEvents();
    }

    // 5. The start directory, before the settings may change the current one.
    StartDirectory = QDir::currentPath();

    // 7. The application's title.
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setOrganizationName(QStringLiteral("ORX Development"));

    // 9. Prepare the frame: its stored geometry and panes, the settings, the
    // Reopen list and the last directory.
    TComponentSettings components = frame->ComponentSettings();
    QString settingsProblem;
    LoadSettings(components, [frame](const QString& file) { frame->AddToReopenList(file); }, &settingsProblem);
    frame->ApplyComponentSettings(components);
    frame->ApplyClipboardSetting();
    if (loadingBoxShown)
        PauseWithLoadingBox(LoadingBoxPauseMs);
    QString configProblem;
    LoadGlobalConfig(GlobalConfig, &configProblem);
    frame->ShowInStoredState();
    if (!settingsProblem.isEmpty())
        MessageBoxes::ShowError(frame, settingsProblem);
    if (!configProblem.isEmpty())
        MessageBoxes::ShowError(frame, configProblem);

    // What the options dialog needs of the frame once the user opens it.
    TEnvOptHost host;
    host.EditorControls = [frame] {
        QList<TDCMemo*> editors;
        for (TEditForm* form : frame->EditWindows())
            editors << form->Editor;
        return editors;
    };
    host.FlatToolBar = [frame] { return frame->ComponentSettings().FlatToolBar; };
    host.SetFlatToolBar = [frame](bool flat) { frame->SetFlatToolBar(flat); };
    host.ApplyClipboardSetting = [frame] { frame->ApplyClipboardSetting(); };
    host.Made = &Help::ConnectOptionsDialog;
    InstallEnvOpt(std::move(host), frame);

    // 11. The loading box has done its job.
    if (loadingBox) {
        loadingBox->close();
        loadingBox->deleteLater();
    }

    // 12. The tip of the day greets the user.
    ShowTipsAtStartUp(frame);

    // 13-14. Files from the command line, or one blank window.
    StartDirectory = AddBackslash(StartDirectory);
    frame->OpenCommandLine(options.Files);
    return frame;
}

int RunIde(int argc, char** argv)
{
    // --help and --version answer before any window system is touched.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> answer = CommandLineAnswer(rawArguments, QStringLiteral(ORX_BUILD_COMMIT))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    // The installed menu entry: Wayland compositors match our windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("orxide"));
    // The arguments as the system gave them (Qt has taken its own out):
    // a file name need not be UTF-8.
    QStringList arguments = DecodedArguments(argc, argv);
    arguments.removeFirst();
    ArmScriptedClose();
    TFrameForm* frame = StartUp(ParseCommandLine(arguments));
    EndOnTerminationSignals(frame);
    ScheduleScriptedClose(frame);
    return QApplication::exec();
}
