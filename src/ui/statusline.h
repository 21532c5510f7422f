// The status line under the board, in both views: whose turn it is in words,
// the result of an ended game, and short notices about settings that take
// effect later. It is part of the window below the board's area, so it never
// covers a cell, and it is one line high whatever it says.
#pragma once

#include <QLabel>
#include <QString>
#include <cstdint>

#include "game/game.h"
#include "view/boardview.h"

// The plural name of a palette colour ("красные"), for "Выиграли красные";
// empty for a colour the palette does not have.
QString ColourPluralName(uint32_t Colour);
// Whose turn it is on Position, a position of Game: "Ваш ход", "Компьютер
// думает…", or with two players "Ход красных" in the colour of the side to
// move ("Ход первого игрока" for a colour without a name). Empty once the
// game is over: the ending is said then.
QString TurnText(const TGame& Game, const TBoardView& Look, const TPosition& Position);

// What a change of the computer's level or of who opens says while a game is
// under way: these take effect with the next game.
QString LevelNotice();
QString StartModeNotice();

class TStatusLine : public QLabel {
  Q_OBJECT
public:
  explicit TStatusLine(QWidget* parent = nullptr);

  // The whole text; what is shown is cut with "…" when the window is too
  // narrow, and the whole text goes to the tooltip and to screen readers.
  void SetText(const QString& Text);
  QString Text() const { return FText; }
  // What a screen reader hears before the text: the last move or the hint
  // ("Компьютер: слой 1, ряд 2, клетка 3"), kept until replaced. SetSaid
  // leaves it to the next SetText to pass on; Say passes it on at once.
  void SetSaid(const QString& Said) { FSaid = Said; }
  void Say(const QString& Said);
  // The height the line takes in the window.
  int LineHeight() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QString FText;
  QString FSaid;
  void Elide();
  // The accessible name follows the move said and the text: a screen reader
  // hears the line change as a live region.
  void Speak();
};
