#pragma once

#include <QFont>
#include <QRect>

// Dialog units scale with the dialog's font, so a page keeps its proportions
// whatever font the machine supplies: one horizontal unit is a quarter of the
// average letter width, one vertical unit an eighth of the font height.
struct BaseUnits {
    int x;
    int y;
};

// The font a template asks for, or an installed Korean font when the machine
// lacks it.
QFont DialogFont(const char* face, int nPointSize);

BaseUnits BaseUnitsOf(const QFont& font);

// a * b / c for c > 0, rounded half away from zero, without intermediate overflow.
int MulDiv(int a, int b, int c);

QRect DialogUnitsToPixels(const QRect& du, BaseUnits units);
