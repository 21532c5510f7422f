/*
 * Presents a board widget to screen readers as 64 buttons, one per cell. Widgets are entered in
 * static registries, and an accessibility factory consults these to decide which interface a
 * widget gets. The interfaces keep no board state: each query calls the functions registered for
 * the widget, and a press is queued back to it. A widget must therefore be registered before its
 * interface is made, and its entry goes when it is destroyed. The last functions connect this to
 * the main window, announcing cursor moves, played marks and hints.
 */
#include "ui/boardaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cmath>
#include <utility>

#include "game/game.h"
#include "model/lines.h"
#include "model/notation.h"
#include "ui/boardimage.h"
#include "ui/boardviews.h"
#include "ui/cubewidget.h"
#include "ui/mainwindow.h"
#include "ui/statusline.h"
#include "view/boardview.h"
#include "view/cubeview.h"

QString CellPlaceWords(uint8_t Cell) {
  uint8_t x = 0, y = 0, z = 0;
  // The mask keeps the index within 0 to 63, so 64 would be read as cell 0.
  IndexToXYZ(uint8_t(Cell & 63), x, y, z);
  return QCoreApplication::translate("BoardAccess", "слой %1, ряд %2, клетка %3").arg(z).arg(y).arg(x);
}

QString CellContentWord(uint8_t Content) {
  switch (Content) {
    case 1: return QCoreApplication::translate("BoardAccess", "крестик");
    case 2: return QCoreApplication::translate("BoardAccess", "нолик");
    default: return QCoreApplication::translate("BoardAccess", "пусто");
  }
}

QString CellSpoken(uint8_t Cell, uint8_t Content, bool Hint) {
  const QString place = CellPlaceWords(Cell);
  // The place starts with a small letter because it also follows a colon in move texts; here it
  // opens the phrase, so its first letter is raised.
  const QString name = QCoreApplication::translate("BoardAccess", "%1: %2")
                           .arg(place.left(1).toUpper() + place.mid(1), CellContentWord(Content));
  return Hint ? QCoreApplication::translate("BoardAccess", "%1, подсказка").arg(name) : name;
}

QString MoveSpoken(const QString& Mover, uint8_t Cell) {
  // Both markers are replaced in one pass, so a "%2" inside Mover stays plain text.
  return QCoreApplication::translate("BoardAccess", "%1: %2").arg(Mover, CellPlaceWords(Cell));
}

QRect LayerCellArea(uint8_t Cell, int Scale) {
  // The point the keyboard clicks lies 9 units right of and 4 above the
  // cell's lower left corner; 2 units left, 4 right, 2 up and 2 down stay
  // inside the drawn parallelogram and inside the sheared hit area alike.
  const TCellOrigin o = CellOrigin(Cell, Scale);
  return {o.X0 + 7 * Scale, o.Y0 - 6 * Scale, 6 * Scale, 4 * Scale};
}

QRect CubeCellArea(const TCubeWidget& Cube, uint8_t Cell) {
  const TCellProjection p = Project(Cube.Camera, Cube.Viewport(), Cell);
  // The projection is in device pixels and the result in widget units, hence the division by the
  // ratio. The factor 0.7 is just under 1/√2, which keeps the square's corners in the disc: radius
  // 20 at ratio 2 gives a disc of 10, a half side of 7 and corners about 9.9 from the centre.
  const double d = Cube.devicePixelRatioF(), half = p.Radius * 0.7 / d;
  return QRectF(p.X / d - half, p.Y / d - half, 2 * half, 2 * half).toRect();
}

namespace {

// The cell source of each exposed board. Keys serve for lookup only and are removed when the
// widget is destroyed, so a later object at the same address does not inherit an entry.
QHash<const QObject*, TCellSource>& Boards() {
  static QHash<const QObject*, TCellSource> boards;
  return boards;
}
// Widgets that their parent's interface must leave out.
QSet<const QObject*>& Hidden() {
  static QSet<const QObject*> hidden;
  return hidden;
}
// Parents of hidden widgets; they get the interface that filters its children.
QSet<const QObject*>& Sifted() {
  static QSet<const QObject*> sifted;
  return sifted;
}

// One cell of a board: a button named by its place and content; pressing it plays there.
class TCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TCellAccessible(QWidget* Board, uint8_t Cell) : FBoard(Board), FCell(Cell) {}

