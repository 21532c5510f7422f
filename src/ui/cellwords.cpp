/*
 * Puts cells, counts and winning chains into words, and lets those words point back at a board.
 * CellText writes a link holding the cell's index, the other text builders pass their cells
 * through it, and PointAtCells parses the same link when the mouse meets it. What pointing does is
 * left to the caller's Point function; PointCell is a helper that redraws the outline on a canvas.
 * The Point functions get NoCell when nothing is to be outlined.
 */
#include "ui/cellwords.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <memory>

#include "model/notation.h"

namespace {

// The context of the words' translations.
class CellWords {
  Q_DECLARE_TR_FUNCTIONS(CellWords)
};

const QString LinkScheme = QStringLiteral("cell:");

// Forgets the row under the mouse when the mouse leaves the list.
class TLeaveWatch : public QObject {
public:
  // The parent deletes the watch, so it lives as long as the list.
  TLeaveWatch(QObject* parent, std::function<void()> Left) : QObject(parent), FLeft(std::move(Left)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Leave) FLeft();
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> FLeft;
};

}  // namespace

QString CellText(uint8_t Cell, bool Link) {
  const QString name = QString::fromStdString(CellName(Cell));
  // A value above 63 stays plain text, since the link parser would reject it. Cell 21 gets the
  // target "cell:21".
  if (!Link || Cell > 63) return name;
  return QStringLiteral("<a href=\"%1%2\">%3</a>").arg(LinkScheme).arg(Cell).arg(name);
}

QString CellsText(uint64_t Cells, bool Link) {
  QStringList names;
  for (uint8_t c = 0; c < 64; ++c)
    if (Cells >> c & 1) names << CellText(c, Link);
  // No cells give an empty string and one cell its bare name; the conjunction needs two.
  if (names.size() < 2) return names.join(QString());
  const QString last = names.takeLast();
  return CellWords::tr("%1 и %2").arg(names.join(QStringLiteral(", ")), last);
}

// The last two digits are tested first: 111 gives 11 and so Many, while 21 falls through to its
// last digit 1 and gives One. A negative N yields Many, as its remainders are not positive.
QString Plural(int N, const QString& One, const QString& Few, const QString& Many) {
  const int tens = N % 100, ones = N % 10;
  if (tens >= 11 && tens <= 14) return Many;
  if (ones == 1) return One;
  if (ones >= 2 && ones <= 4) return Few;
  return Many;
}

QString CountText(const QString& Translated, int N, const char* One, const char* Few, const char* Many) {
  const QString number = QString::number(N);
  // With no translation loaded, tr returns the source with the number filled in, so equality with
  // Many means none answered. For 3, "3 ходов" matches and becomes "3 хода". Many must therefore
  // equal the text given to tr.
  if (Translated != QString::fromUtf8(Many).replace(QStringLiteral("%n"), number)) return Translated;
  const QString form = Plural(N, QString::fromUtf8(One), QString::fromUtf8(Few), QString::fromUtf8(Many));
  return QString(form).replace(QStringLiteral("%n"), number);
}

QString MovesText(int N) {
  return CountText(CellWords::tr("%n ходов", nullptr, N), N, "%n ход", "%n хода", "%n ходов");
}

QString ChainWords(const engine::TWinProof& Proof, bool Link) {
  if (Proof.Moves.empty()) return QString();
  if (Proof.Completed)
    return CellWords::tr("Ход %1 сразу заканчивает линию.").arg(CellText(Proof.Moves.back(), Link));
  QStringList threes;
  // Moves holds pairs of a move and its answer, then the final move. With five moves the pairs are
  // 0-1 and 2-3, and move 4 is left for the double threat; a single move gives no pairs.
  for (size_t i = 0; i + 1 < Proof.Moves.size(); i += 2)
    threes << CellWords::tr("%1, ответ %2")
                  .arg(CellText(Proof.Moves[i], Link), CellText(Proof.Moves[i + 1], Link));
  const QString last = CellText(Proof.Moves.back(), Link), finish = CellsText(Proof.Finish, Link);
  if (threes.isEmpty())
    return CellWords::tr("Ход %1 — двойная угроза: %2, обе не закрыть.").arg(last, finish);
  return (threes.size() == 1
              ? CellWords::tr("Тройка %1. Затем %2 — двойная угроза: %3, обе не закрыть.")
              : CellWords::tr("Тройки: %1. Затем %2 — двойная угроза: %3, обе не закрыть."))
      .arg(threes.join(QStringLiteral("; ")), last, finish);
}

void PointCell(TBoardView& View, TCanvas& Canvas, uint8_t Cell, uint64_t Outlined) {
  const uint8_t cell = Cell < 64 ? Cell : NoCell;
  const uint8_t old = View.Highlighted;
  // Rectangles take the pen of the last drawing: the outline leaves it as it found it.
  const uint32_t pen = Canvas.PenColor;
  // The old outline is restored before the new one is drawn, so pixels they may share end in the
  // cursor colour.
  if (old < 64 && old != cell) View.DrawCell(old, Canvas, Outlined >> old & 1 ? KindHint : KindOutline);
  if (cell < 64) View.DrawCell(cell, Canvas, KindCursor);
  Canvas.PenColor = pen;
  View.Highlighted = cell;
}

// Call it once per label: a second call would connect again and run Point twice for each event.
void PointAtCells(QLabel* Label, std::function<void(uint8_t)> Point) {
  Label->setTextFormat(Qt::RichText);
  Label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
  auto cellOf = [](const QString& link) -> uint8_t {
    if (!link.startsWith(LinkScheme)) return NoCell;
    bool ok = false;
    const int cell = link.mid(LinkScheme.size()).toInt(&ok);
    // "cell:21" gives 21; "cell:64", "cell:x" and the empty link sent when the mouse leaves all
    // give NoCell.
    return ok && cell >= 0 && cell < 64 ? uint8_t(cell) : NoCell;
  };
  // The cell last chosen stays pointed once the mouse leaves its link, while
  // the label still says the same.
  struct TChosen {
    QString Text;
    uint8_t Cell = NoCell;
  };
  // Shared because both handlers below keep their own copy of the pointer and must see the same
  // choice.
  auto chosen = std::make_shared<TChosen>();
  QObject::connect(Label, &QLabel::linkHovered, Label, [Label, Point, cellOf, chosen](const QString& link) {
    const uint8_t cell = cellOf(link);
    // A hovered cell wins, then the chosen one. A changed text drops the choice, as its cell may
    // no longer be named there.
    Point(cell < 64 ? cell : chosen->Text == Label->text() ? chosen->Cell : NoCell);
  });
  QObject::connect(Label, &QLabel::linkActivated, Label, [Label, Point, cellOf, chosen](const QString& link) {
    *chosen = {Label->text(), cellOf(link)};
    Point(chosen->Cell);
  });
}

void PointAtRows(QListWidget* List, std::function<uint8_t(int)> CellOfRow, std::function<void(uint8_t)> Point) {
  // Without tracking, itemEntered comes only while a button is held.
  List->setMouseTracking(true);
  QObject::connect(List, &QListWidget::itemEntered, List,
                   [List, CellOfRow, Point](QListWidgetItem* item) { Point(CellOfRow(List->row(item))); });
  // The viewport receives the mouse events of the rows, so it is watched rather than the list. The
  // current row is read at the moment of leaving; -1 means there is none.
  List->viewport()->installEventFilter(new TLeaveWatch(List, [List, CellOfRow, Point] {
    Point(List->currentRow() >= 0 ? CellOfRow(List->currentRow()) : NoCell);
  }));
}
