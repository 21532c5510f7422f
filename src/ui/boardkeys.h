// Keyboard play on the main window's board: the arrows move the cursor cell
// within its layer (Right/Left along x, Up/Down along y), Page Up and Page
// Down move it to the layer above or below, Enter or Space plays the cell
// under the cursor through the very path of a mouse click there, and F10
// opens the menu. A held Enter or Space acts once, for its first press:
// repeats play nothing, whether flagged as repeats or not (a release and a
// press with one timestamp, as some X servers send them). The cursor is the board view's highlighted cell, so mouse
// and keyboard share it.
#pragma once

#include <QObject>
#include <cstdint>

class QKeyEvent;
class TMainWindow;

class TBoardKeys : public QObject {
  Q_OBJECT
public:
  // Filters the keys of the form's board image, which takes the focus.
  explicit TBoardKeys(TMainWindow& Window);
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TMainWindow& FWindow;
  uint8_t FCell = 21;  // where the cursor comes back when the pointer took it off the board
  // The last release of a key that plays, and when: a press of the same key
  // at the same moment is a repeat of a held key that arrived unflagged.
  int FReleasedKey = 0;
  quint64 FReleasedAt = 0;
  bool FReleaseSeen = false;

  // True for a press of a playing key that only repeats a held one.
  bool IsRepeat(const QKeyEvent& Key) const;

  void MoveCursor(uint8_t Cell);
  void Play();
};

// Accessible names for the main window's menus, its board and its dialogs.
void NameForAccessibility(TMainWindow& Window);
