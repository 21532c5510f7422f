// Where the main window was left: its size and place (as a normal window)
// and whether it was maximised, kept in zorvel.ini beside setup.dat, in the
// group [window]. setup.dat itself is never touched. A missing, damaged or
// unwritable file is no error: the window then opens at its first-start size
// and forgets its place.
#pragma once

#include <QRect>
#include <QString>
#include <QList>
#include <optional>

struct TWindowPlace {
  QRect Normal;  // the frame's inner geometry as a normal window, in logical pixels
  bool Maximized = false;
};

// The place kept in File, or none when there is none or it is unusable
// (unreadable, not an INI file, missing or absurd numbers).
std::optional<TWindowPlace> ReadWindowPlace(const QString& File);
// Writes the place into File's [window] group, leaving its other groups as
// they are; false when the file cannot be written.
bool WriteWindowPlace(const QString& File, const TWindowPlace& Place);
// A kept place is used only when a good part of it lies on one of the
// screens (given by their available areas): a screen since removed must not
// leave the window out of reach.
bool PlaceOnScreens(const QRect& Normal, const QList<QRect>& Screens);

// The board unit of a first start: the largest whole unit whose board
// (154 logical pixels a unit high) fits about two thirds of the screen's
// available height; at least 1.
int StartUnit(int AvailableHeight);
