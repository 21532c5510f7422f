/*
 * Puts into words whose move it is, and shows one line of text cut to fit while keeping the whole
 * of it. The label's state is two strings: FText, the full text, and FSaid, spoken before it.
 * SetText hands them on through Elide, which fills the visible label, and Speak, which sets the
 * accessible name; a resize repeats just the cut. Colour words come from one table and are
 * translated at the moment of the call.
 */
#include "ui/statusline.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <map>

namespace {

struct TColourName {
  const char* Plural;    // "красные": "Выиграли красные"
  const char* Genitive;  // "красных": "Ход красных"
};

// The palette's colours by name, in context "Colours".
const std::map<uint32_t, TColourName>& ColourNames() {
  // The low byte of a key is red and the third byte blue: 0x0000FF is red, 0xFF0000 blue. The
  // strings are only marked for translation here: the table is built once, so a translation kept
  // in it would not follow a later change of language.
  static const std::map<uint32_t, TColourName> names{
      {0x000000, {QT_TRANSLATE_NOOP("Colours", "чёрные"), QT_TRANSLATE_NOOP("Colours", "чёрных")}},
      {0x000080, {QT_TRANSLATE_NOOP("Colours", "бордовые"), QT_TRANSLATE_NOOP("Colours", "бордовых")}},
      {0x008000, {QT_TRANSLATE_NOOP("Colours", "зелёные"), QT_TRANSLATE_NOOP("Colours", "зелёных")}},
      {0xFF0000, {QT_TRANSLATE_NOOP("Colours", "синие"), QT_TRANSLATE_NOOP("Colours", "синих")}},
      {0x800000, {QT_TRANSLATE_NOOP("Colours", "тёмно-синие"), QT_TRANSLATE_NOOP("Colours", "тёмно-синих")}},
      {0x800080, {QT_TRANSLATE_NOOP("Colours", "фиолетовые"), QT_TRANSLATE_NOOP("Colours", "фиолетовых")}},
      {0x808000, {QT_TRANSLATE_NOOP("Colours", "бирюзовые"), QT_TRANSLATE_NOOP("Colours", "бирюзовых")}},
      {0x808080, {QT_TRANSLATE_NOOP("Colours", "серые"), QT_TRANSLATE_NOOP("Colours", "серых")}},
      {0xC0C0C0, {QT_TRANSLATE_NOOP("Colours", "серебристые"), QT_TRANSLATE_NOOP("Colours", "серебристых")}},
      {0x0000FF, {QT_TRANSLATE_NOOP("Colours", "красные"), QT_TRANSLATE_NOOP("Colours", "красных")}},
      {0x00FF00, {QT_TRANSLATE_NOOP("Colours", "салатовые"), QT_TRANSLATE_NOOP("Colours", "салатовых")}},
      {0x00FFFF, {QT_TRANSLATE_NOOP("Colours", "жёлтые"), QT_TRANSLATE_NOOP("Colours", "жёлтых")}},
      {0x008080, {QT_TRANSLATE_NOOP("Colours", "оливковые"), QT_TRANSLATE_NOOP("Colours", "оливковых")}},
      {0xFF00FF, {QT_TRANSLATE_NOOP("Colours", "розовые"), QT_TRANSLATE_NOOP("Colours", "розовых")}},
      {0xFFFF00, {QT_TRANSLATE_NOOP("Colours", "голубые"), QT_TRANSLATE_NOOP("Colours", "голубых")}},
      {0xFFFFFF, {QT_TRANSLATE_NOOP("Colours", "белые"), QT_TRANSLATE_NOOP("Colours", "белых")}},
  };
  return names;
}

}  // namespace

QString ColourPluralName(uint32_t Colour) {
  const auto found = ColourNames().find(Colour);
  return found == ColourNames().end() ? QString() : QCoreApplication::translate("Colours", found->second.Plural);
}

QString TurnText(const TGame& Game, const TBoardView& Look, const TPosition& Position) {
  if (Position.GameOver) return {};
  const uint8_t mover = Position.SideToMove();
  if (Game.Handler() == THandler::AgainstComputer) {
    // A ComputerFirst other than 1 makes the computer side 2: with 0 stored and side 1 to move,
    // the text is "Ваш ход".
    const uint8_t computer = Game.Record().ComputerFirst == 1 ? 1 : 2;
    return mover == computer ? TStatusLine::tr("Компьютер думает…") : TStatusLine::tr("Ваш ход");
  }
  const auto found = ColourNames().find(mover == 1 ? Look.FirstColor : Look.SecondColor);
  if (found == ColourNames().end())
    return mover == 1 ? TStatusLine::tr("Ход первого игрока") : TStatusLine::tr("Ход второго игрока");
  return TStatusLine::tr("Ход %1").arg(QCoreApplication::translate("Colours", found->second.Genitive));
}

QString LevelNotice() { return TStatusLine::tr("Уровень изменится со следующей партии"); }
QString StartModeNotice() { return TStatusLine::tr("Очерёдность изменится со следующей партии"); }

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("StatusLine"));
  // It shows names a network peer chose: never as markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  // Never wider than the window wants: a long text is cut, not the window widened.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setMinimumWidth(0);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  // Comes after setFont, since LineHeight measures the font in force.
  setFixedHeight(LineHeight());
}

int TStatusLine::LineHeight() const { return fontMetrics().height() + 6; }

void TStatusLine::SetText(const QString& Text) {
  if (Text != FText) {
    FText = Text;
    setToolTip(Text);
    Elide();
  }
  // Runs for an unchanged text too: SetSaid may have left a new FSaid waiting for this call.
  Speak();
}

void TStatusLine::Say(const QString& Said) {
  FSaid = Said;
  Speak();
}

void TStatusLine::Speak() {
  // With one part empty the sum is just the other, without a stray ". ". The two-argument arg
  // fills both places in one pass, so a "%2" inside FSaid stays as it is.
  const QString name = FSaid.isEmpty() || FText.isEmpty() ? FSaid + FText : tr("%1. %2").arg(FSaid, FText);
  if (name != accessibleName()) setAccessibleName(name);
}

void TStatusLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

// Cuts FText, not the label's own text, so a widened line gets its lost words back. A width of 200
// leaves 196 pixels for the text; below 4 the limit is held at 0.
void TStatusLine::Elide() { QLabel::setText(fontMetrics().elidedText(FText, Qt::ElideRight, std::max(0, width() - 4))); }
