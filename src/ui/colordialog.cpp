/*
 * Keeps a list row, a palette swatch and one entry of the caller's colour set in step. Choosing a
 * row looks its colour up and crosses the matching swatch; a click or an arrow key on the palette
 * writes straight into the caller's set and moves the cross. Activate takes the snapshot that
 * CancelClick puts back, so it has to run before the first edit. Accepting and rejecting both end
 * in done, which closes only if ColorClash finds nothing; cancelling bypasses that test when the
 * snapshot itself clashes.
 */
#include "ui/colordialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

#include "ui/boardimage.h"
#include "ui/statusline.h"

const std::array<std::array<uint32_t, 8>, 2> Palette{{
    {0x000000, 0x000080, 0x008000, 0xFF0000, 0x800000, 0x800080, 0x808000, 0x808080},
    {0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0x008080, 0xFF00FF, 0xFFFF00, 0xFFFFFF},
}};

namespace {

// The pitch is one pixel more than the swatch, which leaves the gaps. Two columns take 44 + 43 =
// 87 pixels and eight rows 7 * 15 + 14 = 119, the size given to PaletteImage.
constexpr int SwatchPitchX = 44;
constexpr int SwatchPitchY = 15;
constexpr int SwatchWidth = 43;
constexpr int SwatchHeight = 14;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

}  // namespace

std::optional<TSwatch> FindInPalette(uint32_t Colour) {
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 8; ++r)
      if (Palette[c][r] == Colour) return TSwatch{c + 1, r + 1};
  return std::nullopt;
}

// The first clash found decides the message, so the order of the tests matters. The blink and
// cursor colours are not compared with anything.
QString ColorClash(const TColors& Colors) {
  const uint32_t G = Colors[ColorGrid], B = Colors[ColorBack], F = Colors[ColorField];
  const uint32_t P1 = Colors[ColorFirst], P2 = Colors[ColorSecond];
  if (G == B) return TColorDialog::tr("Цвета сетки и фона не должны совпадать.");
  if (G == F) return TColorDialog::tr("Цвета сетки и поля не должны совпадать.");
  if (P1 == P2 || P1 == B || P2 == B) return TColorDialog::tr("Цвета игроков и фона не должны совпадать.");
  if (G == P1 || G == P2) return TColorDialog::tr("Цвета игроков и сетки не должны совпадать.");
  // A mark in the field's colour cannot be seen.
  if (P1 == F || P2 == F) return TColorDialog::tr("Цвета игроков и поля не должны совпадать.");
  return {};
}

// Colors is kept by reference and edited in place, so the caller's set must outlive the dialog.
TColorDialog::TColorDialog(TColors& Colors, QWidget* parent) : QDialog(parent), Colors(Colors) {
  setWindowTitle(TColorDialog::tr("Настройка цвета"));
  setFixedSize(248, 169);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  ColorList = new QListWidget(this);
  ColorList->setGeometry(8, 8, 129, 121);
  QFont font = ColorList->font();
  font.setPixelSize(13);
  ColorList->setFont(font);
  ColorList->setSelectionMode(QAbstractItemView::SingleSelection);
  ColorList->setUniformItemSizes(true);
  // A row's number is used directly as the index into Colors, so the captions must stay in the
  // order of the colour indices.
  for (const char* caption :
       {QT_TRANSLATE_NOOP("TColorDialog", "Первый игрок"), QT_TRANSLATE_NOOP("TColorDialog", "Второй игрок"),
        QT_TRANSLATE_NOOP("TColorDialog", "Фон"), QT_TRANSLATE_NOOP("TColorDialog", "Поле"),
        QT_TRANSLATE_NOOP("TColorDialog", "Сетка"), QT_TRANSLATE_NOOP("TColorDialog", "Мигание"),
        QT_TRANSLATE_NOOP("TColorDialog", "Курсор")}) {
    auto* item = new QListWidgetItem(tr(caption), ColorList);
    item->setSizeHint(QSize(0, 16));
  }
  // Focus alone makes an item current without selecting it; only a chosen
  // (selected or clicked) item activates the palette.
  connect(ColorList, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectedItem() >= 0) ColorListClick();
  });
  // Clicking the item that is already selected changes no selection, so the click needs its own
  // connection.
  connect(ColorList, &QListWidget::itemClicked, this, [this] { ColorListClick(); });

  // Gaps between the swatches show the dialog's own colour.
  const QColor gap = palette().color(QPalette::Window);
  PaletteImage = new TBoardImage(87, 119, uint32_t(gap.red() | gap.green() << 8 | gap.blue() << 16), this);
  PaletteImage->move(152, 8);
  connect(PaletteImage, &TBoardImage::MouseDown, this, &TColorDialog::PaletteMouseDown);
  // Reached by Tab after the list; nothing is drawn for the focus, the cross shows the choice.
  PaletteImage->setFocusPolicy(Qt::StrongFocus);
  PaletteImage->setAccessibleName(tr("Палитра"));
  PaletteImage->setAccessibleDescription(tr("Стрелки — выбрать цвет для пункта списка."));
  ColorList->setAccessibleName(tr("Что раскрасить"));

  OkButton = new QPushButton(tr("OK"), this);
  OkButton->setGeometry(40, 136, 65, 25);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &TColorDialog::OkClick);
  CancelButton = new QPushButton(TColorDialog::tr("Отмена"), this);
  CancelButton->setGeometry(120, 136, 65, 25);
  // Without auto-default, Enter pressed while this button has the focus still goes to the default
  // button, OK.
  CancelButton->setAutoDefault(false);
  connect(CancelButton, &QPushButton::clicked, this, &TColorDialog::CancelClick);

  ShowMessage = [this](const QString& text) {
    QMessageBox::information(this, TColorDialog::tr("Информация"), text);
  };
  DrawPalette();
}

