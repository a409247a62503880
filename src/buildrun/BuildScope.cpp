#include "buildrun/BuildScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "buildrun/BuildCommands.h"
#include "buildrun/BuildModule.h"

namespace {
bool Running = false;
} // namespace

bool CompilerRunning() { return Running; }

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

// Drops the user's input to the frame and everything in it (the editor
// windows, menus, tool bar, output pane). Scrolling stays, so the rows can
// be read while they come; other windows (the stop box, questions) are not
// touched.
class TBuildScope::TInputBlock : public QObject {
public:
    explicit TInputBlock(TCancelToken token) : token_(std::move(token)) { qApp->installEventFilter(this); }
    ~TInputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* mainWindow = BuildModule::MainWindow();
        if (!mainWindow || !IsUserInput(event->type()))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != mainWindow)
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            token_.Cancel();
        // An accepted override keeps a shortcut from firing.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    TCancelToken token_;
};

TBuildScope::TBuildScope() : block_(std::make_unique<TInputBlock>(token_))
{
    Running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBuildScope::~TBuildScope()
{
    EndBuild();
    block_.reset();
    Running = false;
}
