#include "debug/ProgramConsole.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QStringDecoder>

TProgramConsole::TProgramConsole(QObject* parent) : QObject(parent) {}

TProgramConsole::~TProgramConsole() { Close(); }

bool TProgramConsole::Open()
{
    Close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return false;
    }
    const char* name = ptsname(master);
    if (!name) {
        ::close(master);
        return false;
    }
    // The program's output keeps its line ends as written: no CR LF.
    termios modes{};
    if (tcgetattr(master, &modes) == 0) {
        modes.c_oflag &= ~tcflag_t(ONLCR);
        tcsetattr(master, TCSANOW, &modes);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Holding the far end open keeps the terminal alive between the
    // program's runs: with no end open, reading fails at once.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    master_ = master;
    name_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(qintptr(master_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TProgramConsole::ReadAvailable);
    return true;
}

void TProgramConsole::Close()
{
    if (master_ < 0)
        return;
    ReadAvailable();
    delete notifier_;
    notifier_ = nullptr;
    ::close(master_);
    master_ = -1;
    if (slave_ >= 0)
        ::close(slave_);
    slave_ = -1;
    name_.clear();
    pending_.clear();
}

void TProgramConsole::SendLine(const QString& line)
{
    if (master_ < 0)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break; // the program reads nothing more; its input is dropped
        written += n;
    }
}

void TProgramConsole::ReadAvailable()
{
    if (master_ < 0)
        return;
    char buffer[4096];
    QByteArray bytes = pending_;
    pending_.clear();
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            continue;
        }
        // EIO: the program closed its end; the notifier would fire forever.
        if (n < 0 && errno == EIO && notifier_)
            notifier_->setEnabled(false);
        break;
    }
    if (bytes.isEmpty())
        return;
    // Keep a UTF-8 sequence cut by the read for the next one.
    qsizetype cut = bytes.size();
    for (qsizetype k = bytes.size() - 1; k >= 0 && k >= bytes.size() - 4; --k) {
        const auto c = uchar(bytes[k]);
        if ((c & 0xC0) == 0x80)
            continue;
        if (c >= 0xC0) {
            const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (bytes.size() - k < need)
                cut = k;
        }
        break;
    }
    pending_ = bytes.mid(cut);
    emit Output(QString::fromUtf8(bytes.first(cut)));
}
