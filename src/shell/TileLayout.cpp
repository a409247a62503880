#include "shell/TileLayout.h"

#include <QtGlobal>

namespace {

// Windows in one column (horizontal tiling) or one row (vertical tiling).
constexpr int MaxWindowsPerLine = 3;

// Part `index` of `length` pixels split into `parts`, the first parts taking
// one pixel each of the remainder, so the parts cover the length exactly.
struct TSpan {
    int Start;
    int Length;
};

TSpan SpanOf(int index, int parts, int length)
{
    const int base = length / parts;
    const int extra = length % parts;
    return {index * base + qMin(index, extra), base + (index < extra ? 1 : 0)};
}

} // namespace

QList<QRect> TileRects(int n, const QRect& area, bool horizontal)
{
    QList<QRect> rects;
    if (n <= 0)
        return rects;
    rects.reserve(n);

    // Lay out in "lines" (columns when horizontal, rows when vertical), each
    // stacking its windows across the other direction; the first lines hold
    // the extra windows when they do not divide evenly.
    const int width = qMax(0, area.width());
    const int height = qMax(0, area.height());
    const int lineCount = (n + MaxWindowsPerLine - 1) / MaxWindowsPerLine;
    const int acrossLength = horizontal ? width : height;
    const int alongLength = horizontal ? height : width;

    for (int line = 0; line < lineCount; ++line) {
        const TSpan across = SpanOf(line, lineCount, acrossLength);
        const int windowsInLine = n / lineCount + (line < n % lineCount ? 1 : 0);
        for (int w = 0; w < windowsInLine; ++w) {
            const TSpan along = SpanOf(w, windowsInLine, alongLength);
            if (horizontal)
                rects.append(QRect(area.left() + across.Start, area.top() + along.Start, across.Length, along.Length));
            else
                rects.append(QRect(area.left() + along.Start, area.top() + across.Start, along.Length, across.Length));
        }
    }
    return rects;
}

QPoint CascadePlace(const QList<QPoint>& taken, int step, int steps)
{
    for (int k = 0; k < steps; ++k) {
        const QPoint place(k * step, k * step);
        if (!taken.contains(place))
            return place;
    }
    const int k = int(taken.size() % steps);
    return {k * step, k * step};
}