int TColorDialog::SelectedItem() const {
  const QList<QListWidgetItem*> items = ColorList->selectedItems();
  return items.isEmpty() ? -1 : ColorList->row(items.first());
}

void TColorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

void TColorDialog::Activate() {
  SavedColors = Colors;
  // An item is always chosen when the dialog opens, so the cross shows its
  // colour and the palette answers the first click: the item chosen last
  // time, else the list's current one, else the first. Its mark is drawn
  // afresh, as the colours may have changed since ("Стандартные").
  if (SelectedItem() < 0)
    ColorList->setCurrentRow(std::max(ColorList->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
  // Called directly because a selection kept from the last showing sends no change signal.
  ColorListClick();
}

void TColorDialog::ColorListClick() {
  const int i = SelectedItem();
  if (i < 0) return;
  const std::optional<TSwatch> found = FindInPalette(Colors[size_t(i)]);
  // A marked swatch only gets lines drawn over it, so the whole palette is repainted to wipe the
  // previous item's cross. A colour outside the palette leaves no cross at all.
  DrawPalette();
  if (found) DrawSwatch(*found, true);
  PaletteActive = true;
  SayColour();
}

void TColorDialog::PaletteMouseDown(int X, int Y) {
  if (!PaletteActive) return;
  const int i = SelectedItem();
  if (i < 0) return;
  const std::optional<TSwatch> old = FindInPalette(Colors[size_t(i)]);
  // A gap pixel counts for the swatch before it, and the clamp catches points past the edge: X =
  // 43 gives column 1, X = 88 gives 3, cut to 2. A click at (50, 20) picks column 2, row 2, colour
  // 0x0000FF.
  const TSwatch picked{std::clamp(X / SwatchPitchX + 1, 1, 2), std::clamp(Y / SwatchPitchY + 1, 1, 8)};
  if (old && *old == picked) return;
  if (old) DrawSwatch(*old, false);
  Colors[size_t(i)] = Palette[size_t(picked.Column - 1)][size_t(picked.Row - 1)];
  DrawSwatch(picked, true);
  SayColour();
}

bool TColorDialog::PaletteKey(int Key) {
  int dx = 0, dy = 0;
  switch (Key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
  }
  const int i = SelectedItem();
  // The arrow counts as handled even with no item chosen, so it is not passed on to QDialog.
  if (i < 0) return true;
  // A colour missing from the palette counts as the top left swatch, so Right then picks column 2,
  // row 1.
  const TSwatch at = FindInPalette(Colors[size_t(i)]).value_or(TSwatch{1, 1});
  // The swatch's top left pixel maps back to the same swatch: column 2 gives X = 44, and 44 / 44 +
  // 1 = 2. At an edge the clamp yields the current swatch, which PaletteMouseDown ignores.
  PaletteMouseDown(SwatchPitchX * (std::clamp(at.Column + dx, 1, 2) - 1),
                   SwatchPitchY * (std::clamp(at.Row + dy, 1, 8) - 1));
  return true;
}

void TColorDialog::SayColour() {
  const int i = SelectedItem();
  const QString colour = i < 0 ? QString() : ColourPluralName(Colors[size_t(i)]);
  PaletteImage->setAccessibleName(colour.isEmpty() ? tr("Палитра") : tr("Палитра: %1").arg(colour));
}

void TColorDialog::OkClick() { accept(); }

void TColorDialog::CancelClick() {
  // Restored first, so that the clash test below judges the old colours and not the edited ones.
  Colors = SavedColors;
  // The colours in effect when the dialog opened are always a way out, even
  // if they clash: the dialog must never hold the user.
  if (ColorClash(Colors).isEmpty())
    reject();
  else
    QDialog::done(Rejected);
}

void TColorDialog::keyPressEvent(QKeyEvent* event) {
  // Esc is "Отмена", not a close that keeps the changes.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelClick();
    return;
  }
  if (PaletteImage->hasFocus() && event->modifiers() == Qt::NoModifier && PaletteKey(event->key())) return;
  QDialog::keyPressEvent(event);
}

bool TColorDialog::CanClose() {
  const QString clash = ColorClash(Colors);
  if (clash.isEmpty()) return true;
  if (ShowMessage) ShowMessage(clash);
  return false;
}

// The title bar's close button arrives here through reject without passing CancelClick, so it
// keeps the edits and is refused if they clash.
void TColorDialog::done(int result) {
  if (!CanClose()) return;
  QDialog::done(result);
}

void TColorDialog::DrawSwatch(TSwatch Swatch, bool Marked) {
  TCanvas& canvas = PaletteImage->Canvas();
  const int X1 = SwatchPitchX * (Swatch.Column - 1);
  const int Y1 = SwatchPitchY * (Swatch.Row - 1);
  if (!Marked) {
    canvas.BrushColor = Palette[size_t(Swatch.Column - 1)][size_t(Swatch.Row - 1)];
    canvas.Rectangle(X1, Y1, X1 + SwatchWidth, Y1 + SwatchHeight);
  } else {
    // The cross must contrast with its swatch: white on the dark column, black on the light one.
    canvas.PenColor = Swatch.Column == 1 ? White : Black;
    canvas.MoveTo(X1, Y1 + SwatchHeight);
    canvas.LineTo(X1 + SwatchWidth, Y1);
    canvas.MoveTo(X1, Y1);
    canvas.LineTo(X1 + SwatchWidth, Y1 + SwatchHeight);
    // The pen colour stays set on the canvas between calls, so black is put back for the next
    // drawing.
    canvas.PenColor = Black;
  }
  PaletteImage->update();
}

void TColorDialog::DrawPalette() {
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 8; ++r) DrawSwatch({c, r}, false);
}
