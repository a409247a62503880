#pragma once
// Where the editor windows go when they are tiled.

#include <QList>
#include <QRect>

// Rectangles for n windows in the area. Horizontal tiling stacks the windows
// one above the other (wide and short); vertical puts them side by side. More
// than three windows are laid out in a grid whose columns (horizontal) or
// rows (vertical) hold at most three windows each, the first ones taking the
// leftover pixels.
QList<QRect> TileRects(int n, const QRect& area, bool horizontal);

// Where a new window goes: the first of `steps` places down and right from
// the top left (step pixels apart, so every caption stays in sight) where no
// open window's top left corner is; when all are taken, the place after the
// count of windows, as before, cycling.
QPoint CascadePlace(const QList<QPoint>& taken, int step, int steps);
