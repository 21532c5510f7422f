// The review of an archived game in the statistics dialog: "Разбор" runs the
// review of "Мастер" on a thread of its own (a progress bar, "Отмена"), the
// move list shows each move's marks, and choosing a marked move shows its
// proof on the replay board: the winning first move outlined in the hint
// colour, and "Показать выигрыш" steps through the chain of threes.
#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <vector>

#include "archive/archive.h"
#include "engine/review.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;
class TReplayView;

// The engine's review as the archive keeps it, and a stored proof back.
TStoredReview StoredReview(const engine::TReview& Review, const TArchivedGame& Game, int64_t Now);
engine::TWinProof ProofOf(const TStoredProof& Proof);

// The Russian texts of the marks: "упущен выигрыш", "роковой ход", with the
// bound's "насколько видно за N позиций" where a mark leans on it.
QString MarkName(const TStoredMark& Mark, uint64_t Nodes);
// The sentences under the move list for a mark; with Links, its cells are
// links that point at them on the board (see cellwords.h).
QString MarkDetail(const TStoredMark& Mark, uint64_t Nodes, bool Links = false);
// Why a stored review's marks are not all there, for "Разбор повреждён: …";
// empty when they are.
QString DamageText(const TStoredReview& Review);
// "100 000": the bound as the texts write it.
QString NodesText(uint64_t Nodes);

class TReviewPanel : public QWidget {
  Q_OBJECT
public:
  // Archive may be missing: reviews are then shown but not kept.
  TReviewPanel(TReplayView* Replay, TArchive* Archive, QWidget* parent = nullptr);
  ~TReviewPanel() override;

  // The game on the replay board and its stored review, if any (with the
  // same moves); a review under way is cancelled.
  void ShowGame(const TArchivedGame& Game, const TStoredReview* Stored);
  void StartReview();
  void CancelReview();
  bool Running() const { return FThread != nullptr; }
  // Shows the move of a row of the list (the position its mark speaks of).
  void ChooseMove(int Ply);
  // One more move of the chosen mark's chain of threes.
  void StepWin();

  QPushButton* ReviewButton;
  QPushButton* CancelButton;
  QProgressBar* Progress;
  QListWidget* MoveList;
  QLabel* MarkLabel;
  QPushButton* ShowWinButton;

  const TStoredReview& Review() const { return FReview; }
  bool HasReview() const { return FReviewed; }

signals:
  // A finished review, stored in the archive when it could be.
  void Reviewed(const TStoredReview& Review);

private:
  TReplayView* FReplay;
  TArchive* FArchive;
  TArchivedGame FGame;
  std::vector<uint8_t> FMoves;  // the playable moves of the game
  TStoredReview FReview;
  bool FReviewed = false;
  QThread* FThread = nullptr;
  std::atomic<bool> FCancel{false};
  int FRun = 0;  // which run the thread's reports belong to
  std::vector<engine::TMoveReview> FDone;
  // The chain shown by "Показать выигрыш": the position's moves, the proof, and how far.
  int FChainPly = -1;
  const TStoredMark* FChainMark = nullptr;
  int FChainStep = 0;

  void FillMoves();
  void SetRow(int Ply);
  void MoveReviewed(int Run, const engine::TMoveReview& Move);
  void Finished(int Run, bool Complete, const QString& Error);
  const TStoredMark* MainMark(int Ply) const;
  void StopThread();
};
