#pragma once
// The terminal a debugged program reads and writes: a pseudo-terminal whose
// far end GDB gives the program as its standard input, output and error.
// What the program writes arrives here as text; a line typed for it goes
// back. Without it the program would write into GDB's own answers.

#include <QObject>
#include <QString>

class QSocketNotifier;

class TProgramConsole : public QObject {
    Q_OBJECT
public:
    explicit TProgramConsole(QObject* parent = nullptr);
    ~TProgramConsole() override;

    // Opens a new terminal; false (and TerminalName() empty) when the
    // system has none to give.
    bool Open();
    void Close();
    // The path the program opens ("/dev/pts/N").
    QString TerminalName() const { return name_; }
    // Sends a line of input, with its line end.
    void SendLine(const QString& line);

signals:
    void Output(const QString& text);

private:
    void ReadAvailable();
    int master_ = -1;
    int slave_ = -1;
    QString name_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_; // an incomplete UTF-8 sequence at the end of a read
};
