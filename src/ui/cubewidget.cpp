#include "ui/cubewidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "view/lineguide.h"

namespace {

// Sizes relative to a mark's radius on the screen, so the picture keeps its
// proportions at every zoom and display scale.
constexpr double RimWidth = 0.10;        // a mark's grid-coloured rim
constexpr double RingWidth = 0.22;       // cursor, hint and threes outlines
constexpr double LastMoveDot = 0.40;     // the disc on the last move
constexpr double LastMoveRim = 0.14;     // its ring in the field colour
constexpr double WonLineWidth = 0.30;    // the line through a won line's marks
constexpr double GuideLineWidth = 0.18;  // a line of the guide: thin, the marks show beside it
// The layer plates: a faint fill in the field colour and a clearer frame in
// the grid colour, each that much of the way from the background.
constexpr double PlateFillShare = 70 / 255.0;
constexpr double PlateFrameShare = 170 / 255.0;
// How far a plate reaches beyond the centres of its outer marks, in row
// spacings: a little past the marks, and so nearly within the sphere the
// projection fits to the viewport.
constexpr double PlateMargin = 0.3;
// The triangle of the side to move, in device-independent pixels, as the
// layers draw it at their middle size.
constexpr double TurnMarkSize = 20.0;

QPointF At(const TCellProjection& p) { return {p.X, p.Y}; }

// A colour Share of the way from Back to Front. Plates lie on the plain
// background, so an opaque mix looks as a translucent fill would and fills
// far faster.
QColor Mix(const QColor& Back, const QColor& Front, double Share) {
  auto mix = [Share](int b, int f) { return int(std::lround(b + (f - b) * Share)); };
  return QColor(mix(Back.red(), Front.red()), mix(Back.green(), Front.green()), mix(Back.blue(), Front.blue()));
}

// Flat caps: the raster engine draws such lines directly, where round caps
// or a polygon's joins cost a stroked path each, many times slower.
QPen Pen(const QColor& Color, double Width, Qt::PenStyle Style = Qt::SolidLine) {
  return QPen(Color, std::max(1.0, Width), Style, Qt::FlatCap, Qt::MiterJoin);
}

void Ring(QPainter& Painter, const TCellProjection& p, double Radius, const QColor& Color, double Width) {
  Painter.setPen(Pen(Color, Width));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawEllipse(At(p), Radius, Radius);
}

// The lines completed by one side: what the blink of a won game shows.
uint64_t WonCells(const TPosition& Position, std::vector<const TLine*>* LinesOut) {
  if (!Position.GameOver) return 0;
  const TPosition::TCompletedLines done = Position.CompletedLines();
  if (LinesOut)
    for (int k = 0; k < done.Count; ++k) LinesOut->push_back(&Lines()[done.Line[std::size_t(k)]]);
  return done.Cells;
}

}  // namespace

