#include "ui/statusline.h"

#include <QFontMetrics>
#include <map>

QString ColourPluralName(uint32_t Colour) {
  static const std::map<uint32_t, const char*> names{
      {0x000000, "чёрные"},      {0x000080, "бордовые"},  {0x008000, "зелёные"},  {0xFF0000, "синие"},
      {0x800000, "тёмно-синие"}, {0x800080, "фиолетовые"}, {0x808000, "бирюзовые"}, {0x808080, "серые"},
      {0xC0C0C0, "серебристые"}, {0x0000FF, "красные"},   {0x00FF00, "салатовые"}, {0x00FFFF, "жёлтые"},
      {0x008080, "оливковые"},   {0xFF00FF, "розовые"},   {0xFFFF00, "голубые"},  {0xFFFFFF, "белые"},
  };
  const auto found = names.find(Colour);
  return found == names.end() ? QString() : QString::fromUtf8(found->second);
}

QString TurnText(const TGame& Game, const TBoardView& Look, const TPosition& Position) {
  if (Position.GameOver) return {};
  const uint8_t mover = Position.SideToMove();
  if (Game.Handler() == THandler::AgainstComputer) {
    const uint8_t computer = Game.Record().ComputerFirst == 1 ? 1 : 2;
    return mover == computer ? QStringLiteral("Компьютер думает…") : QStringLiteral("Ваш ход");
  }
  // Every palette name is an adjective in the plural: "красные" -> "красных".
  QString colour = ColourPluralName(mover == 1 ? Look.FirstColor : Look.SecondColor);
  if (colour.isEmpty()) return mover == 1 ? QStringLiteral("Ход первого игрока") : QStringLiteral("Ход второго игрока");
  colour.chop(1);
  return QStringLiteral("Ход ") + colour + QChar(u'х');
}

QString LevelNotice() { return QStringLiteral("Уровень изменится со следующей партии"); }
QString StartModeNotice() { return QStringLiteral("Очерёдность изменится со следующей партии"); }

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
  setFixedHeight(LineHeight());
}

int TStatusLine::LineHeight() const { return fontMetrics().height() + 6; }

void TStatusLine::SetText(const QString& Text) {
  if (Text != FText) {
    FText = Text;
    setToolTip(Text);
    Elide();
  }
  Speak();
}

void TStatusLine::Say(const QString& Said) {
  FSaid = Said;
  Speak();
}

void TStatusLine::Speak() {
  const QString name = FSaid.isEmpty() || FText.isEmpty() ? FSaid + FText : tr("%1. %2").arg(FSaid, FText);
  if (name != accessibleName()) setAccessibleName(name);
}

void TStatusLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void TStatusLine::Elide() { QLabel::setText(fontMetrics().elidedText(FText, Qt::ElideRight, std::max(0, width() - 4))); }
