#pragma once
// Writing an editor's whole text, with the colours and font styles of its
// text styles, as an HTML or RTF document.

#include <QByteArray>
#include <QList>
#include <QString>

struct TExportStyle {
    QString Name;
    quint32 Ink = 0;        // 0xRRGGBB
    quint32 Paper = 0xFFFFFF;
    quint8 FontStyle = 0;   // 1 bold, 2 italic, 4 underline
};

struct TExportSource {
    QString Title;
    QByteArray Text;   // UTF-8, lines ended by LF
    QByteArray Styles; // the style index of every byte of Text
    QList<TExportStyle> StyleTable;
    QString FontName;
    double FontPoints = 10;
    quint32 Paper = 0xFFFFFF; // the control's own background
};

// A UTF-8 HTML page with one "pre" element and a CSS class per style used.
QByteArray ExportToHtml(const TExportSource& source);
// An RTF document with a colour table, \b \i \ul, and \uN? for characters
// outside ASCII.
QByteArray ExportToRtf(const TExportSource& source);

// The name an export proposes: the primary file's name without its folder,
// cut before its first ".".
QString ExportBaseName(const QString& primaryFileName);
