#include "buildrun/driver/OutputLines.h"

#include <QStringDecoder>

QList<QByteArray> TLineSplitter::Feed(const QByteArray& piece)
{
    QList<QByteArray> lines;
    for (const char c : piece) {
        const bool secondHalfOfCrLf = afterCarriageReturn_ && c == '\n';
        afterCarriageReturn_ = c == '\r';
        if (secondHalfOfCrLf)
            continue;
        if (c == '\r' || c == '\n') {
            lines << pending_;
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
    return lines;
}

QList<QByteArray> TLineSplitter::Finish()
{
    QList<QByteArray> lines;
    if (!pending_.isEmpty())
        lines << pending_;
    pending_.clear();
    afterCarriageReturn_ = false;
    return lines;
}

QString DecodeOutputLine(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