void PaintCube(QPainter& Painter, const TCubeCamera& Camera, const TCubeViewport& Viewport,
               const TBoardScene& Scene) {
  if (!Scene.Board) return;
  const TBoardView& board = *Scene.Board;
  const TPosition& position = board.Position;
  const QColor back = ColorOf(board.BackColor), field = ColorOf(board.FieldColor), grid = ColorOf(board.GridColor);
  const QColor blink = ColorOf(board.BlinkColor), cursor = ColorOf(board.CursorColor);
  const QColor sides[3] = {field, ColorOf(board.FirstColor), ColorOf(board.SecondColor)};
  const double d = Viewport.DeviceScale;

  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, true);
  Painter.fillRect(QRectF(0, 0, Viewport.Width * d, Viewport.Height * d), back);

  // The four layers as plates under every mark, the farthest first.
  struct TPlate {
    QPolygonF Corners;
    double Depth;
  };
  TPlate plates[4];
  for (int z = 0; z < 4; ++z) {
    const double corners[4][2] = {{-PlateMargin, -PlateMargin}, {3 + PlateMargin, -PlateMargin},
                                  {3 + PlateMargin, 3 + PlateMargin}, {-PlateMargin, 3 + PlateMargin}};
    for (const auto& c : corners) {
      const TScreenPoint p = ProjectPoint(Camera, Viewport, c[0], c[1], z);
      plates[z].Corners << QPointF(p.X, p.Y);
    }
    plates[z].Depth = ProjectPoint(Camera, Viewport, 1.5, 1.5, z).Depth;
  }
  std::sort(std::begin(plates), std::end(plates), [](const TPlate& a, const TPlate& b) { return a.Depth > b.Depth; });
  const QColor plateFill = Mix(back, field, PlateFillShare), plateFrame = Mix(back, grid, PlateFrameShare);
  const auto marks = ProjectAll(Camera, Viewport);
  const double unit = marks[0].Radius;  // the scale of thin lines: a far mark's radius
  // The fill without smoothing and the frame as four smooth lines over its
  // edges: the same picture at a fraction of the cost of a smooth outlined polygon.
  for (const TPlate& plate : plates) {
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(plateFill);
    Painter.drawPolygon(plate.Corners);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(Pen(plateFrame, unit * RimWidth));
    for (int k = 0; k < 4; ++k) Painter.drawLine(plate.Corners[k], plate.Corners[(k + 1) % 4]);
  }

  std::vector<const TLine*> wonLines;
  const uint64_t won = WonCells(position, &wonLines);
  const uint64_t threes[3] = {0, Scene.Threes ? LineCompletingCells(position, 1) : 0, Scene.Threes ? LineCompletingCells(position, 2) : 0};
  for (uint8_t c : PaintOrder(Camera)) {
    const TCellProjection& m = marks[c];
    const uint8_t content = position.CellAt(c);
    // The hint fills its mark, where the cursor only rings one.
    const bool hint = c == board.Hinted && content == 0;
    const QColor fill = (Scene.BlinkShown && (won >> c & 1)) || hint ? blink : content < 3 ? sides[content] : grid;
    // The rim as a disc under a smaller one: two fills cost far less than a stroke.
    const double rim = std::max(1.0, m.Radius * RimWidth);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(grid);
    Painter.drawEllipse(At(m), m.Radius + rim / 2, m.Radius + rim / 2);
    Painter.setBrush(fill);
    Painter.drawEllipse(At(m), m.Radius - rim / 2, m.Radius - rim / 2);
    // An empty cell that completes threes of both sides gets both rings.
    if (threes[1] >> c & 1) Ring(Painter, m, m.Radius * 0.72, sides[1], m.Radius * RingWidth);
    if (threes[2] >> c & 1)
      Ring(Painter, m, m.Radius * ((threes[1] >> c & 1) ? 0.38 : 0.72), sides[2], m.Radius * RingWidth);
  }

  // Lines over the marks, each with a dark casing so it shows on any mark.
  auto segment = [&](const TLine& line, const QPen& Pen) {
    Painter.setPen(Pen);
    Painter.drawLine(At(marks[line.Cell[0]]), At(marks[line.Cell[3]]));
  };
  for (const TLine* line : wonLines) {
    const double w = marks[line->Cell[0]].Radius * WonLineWidth;
    segment(*line, Pen(grid, 1.8 * w));
    segment(*line, Pen(blink, w));
  }
  if (Scene.LineGuide && board.Highlighted < 64) {
    const TLineGuide guide = GuideLines(position, board.Highlighted);
    const uint8_t mover = position.SideToMove();
    const double w = unit * GuideLineWidth;
    for (uint8_t k = 0; k < guide.Count; ++k) {
      const TLine& line = Lines()[guide.Line[k]];
      switch (guide.State[k]) {
        case TLineState::Open:  // solid, the colour of the side to move
          segment(line, Pen(grid, 1.5 * w));
          segment(line, Pen(sides[mover], w));
          break;
        case TLineState::Opponent:  // dashed, the opponent's colour
          segment(line, Pen(grid, 1.5 * w));
          segment(line, Pen(sides[3 - mover], w, Qt::DashLine));
          break;
        case TLineState::Dead:  // thin and dotted: nobody can use it
          segment(line, Pen(grid, w, Qt::DotLine));
          break;
      }
    }
  }

  // The last move's disc stays visible on the line of a won game.
  if (Scene.LastMove < 64 && position.CellAt(Scene.LastMove) != 0) {
    const TCellProjection& m = marks[Scene.LastMove];
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(field);
    Painter.drawEllipse(At(m), m.Radius * (LastMoveDot + LastMoveRim), m.Radius * (LastMoveDot + LastMoveRim));
    Painter.setBrush(grid);
    Painter.drawEllipse(At(m), m.Radius * LastMoveDot, m.Radius * LastMoveDot);
  }
  const uint64_t hinted = Scene.Outlined | (board.Hinted < 64 ? uint64_t(1) << board.Hinted : 0);
  for (uint8_t c = 0; c < 64; ++c)
    if (hinted >> c & 1) {
      const TCellProjection& m = marks[c];
      Ring(Painter, m, m.Radius * (1 + RingWidth / 2), blink, m.Radius * RingWidth);
    }
  if (board.Highlighted < 64) {
    const TCellProjection& m = marks[board.Highlighted];
    const double grow = (hinted >> board.Highlighted & 1) ? 1.5 * RingWidth : RingWidth / 2;
    Ring(Painter, m, m.Radius * (1 + grow), cursor, m.Radius * RingWidth);
  }

  const double s = TurnMarkSize * d;
  const QPointF triangle[3] = {{2 * d, 2 * d}, {2 * d + s, 2 * d}, {2 * d, 2 * d + s}};
  Painter.setPen(Pen(grid, d, Qt::SolidLine));
  // As on the layers: no one is to move once the game is over.
  Painter.setBrush(position.GameOver ? field : sides[position.SideToMove()]);
  Painter.drawPolygon(triangle, 3);
  Painter.restore();
}

