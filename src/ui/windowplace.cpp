#include "ui/windowplace.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {

const QString Group = QStringLiteral("window");
// Sizes beyond any screen are a damaged file, not a window.
constexpr int LargestSide = 1 << 15;

}  // namespace

std::optional<TWindowPlace> ReadWindowPlace(const QString& File) {
  if (!QFileInfo(File).isFile()) return std::nullopt;
  QSettings ini(File, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) return std::nullopt;
  ini.beginGroup(Group);
  bool ok[5] = {};
  const int x = ini.value(QStringLiteral("x")).toInt(&ok[0]);
  const int y = ini.value(QStringLiteral("y")).toInt(&ok[1]);
  const int width = ini.value(QStringLiteral("width")).toInt(&ok[2]);
  const int height = ini.value(QStringLiteral("height")).toInt(&ok[3]);
  const QString maximized = ini.value(QStringLiteral("maximized")).toString();
  ok[4] = maximized == QLatin1String("true") || maximized == QLatin1String("false");
  if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })) return std::nullopt;
  if (width < 1 || height < 1 || width > LargestSide || height > LargestSide || std::abs(x) > LargestSide ||
      std::abs(y) > LargestSide)
    return std::nullopt;
  return TWindowPlace{QRect(x, y, width, height), maximized == QLatin1String("true")};
}

bool WriteWindowPlace(const QString& File, const TWindowPlace& Place) {
  QSettings ini(File, QSettings::IniFormat);
  // A file QSettings cannot parse would be replaced whole, other groups and all.
  if (ini.status() != QSettings::NoError) return false;
  ini.beginGroup(Group);
  ini.setValue(QStringLiteral("x"), Place.Normal.x());
  ini.setValue(QStringLiteral("y"), Place.Normal.y());
  ini.setValue(QStringLiteral("width"), Place.Normal.width());
  ini.setValue(QStringLiteral("height"), Place.Normal.height());
  ini.setValue(QStringLiteral("maximized"), Place.Maximized);
  ini.endGroup();
  ini.sync();
  return ini.status() == QSettings::NoError;
}

bool PlaceOnScreens(const QRect& Normal, const QList<QRect>& Screens) {
  for (const QRect& screen : Screens) {
    const QRect common = screen.intersected(Normal);
    // The top edge, where the title bar hangs, on the screen, and enough of
    // the window beside it to grab: a third of its width, or 100 pixels.
    const bool topOnScreen = Normal.top() >= screen.top() && Normal.top() <= screen.bottom() - 50;
    if (topOnScreen && common.width() >= std::min(100, Normal.width()) && common.width() * 3 >= Normal.width())
      return true;
  }
  return false;
}

int StartUnit(int AvailableHeight) { return std::max(1, AvailableHeight * 2 / 3 / 154); }
