#include "ui/studyboard.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "view/canvas.h"

void CopyLook(TBoardView& View, const TBoardView& Look) {
  View.Scale = Look.Scale >= 1 && Look.Scale <= 4 ? Look.Scale : 2;
  View.SetColors(Look.FirstColor, Look.SecondColor, Look.BackColor, Look.FieldColor, Look.GridColor, Look.BlinkColor,
                 Look.CursorColor);
}

TCubeWidget* MakeStudyCube(QWidget* Parent, TBoardView& View, TCubeWidget::TSceneSource Scene) {
  auto* cube = new TCubeWidget(std::move(Scene), Parent);
  cube->setFixedSize(154 * View.Scale, 154 * View.Scale);
  QObject::connect(cube, &TCubeWidget::CellHovered, cube, [cube, &View](uint8_t Cell) {
    View.Highlighted = Cell;
    cube->update();
  });
  return cube;
}

void OutlineCells(const TBoardView& View, TCanvas& Canvas, uint64_t Cells) {
  const uint32_t pen = Canvas.PenColor;
  for (uint8_t c = 0; c < 64; ++c)
    if (Cells >> c & 1) View.DrawCell(c, Canvas, KindHint);
  Canvas.PenColor = pen;
}

uint8_t FittingScale(QWidget* Parent, int Scale, const std::function<QSize(uint8_t)>& Wanted) {
  const QSize room = Parent && Parent->screen() ? Parent->screen()->availableGeometry().size() : QSize(1280, 1024);
  int scale = std::clamp(Scale, 1, 4);
  for (; scale > 1; --scale) {
    const QSize wanted = Wanted(uint8_t(scale));
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) break;
  }
  return uint8_t(scale);
}
