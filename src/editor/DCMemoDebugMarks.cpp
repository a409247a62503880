// The debugger's marks in an editor control (part of TDCMemo): breakpoints
// and the line where the program stands. They are markers of the control,
// so they move with the text by themselves; the bookmarks (markers 1 to 10)
// and the marked line (20) keep theirs, and markers 25 to 31 belong to
// folding.

#include <QPainter>
#include <QPixmap>

#include "editor/DCMemo.h"

namespace {

// Each breakpoint and the execution line use two markers on the same line, a margin symbol and a
// line background, so the code below always adds and deletes them in pairs.
constexpr int BreakpointPictureMarker = 21;
constexpr int BreakpointLineMarker = 22;
constexpr int ExecutionLineMarker = 23;
constexpr int ExecutionArrowMarker = 24;
// Only this margin is made click-sensitive in DefineDebugMarks, and ConnectGutterClicks passes on
// clicks from it alone.
constexpr int GutterMargin = 1;
constexpr int PictureSize = 12;

// The "BreakPoint" picture: a red disc with a darker rim.
QPixmap BreakpointPicture()
{
    // The pixmap starts transparent, so only the disc shows in the margin; the ellipse is inset
    // half a pixel so the antialiased rim stays inside the 12 by 12 square.
    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(128, 0, 0));
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QRectF(0.5, 0.5, PictureSize - 1.0, PictureSize - 1.0));
    return picture;
}

QList<int> LinesOfMarker(const TDCMemo* memo, int marker)
{
    QList<int> lines;
    long line = 0;
    for (;;) {
        line = memo->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line, 1L << marker);
        if (line < 0)
            break;
        lines << int(line);
        ++line;
    }
    return lines;
}

} // namespace

void TDCMemo::DefineDebugMarks()
{
    markerDefine(BreakpointPicture(), BreakpointPictureMarker);
    // Background markers colour the whole line; ApplyDebugMarkColours takes their colours from the
    // text styles.
    markerDefine(Background, BreakpointLineMarker);
    markerDefine(Background, ExecutionLineMarker);
    markerDefine(RightArrow, ExecutionArrowMarker);
    setMarginSensitivity(GutterMargin, true);
    ApplyDebugMarkColours();
}

void TDCMemo::ConnectGutterClicks()
{
    connect(this, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == GutterMargin)
            emit GutterClicked(line);
    });
}

void TDCMemo::ApplyDebugMarkColours()
{
    // A style background of clUseControlColor means the control's own Color; any other value goes
    // through ColorOfNumber.
    auto back = [this](int style) {
        const TTextStyle& s = TextStyles.at(size_t(style));
        return s.BackColor == clUseControlColor ? Color : ColorOfNumber(s.BackColor);
    };
    setMarkerBackgroundColor(back(tsBreakPoint), BreakpointLineMarker);
    setMarkerBackgroundColor(back(tsSingleStepLine), ExecutionLineMarker);
    setMarkerBackgroundColor(QColor(0, 128, 0), ExecutionArrowMarker);
    setMarkerForegroundColor(QColor(0, 64, 0), ExecutionArrowMarker);
}

void TDCMemo::SetBreakpointLines(const QList<int>& lines)
{
    // The old marks go first, so the list replaces them; lines outside 0 to lines()-1 are skipped.
    markerDeleteAll(BreakpointPictureMarker);
    markerDeleteAll(BreakpointLineMarker);
    for (int line : lines) {
        if (line < 0 || line >= this->lines())
            continue;
        markerAdd(line, BreakpointPictureMarker);
        markerAdd(line, BreakpointLineMarker);
    }
}

// The picture marker is read alone, since it is always added together with the background marker.
QList<int> TDCMemo::BreakpointLines() const { return LinesOfMarker(this, BreakpointPictureMarker); }

void TDCMemo::SetExecutionLine(int line)
{
    // Earlier marks are cleared first, so at most one line is marked; a line out of range, such as
    // -1, only clears.
    markerDeleteAll(ExecutionLineMarker);
    markerDeleteAll(ExecutionArrowMarker);
    if (line < 0 || line >= lines())
        return;
    markerAdd(line, ExecutionLineMarker);
    markerAdd(line, ExecutionArrowMarker);
}

int TDCMemo::ExecutionLine() const
{
    const QList<int> lines = LinesOfMarker(this, ExecutionLineMarker);
    // -1 when no line carries the mark.
    return lines.isEmpty() ? -1 : lines.first();
}
