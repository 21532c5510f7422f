#include "ui/boardviews.h"

#include <QEvent>

#include "ui/boardimage.h"
#include "ui/boardmarks.h"
#include "ui/cubewidget.h"
#include "ui/mainwindow.h"

namespace {

// A point of the board image on no cell: the top left corner, above the
// highest layer at every scale.
constexpr int OffBoardX = 0, OffBoardY = 0;

}  // namespace

TBoardViews::TBoardViews(TMainWindow& Window) : QObject(&Window), FWindow(Window), FClient(Window.Client) {
  Cube = new TCubeWidget([this] { return Scene(); }, FWindow.Client);
  Cube->setObjectName(QStringLiteral("CubeView"));
  Cube->setAccessibleName(tr("Игровое поле, куб"));
  Cube->setAccessibleDescription(
      tr("Перетаскивание мышью или Ctrl со стрелками — повернуть куб, колесо мыши, плюс и минус — "
                     "крупнее и мельче, Home — обычный вид. Стрелки — клетка в слое, Page Up и Page Down — слой "
                     "выше или ниже, Enter или пробел — ход в клетку под курсором."));
  Cube->setGeometry(FWindow.Client->rect());
  Cube->hide();
  FClient->installEventFilter(this);
  connect(Cube, &TCubeWidget::CellHovered, this, &TBoardViews::HoverCell);
  connect(Cube, &TCubeWidget::CellClicked, this, &TBoardViews::ClickCell);

  LayerMarks = new TLayerMarks([this] { return Scene(); }, FWindow.BoardImage);
  LayerMarks->hide();
}

bool TBoardViews::eventFilter(QObject* watched, QEvent* event) {
  // Only the client area's own pointer is used: the filter also hears the
  // events of a window that is being destroyed.
  if (watched == FClient && event->type() == QEvent::Resize) Cube->setGeometry(FClient->rect());
  return QObject::eventFilter(watched, event);
}

void TBoardViews::SetView(uint8_t View) {
  FView = View == ViewCube ? ViewCube : ViewLayers;
  const bool cube = FView == ViewCube;
  Cube->setVisible(cube);
  if (cube) {
    Cube->raise();
    Cube->setFocus();
  } else {
    FWindow.BoardImage->setFocus();
  }
  Refresh();
}

void TBoardViews::SetLineGuide(bool On) {
  FLineGuide = On;
  LayerMarks->setVisible(FLineGuide || FThrees);
  Refresh();
}

void TBoardViews::SetThrees(bool On) {
  FThrees = On;
  LayerMarks->setVisible(FLineGuide || FThrees);
  Refresh();
}

void TBoardViews::ShareKeys(QObject* Keys) {
  Cube->installEventFilter(Keys);
  if (FView == ViewCube) Cube->setFocus();
}

void TBoardViews::Refresh() {
  if (Cube->isVisible()) Cube->update();
  if (LayerMarks->isVisible()) LayerMarks->update();
}

TBoardScene TBoardViews::Scene() const {
  const TGame& game = FWindow.Game;
  TBoardScene scene;
  scene.Board = &FWindow.Board;
  scene.LastMove = game.LastMove();
  // The blink step has just drawn the blink colour when its phase reads 1.
  scene.BlinkShown = game.Position().GameOver && FWindow.WinCells.Count > 0 && FWindow.BlinkPhase == 1;
  scene.LineGuide = FLineGuide;
  scene.Threes = FThrees;
  return scene;
}

void TBoardViews::HoverCell(uint8_t Cell) {
  // A pointer moving over one mark changes nothing: no redraw of a whole frame.
  if (Cell == FWindow.Board.Highlighted || (Cell > 63 && FWindow.Board.Highlighted > 63)) return;
  if (Cell < 64) {
    const TCellOrigin p = CellHitPoint(Cell, FWindow.Board.Scale);
    FWindow.BoardMouseMove(p.X0, p.Y0);
  } else {
    FWindow.BoardMouseMove(OffBoardX, OffBoardY);
  }
  Refresh();
}

void TBoardViews::ClickCell(uint8_t Cell) {
  if (Cell > 63) return;
  FWindow.PlayCell(Cell);
  Refresh();
}
