// "Игра" -> "Статистика...": the player's wins, draws and losses against the
// computer (in total, by who opened and by level), a chart of the player's
// score as a moving average over the games, and the list of archived games;
// choosing a game replays it beside the list.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <map>
#include <vector>

#include "archive/archive.h"
#include "view/boardview.h"

class QChartView;
class QDialogButtonBox;
class QLabel;
class QScrollArea;
class QTableView;
class QTableWidget;
class TReplayView;
class TReviewPanel;

// The list of games, newest first: date, opener, result, moves, and the
// number of marks once a game is reviewed.
class TGamesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TGamesModel(const std::vector<TArchivedGame>& Games, const std::map<int64_t, TStoredReview>& Reviews,
              QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  const TArchivedGame& Game(int Row) const;
  // The game's stored review, when it reviewed these very moves.
  const TStoredReview* Review(const TArchivedGame& Game) const;
  void ReviewChanged(int64_t GameId);

private:
  const std::vector<TArchivedGame>& FGames;
  const std::map<int64_t, TStoredReview>& FReviews;
};

// The texts of the list for one game.
QString OpenerText(const TArchivedGame& Game);
QString ResultText(const TArchivedGame& Game);
QString LevelText(uint8_t Level);
// The step between ticks of whole numbers over Span: 1, 2, 5, 10, 20, 50,
// ..., the smallest that needs at most MaxSteps steps.
int WholeTickStep(int Span, int MaxSteps);

class TStatsDialog : public QDialog {
  Q_OBJECT
public:
  // The games moving average is taken over.
  static constexpr int AverageWindow = 20;

  // Look gives the board's scale and colours; Note, when not empty, says
  // why the archive is missing. Archive, when open, gives the stored reviews
  // and puzzle results and keeps new reviews; Cube replays on the cube
  // instead of the layers.
  TStatsDialog(std::vector<TArchivedGame> Games, const TBoardView& Look, const QString& Note = {},
               QWidget* parent = nullptr, TArchive* Archive = nullptr, bool Cube = false);
  ~TStatsDialog() override;

  QLabel* NoteLabel;
  QTableWidget* SummaryTable;
  QChartView* ChartView;
  QTableView* GamesList;
  TReplayView* Replay;
  TReviewPanel* Review;
  QLabel* PuzzleLabel;  // solved puzzles by grade
  // Everything but the buttons: it scrolls when the screen is smaller.
  QScrollArea* Content;
  QDialogButtonBox* Buttons;  // "Закрыть"

  // The size that shows everything without scrolling; the dialog opens at
  // it, or at as much of it as the screen has room for.
  QSize sizeHint() const override;

  const std::vector<TArchivedGame>& Games() const { return FGames; }
  // Replays the game of a row of the list.
  void ShowGame(int Row);

private:
  std::vector<TArchivedGame> FGames;
  std::map<int64_t, TStoredReview> FReviews;
  TGamesModel* FModel;
  int FNarrowListWidth = 0;

  void FillSummary();
  void FitIntoScreen();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QChartView* MakeChart(int Scale);
};