TCubeWidget::TCubeWidget(TSceneSource Scene, QWidget* parent) : QWidget(parent), FScene(std::move(Scene)) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

TCubeViewport TCubeWidget::Viewport() const { return {double(width()), double(height()), devicePixelRatioF()}; }

uint8_t TCubeWidget::CellAt(QPointF Point) const {
  const double d = devicePixelRatioF();
  return PickCell(Camera, Viewport(), Point.x() * d, Point.y() * d);
}

QPointF TCubeWidget::CellCentre(uint8_t Cell) const {
  const TCellProjection p = Project(Camera, Viewport(), Cell);
  const double d = devicePixelRatioF();
  return {p.X / d, p.Y / d};
}

void TCubeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The projection works in device pixels: the marks stay sharp at any display scale.
  const double d = devicePixelRatioF();
  painter.scale(1 / d, 1 / d);
  PaintCube(painter, Camera, Viewport(), FScene ? FScene() : TBoardScene{});
}

void TCubeWidget::mousePressEvent(QMouseEvent* event) {
  FPressed = true;
  FDragging = false;
  FPressAt = FLastDrag = event->position();
}

void TCubeWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (!FPressed || event->buttons() == Qt::NoButton) {
    FPressed = false;
    emit CellHovered(CellAt(p));
    return;
  }
  if (!FDragging && (p - FPressAt).manhattanLength() < DragThreshold) return;
  FDragging = true;
  // The cube follows the pointer: dragging right turns its front to the right,
  // dragging down tips its top towards the viewer.
  Camera.Turn(-(p.x() - FLastDrag.x()) * DragDegrees, (p.y() - FLastDrag.y()) * DragDegrees);
  FLastDrag = p;
  update();
}

void TCubeWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = FPressed && !FDragging;
  FPressed = FDragging = false;
  if (!click) return;
  const uint8_t cell = CellAt(event->position());
  if (cell < 64) emit CellClicked(cell);
}

void TCubeWidget::wheelEvent(QWheelEvent* event) {
  Camera.Zoom(std::pow(1.0015, event->angleDelta().y()));
  update();
  event->accept();
}

void TCubeWidget::keyPressEvent(QKeyEvent* event) {
  // Ctrl with an arrow turns as a drag that way would; the plain arrows move the cursor.
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: Camera.Zoom(1.1); break;
    case Qt::Key_Minus: Camera.Zoom(1 / 1.1); break;
    case Qt::Key_Home: Camera.Reset(); break;
    case Qt::Key_Left: if (!ctrl) return QWidget::keyPressEvent(event); Camera.Turn(KeyDegrees, 0); break;
    case Qt::Key_Right: if (!ctrl) return QWidget::keyPressEvent(event); Camera.Turn(-KeyDegrees, 0); break;
    case Qt::Key_Up: if (!ctrl) return QWidget::keyPressEvent(event); Camera.Turn(0, -KeyDegrees); break;
    case Qt::Key_Down: if (!ctrl) return QWidget::keyPressEvent(event); Camera.Turn(0, KeyDegrees); break;
    default: return QWidget::keyPressEvent(event);
  }
  update();
  event->accept();
}
