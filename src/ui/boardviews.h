// The main window's choice of view ("Опции → Вид": "Слои" or "Куб") and the
// two options "Линии через клетку" and "Показывать тройки". The layers stay
// the board image the game draws on; the cube is a widget over the whole
// client area that shows the same board view and plays through the same
// path as a click on the layers, so the controller, the learning and the
// archive see exactly the same move. Neither the view nor the options change
// the game or the computer's play.
#pragma once

#include <QObject>
#include <QWidget>
#include <cstdint>

#include "ui/boardscene.h"

class TCubeWidget;
class TLayerMarks;
class TMainWindow;

enum : uint8_t { ViewLayers = 0, ViewCube = 1 };

class TBoardViews : public QObject {
  Q_OBJECT
public:
  explicit TBoardViews(TMainWindow& Window);

  TCubeWidget* Cube;        // hidden while the layers are shown
  TLayerMarks* LayerMarks;  // hidden while neither option is on

  uint8_t View() const { return FView; }
  bool LineGuide() const { return FLineGuide; }
  bool Threes() const { return FThrees; }
  void SetView(uint8_t View);  // anything but ViewCube means the layers
  void SetLineGuide(bool On);
  void SetThrees(bool On);

  // The keyboard cursor's filter (arrows, Page Up/Down, Enter, Space) works
  // on the cube as on the layers; the view shown takes the focus.
  void ShareKeys(QObject* Keys);
  // The board has changed: the view shown follows.
  void Refresh();
  // What both views show now.
  TBoardScene Scene() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TMainWindow& FWindow;
  QWidget* FClient;
  uint8_t FView = ViewLayers;
  bool FLineGuide = false;
  bool FThrees = false;

  void HoverCell(uint8_t Cell);
  void ClickCell(uint8_t Cell);
};
