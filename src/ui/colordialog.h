// The colour dialog. Gives each of the seven colours one of
// the 16 palette colours, edits the colour set in place, restores it on
// "Отмена" (and Esc) and refuses to close with "OK" while grid, background,
// field and player colours clash.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/settings.h"

class QListWidget;
class QPushButton;
class TBoardImage;

// A swatch of the palette: column 1..2, row 1..8.
struct TSwatch {
  int Column;
  int Row;
  bool operator==(const TSwatch&) const = default;
};

// The 16 colours, [column - 1][row - 1]: dark ones in column 1, light ones in column 2.
extern const std::array<std::array<uint32_t, 8>, 2> Palette;

// The first swatch of this colour, column 1 before column 2.
std::optional<TSwatch> FindInPalette(uint32_t Colour);

// Why a colour set may not be used, or empty when it may: grid against
// background, grid against field, players against each other and the
// background, grid against the players, players against the field, in this
// order. setup.dat is held to the same tests.
QString ColorClash(const TColors& Colors);

class TColorDialog : public QDialog {
  Q_OBJECT
public:
  TColorDialog(TColors& Colors, QWidget* parent = nullptr);

  QListWidget* ColorList;
  TBoardImage* PaletteImage;
  QPushButton* OkButton;  // "OK"
  QPushButton* CancelButton;  // "Отмена"

  TColors SavedColors{};
  bool PaletteActive = false;
  // How a refusal to close is shown; tests replace it.
  std::function<void(const QString&)> ShowMessage;

  void Activate();
  void ColorListClick();
  void PaletteMouseDown(int X, int Y);
  // The arrows on the palette pick the swatch beside the chosen one, as a
  // click there would; false for any other key.
  bool PaletteKey(int Key);
  void OkClick();
  void CancelClick();
  bool CanClose();

  void DrawSwatch(TSwatch Swatch, bool Marked);
  void DrawPalette();

  void done(int result) override;  // every way of closing asks CanClose

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  int SelectedItem() const;  // -1 when none
  // The palette's accessible name says the colour chosen for the item.
  void SayColour();
  TColors& Colors;
};