  // Checked before each use of the registry, because indexing a missing key would insert a source
  // with empty functions, and calling one of those throws.
  bool isValid() const override { return FBoard && Boards().contains(FBoard); }
  // A cell has no QObject behind it, so its parent, window and state are all worked out from the
  // board widget.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FBoard ? FBoard->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return FBoard ? QAccessible::queryAccessibleInterface(FBoard) : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text Kind) const override {
    if (!isValid()) return {};
    // Hint may be left empty in a source, so it is tested before it is called.
    const TCellSource& source = Boards()[FBoard];
    if (Kind == QAccessible::Name)
      return CellSpoken(FCell, source.Content(FCell), source.Hint && source.Hint() == FCell);
    if (Kind == QAccessible::Description) return QString::fromStdString(CellName(FCell));
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = Boards()[FBoard].Area(FCell);
    // Accessible rectangles are in screen coordinates, while Area answers in the widget's.
    return {FBoard->mapToGlobal(area.topLeft()), area.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    if (!FBoard->isVisible()) {
      state.invisible = true;
      state.offscreen = true;
    }
    // A cell has focus only while the board has the keyboard focus and its cursor stands there; Qt
    // itself knows only the board as focused.
    state.focused = FBoard->hasFocus() && Boards()[FBoard].Cursor() == FCell;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    // A source without Press makes a board that can be read but not played, so no action is
    // offered.
    return isValid() && Boards()[FBoard].Press ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& Name) override {
    if (Name != pressAction() || !isValid()) return;
    // Played from the event loop: the request comes from a screen reader's
    // call, which must not wait for the computer's reply.
    QPointer<QWidget> board = FBoard;
    const uint8_t cell = FCell;
    QMetaObject::invokeMethod(
        FBoard,
        [board, cell] {
          // Checked anew when the call runs, since the board or its source may have changed after
          // the request.
          if (board && Boards().contains(board) && Boards()[board].Press) Boards()[board].Press(cell);
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  QPointer<QWidget> FBoard;
  uint8_t FCell;
};

// A board widget: the 64 cells are its children, in cell order; overlays
// drawn over it (coordinates, marks) are decoration and not listed.
class TBoardAccessible : public QAccessibleWidget {
public:
  // Zero marks a cell whose interface has not been made yet.
  explicit TBoardAccessible(QWidget* Board) : QAccessibleWidget(Board) { FIds.fill(0); }
  // The cells live in Qt's interface cache, not as members, so they must be deleted there by id
  // along with the board.
  ~TBoardAccessible() override {
    for (QAccessible::Id id : FIds)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return 64; }
  QAccessibleInterface* child(int Index) const override {
    if (Index < 0 || Index >= 64) return nullptr;
    // Each cell is made on first request and its id kept, so later requests return the same
    // interface; events and indexOfChild rely on that identity.
    QAccessible::Id& id = FIds[size_t(Index)];
    if (!id) id = QAccessible::registerAccessibleInterface(new TCellAccessible(widget(), uint8_t(Index)));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    // Looks only among cells already made: one that was never created cannot be the interface
    // asked about.
    for (int i = 0; i < 64; ++i)
      if (FIds[size_t(i)] && QAccessible::accessibleInterface(FIds[size_t(i)]) == Child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    // A point counts only if it lies in the area a cell reports, so gaps between cells give null.
    // Where areas overlap the lowest cell number wins.
    for (int i = 0; i < 64; ++i)
      if (QAccessibleInterface* cell = child(i); cell->rect().contains(X, Y)) return cell;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!widget()->hasFocus() || !Boards().contains(widget())) return nullptr;
    const uint8_t cursor = Boards()[widget()].Cursor();
    // A cursor outside 0 to 63 means no cell is focused.
    return cursor < 64 ? child(cursor) : nullptr;
  }

private:
  mutable std::array<QAccessible::Id, 64> FIds;
};

// A widget with children kept out of the tree: it lists the others only.
class TSiftedAccessible : public QAccessibleWidget {
public:
  using QAccessibleWidget::QAccessibleWidget;

  int childCount() const override { return int(Listed().size()); }
  QAccessibleInterface* child(int Index) const override {
    // The list is rebuilt on each call, so a widget hidden later drops out without the parent's
    // interface being remade.
    const QList<QAccessibleInterface*> listed = Listed();
    return Index >= 0 && Index < listed.size() ? listed[Index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    // The cast only matches the list's element type; the pointer is compared, not used.
    return int(Listed().indexOf(const_cast<QAccessibleInterface*>(Child)));
  }

private:
  QList<QAccessibleInterface*> Listed() const {
    QList<QAccessibleInterface*> listed;
    // The base class is named explicitly: the overrides call Listed and would recurse without end.
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i)
      if (QAccessibleInterface* each = QAccessibleWidget::child(i); each && !Hidden().contains(each->object()))
        listed << each;
    return listed;
  }
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
  // Returning null lets Qt go on to its other factories and its standard widget interfaces.
  if (!Object || !Object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(Object);
  // Boards are tested first, so a board that also has hidden children still gets the interface
  // with 64 cells.
  if (Boards().contains(Object)) return new TBoardAccessible(widget);
  if (Sifted().contains(Object)) return new TSiftedAccessible(widget);
  return nullptr;
}

// Lets the factory make Object's interface: one made before, while the
// widget was being set up, is dropped.
void Enrol(QObject* Object) {
  static bool installed = false;
  // exchange returns the old value, so the factory is installed once, on the first call.
  if (!std::exchange(installed, true)) QAccessible::installFactory(Factory);
  // The object must already be in a registry here. Once the old interface is dropped, the next
  // query goes through the factory and finds the entry.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(Object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface* CellInterface(QWidget* Board, uint8_t Cell) {
  // Nothing is built while no accessibility client is active, so announcements cost little then. A
  // cell number above 63 also ends here.
  if (!Board || Cell > 63 || !Boards().contains(Board) || !QAccessible::isActive()) return nullptr;
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Board);
  return board ? board->child(Cell) : nullptr;
}

}  // namespace

void ExposeCells(QWidget* Board, TCellSource Source) {
  // Connected only on first registration; exposing the same board again just replaces its source.
  if (!Boards().contains(Board))
    QObject::connect(Board, &QObject::destroyed, [](QObject* gone) { Boards().remove(gone); });
  // The entry must be in place before Enrol, whose query may already call the factory.
  Boards().insert(Board, std::move(Source));
  Enrol(Board);
}

void AnnounceCursor(QWidget* Board, uint8_t Cell) {
  if (QAccessibleInterface* cell = CellInterface(Board, Cell)) {
    // The event is sent for the cell's own interface, so the reader speaks the cell and not the
    // board.
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void AnnounceCell(QWidget* Board, uint8_t Cell) {
  if (QAccessibleInterface* cell = CellInterface(Board, Cell)) {
    QAccessibleEvent event(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void HideFromAccessibility(QWidget* Widget) {
  if (Hidden().contains(Widget)) return;
  Hidden().insert(Widget);
  QObject::connect(Widget, &QObject::destroyed, [](QObject* gone) { Hidden().remove(gone); });
  // The parent is taken as it is now, so the widget has to be placed in it before this call.
  QWidget* parent = Widget->parentWidget();
  // A parent already filtered needs no second enrolment: its interface looks up the hidden set on
  // each listing.
  if (!parent || Sifted().contains(parent)) return;
  Sifted().insert(parent);
  QObject::connect(parent, &QObject::destroyed, [](QObject* gone) { Sifted().remove(gone); });
  Enrol(parent);
}

QString MoverWord(const TGame& Game, const TBoardView& Look, uint8_t Side) {
  if (Game.Handler() != THandler::TwoPlayers) {
    // Side 1 moves first, so the person is side 2 when ComputerFirst is 1. In that case side 1 is
    // named as the computer, or as the opponent in a remote game.
    const uint8_t human = Game.Record().ComputerFirst == 1 ? 2 : 1;
    if (Side == human) return QCoreApplication::translate("BoardAccess", "Вы");
    return Game.Handler() == THandler::Remote ? QCoreApplication::translate("BoardAccess", "Соперник")
                                               : QCoreApplication::translate("BoardAccess", "Компьютер");
  }
  // With two players nobody is "you", so the side is named by its colour, or by its turn order
  // when the colour has no name.
  const QString colour = ColourPluralName(Side == 1 ? Look.FirstColor : Look.SecondColor);
  if (!colour.isEmpty()) return colour.left(1).toUpper() + colour.mid(1);
  return Side == 1 ? QCoreApplication::translate("BoardAccess", "Первый игрок")
                   : QCoreApplication::translate("BoardAccess", "Второй игрок");
}

namespace {

// The view the player sees and types into.
QWidget* ShownView(TMainWindow& Window) {
  // The cube counts only if the views exist and it is the one selected; otherwise the layers are
  // the answer.
  return Window.Views && Window.Views->View() == ViewCube ? static_cast<QWidget*>(Window.Views->Cube)
                                                           : Window.BoardImage;
}

}  // namespace

void MakeWindowAccessible(TMainWindow& Window) {
  TMainWindow* window = &Window;
  // The functions keep a pointer to the window and read it at each query, so the window must
  // outlive its boards' entries. Area stays empty here because each view fills in its own below.
  TCellSource source{
      [window](uint8_t Cell) { return window->Board.Position.CellAt(Cell); },
      [window] { return window->Board.Highlighted; },
      [window] { return window->Board.Hinted; },
      nullptr,
      [window](uint8_t Cell) { window->PlayCell(Cell); },
  };
  TCellSource layers = source;
  layers.Area = [window](uint8_t Cell) {
    // Canvas pixels to the widget's: the inner whole pixels, so the area stays on its cell.
    const QRect area = LayerCellArea(Cell, window->Board.Scale);
    const double ratio = window->BoardImage->Ratio();
    // The left and top edges round up, the right and bottom down. At ratio 2, canvas x 107 to 112
    // has edges 53.5 and 56.5, giving widget pixels 54 and 55, which cover canvas 108 to 111.
    const QPoint from(int(std::ceil(area.left() / ratio)), int(std::ceil(area.top() / ratio)));
    const QPoint to(int(std::floor((area.right() + 1) / ratio)), int(std::floor((area.bottom() + 1) / ratio)));
    // This QRect constructor takes an inclusive bottom right corner, hence one less.
    return QRect(from, to - QPoint(1, 1));
  };
  ExposeCells(Window.BoardImage, layers);
  if (Window.Views) {
    TCubeWidget* cube = Window.Views->Cube;
    TCellSource cells = source;
    cells.Area = [cube](uint8_t Cell) { return CubeCellArea(*cube, Cell); };
    // The same content, cursor and press functions serve both views; only the geometry differs.
    ExposeCells(cube, cells);
  }
  HideFromAccessibility(Window.NoteLabel);
  HideFromAccessibility(Window.DetailLabel);
}

void AnnounceWindowCursor(TMainWindow& Window) { AnnounceCursor(ShownView(Window), Window.Board.Highlighted); }

void AnnounceWindowMove(TMainWindow& Window, uint8_t Cell) {
  AnnounceCell(Window.BoardImage, Cell);
  if (Window.Views) AnnounceCell(Window.Views->Cube, Cell);
  // The side is read back from the board, so the mark must be placed before this call; an empty
  // cell is renamed but no move is spoken.
  const uint8_t side = Window.Board.Position.CellAt(Cell);
  if (side == 1 || side == 2) Window.StatusLine->SetSaid(MoveSpoken(MoverWord(Window.Game, Window.Board, side), Cell));
}

void AnnounceWindowHint(TMainWindow& Window) {
  const uint8_t hint = Window.Board.Hinted;
  // A number above 63 means there is no hint to speak of.
  if (hint > 63) return;
  AnnounceCell(ShownView(Window), hint);
  Window.StatusLine->Say(MoveSpoken(QCoreApplication::translate("BoardAccess", "Подсказка"), hint));
}
