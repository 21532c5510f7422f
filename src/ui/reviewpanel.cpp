/*
 * Reviews a game on a worker thread, lists its moves with their marks and plays a mark's winning
 * line on the replay board. StartReview launches the engine, whose reports come back through the
 * event loop to MoveReviewed and Finished; Finished turns them into a stored review, saves it and
 * emits it. FRun tells the reports of the current run from late ones. FReviewed decides whether
 * the rows take their marks from FReview or from the partial results in FDone. ChooseMove picks
 * the mark that StepWin then plays move by move.
 */
#include "ui/reviewpanel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <stdexcept>

#include "ui/cellwords.h"
#include "ui/replayview.h"

namespace {

TStoredProof Stored(const engine::TWinProof& Proof) { return {Proof.Moves, Proof.Finish, Proof.Completed}; }

// A quiet move's win as its main line: the quiet move, the defence on the
// threatened chain's first cell, and the chain that beats it.
TStoredProof Stored(const engine::TWinProof& Chain, const engine::TQuietProof& Quiet) {
  // With an empty quiet proof the win is the plain chain. Otherwise Chain is left aside, and the
  // Quiet flag tells ProofOf that two moves stand before the chain.
  if (Quiet.Empty()) return Stored(Chain);
  TStoredProof proof = Stored(Quiet.MainLine());
  proof.Quiet = true;
  return proof;
}

// One move can give both marks, the missed win first. The live rows and the stored review both get
// their marks here, so they agree. Instead is filled in for a fatal move alone.
std::vector<TStoredMark> MarksOf(const engine::TMoveReview& Move, int Ply) {
  std::vector<TStoredMark> marks;
  if (Move.MissedWin)
    marks.push_back({Ply, TStoredMarkKind::MissedWin, Move.MissedBounded, Stored(Move.Missed, Move.MissedQuiet)});
  if (Move.Fatal)
    marks.push_back({Ply, TStoredMarkKind::Fatal, Move.FatalBounded, Stored(Move.Refutation, Move.RefutationQuiet),
                     Move.Instead});
  return marks;
}

// Ply counts from 0, so even plies belong to the first side and odd ones to the second.
QString SideText(int Ply) { return Ply % 2 ? TReviewPanel::tr("вторые") : TReviewPanel::tr("первые"); }

// Where the board stands for a mark: before the move for a missed win, after it for a fatal one.
int BasePly(const TStoredMark& Mark) { return Mark.Kind == TStoredMarkKind::MissedWin ? Mark.Ply : Mark.Ply + 1; }

}  // namespace

TStoredReview StoredReview(const engine::TReview& Review, const TArchivedGame& Game, int64_t Now) {
  TStoredReview stored;
  stored.GameId = Game.Id;
  stored.Nodes = Review.Nodes;
  stored.Reviewed = Now;
  for (size_t i = 0; i < Review.Moves.size(); ++i) {
    stored.Moves.push_back(Review.Moves[i].Move);
    // The marks are moved out of the temporary vector, which lives until the loop ends. The index
    // in Review.Moves serves as the ply.
    for (TStoredMark& mark : MarksOf(Review.Moves[i], int(i))) stored.Marks.push_back(std::move(mark));
  }
  return stored;
}

// Seven stored moves with Quiet set give a chain of five. The min keeps a damaged or short line in
// range: with a single move the chain comes out empty.
engine::TWinProof ProofOf(const TStoredProof& Proof) {
  engine::TWinProof proof;
  // Of a quiet move's line, the chain after the quiet move and the reply.
  const size_t from = Proof.Quiet ? std::min<size_t>(2, Proof.Moves.size()) : 0;
  proof.Moves.assign(Proof.Moves.begin() + std::ptrdiff_t(from), Proof.Moves.end());
  proof.Finish = Proof.Finish;
  proof.Completed = Proof.Completed;
  return proof;
}

// MarksUnreadable is used as a key for the translation, looked up in the "Studies" context. Both
// reasons can apply, and are then joined with a semicolon.
QString DamageText(const TStoredReview& Review) {
  QStringList parts;
  if (!Review.MarksUnreadable.empty()) parts << QCoreApplication::translate("Studies", Review.MarksUnreadable.c_str());
  if (Review.DamagedMarks > 0) parts << TReviewPanel::tr("повреждённых отметок пропущено: %1").arg(Review.DamagedMarks);
  return parts.join(QStringLiteral("; "));
}

// The locale is fixed, so the digits are grouped the Russian way whatever the system's settings.
QString NodesText(uint64_t Nodes) { return QLocale(QLocale::Russian).toString(qulonglong(Nodes)); }

// The additions stack: a bounded quiet win carries both brackets after its name.
QString MarkName(const TStoredMark& Mark, uint64_t Nodes) {
  QString name =
      Mark.Kind == TStoredMarkKind::MissedWin ? TReviewPanel::tr("упущен выигрыш") : TReviewPanel::tr("роковой ход");
  if (Mark.Proof.Quiet) name += TReviewPanel::tr(" (тихий ход)");
  if (Mark.Bounded) name += TReviewPanel::tr(" (насколько видно за %1 позиций)").arg(NodesText(Nodes));
  return name;
}

// Picks one of three wordings: quiet win, missed win or fatal move. The bound qualifies different
// claims: for a missed win, that the played move did not keep it; for a fatal move, that the move
// named in Instead was better. Without such a move (64 or more) a fatal mark's text does not
// mention the bound.
QString MarkDetail(const TStoredMark& Mark, uint64_t Nodes, bool Links) {
  const engine::TWinProof proof = ProofOf(Mark.Proof);
  const QString chain = ChainWords(proof, Links);
  const QString bound = TReviewPanel::tr("насколько видно за %1 позиций").arg(NodesText(Nodes));
  // The first two moves are read by index below, so a shorter quiet line falls through to the
  // plain wording.
  if (Mark.Proof.Quiet && Mark.Proof.Moves.size() >= 2) {
    // The quiet move makes no three, so the player does not see the win
    // coming: the words say why it wins whatever the reply.
    const QString quiet =
        TReviewPanel::tr("Тихий ход %1 не делает тройки, но после него на любой ответ есть цепь троек. "
                         "Например, на ответ %2: %3")
            .arg(CellText(Mark.Proof.Moves[0], Links), CellText(Mark.Proof.Moves[1], Links), chain);
    QString text = Mark.Kind == TStoredMarkKind::MissedWin
                       ? TReviewPanel::tr("Упущен выигрыш тихим ходом. %1").arg(quiet)
                       : TReviewPanel::tr("Роковой ход: после него у соперника выигрыш тихим ходом. %1").arg(quiet);
    if (Mark.Kind == TStoredMarkKind::MissedWin && Mark.Bounded)
      text += TReviewPanel::tr(" Что сыгранный ход выигрыш не сохранил — %1.").arg(bound);
    if (Mark.Kind == TStoredMarkKind::Fatal && Mark.Instead < 64)
      text += TReviewPanel::tr(" Ход в клетку %1 не оставлял сопернику выигрыша%2.")
                  .arg(CellText(Mark.Instead, Links), Mark.Bounded ? QStringLiteral(", %1").arg(bound) : QString());
    return text;
  }
  if (Mark.Kind == TStoredMarkKind::MissedWin) {
    // A completed proof here is a single move that ends the line, so that cell is named instead of
    // counting threes.
    QString text = proof.Completed
                       ? TReviewPanel::tr("Упущен выигрыш: ход %1 сразу заканчивал линию.")
                             .arg(CellText(proof.First(), Links))
                       : TReviewPanel::tr("Упущен выигрыш в %1. %2").arg(MovesText(proof.Threes()), chain);
    if (Mark.Bounded) text += TReviewPanel::tr(" Что сыгранный ход выигрыш не сохранил — %1.").arg(bound);
    return text;
  }
  QString text =
      TReviewPanel::tr("Роковой ход: после него у соперника выигрыш в %1. %2").arg(MovesText(proof.Threes()), chain);
  if (Mark.Instead < 64)
    text += TReviewPanel::tr(" Ход в клетку %1 не оставлял сопернику выигрыша%2.")
                .arg(CellText(Mark.Instead, Links))
                .arg(Mark.Bounded ? QStringLiteral(", %1").arg(bound) : QString());
  return text;
}

// The replay view and the archive are borrowed. The archive may be null and is checked before use;
// the replay view is used without a check and must outlive the panel's calls to it.
TReviewPanel::TReviewPanel(TReplayView* Replay, TArchive* Archive, QWidget* parent)
    : QWidget(parent), FReplay(Replay), FArchive(Archive) {
  setAccessibleName(tr("Разбор партии"));
  ReviewButton = new QPushButton(tr("&Разбор"), this);
  ReviewButton->setToolTip(tr("Найти упущенные выигрыши и роковые ходы"));
  CancelButton = new QPushButton(tr("Отмена"), this);
  Progress = new QProgressBar(this);
  Progress->setAccessibleName(tr("Ход разбора"));
  Progress->setFormat(tr("%v из %m"));
  MoveList = new QListWidget(this);
  MoveList->setAccessibleName(tr("Ходы партии"));
  MarkLabel = new QLabel(this);
  MarkLabel->setWordWrap(true);
  MarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MarkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ShowWinButton = new QPushButton(tr("Показать &выигрыш"), this);
  for (QPushButton* b : {ReviewButton, CancelButton, ShowWinButton}) b->setAutoDefault(false);

  // The move list on the left; the buttons, the progress and the words of
  // the chosen mark beside it.
  // Wide enough for a marked (bold) row; the bounded wording may scroll.
  QFont bold = MoveList->font();
  bold.setBold(true);
  MoveList->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(
                                QStringLiteral("64. %1: 4d4 — %2; %3")
                                    .arg(tr("вторые"), tr("упущен выигрыш"), tr("роковой ход"))) +
                            40);
  // Room for about ten rows, whatever the font.
  MoveList->setFixedHeight(10 * (MoveList->fontMetrics().height() + 3));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ReviewButton);
  buttons->addWidget(Progress, 1);
  buttons->addWidget(CancelButton);
  auto* right = new QVBoxLayout;
  right->addLayout(buttons);
  right->addWidget(MarkLabel, 1);
  right->addWidget(ShowWinButton, 0, Qt::AlignLeft);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MoveList, 0);
  layout->addLayout(right, 1);

  connect(ReviewButton, &QPushButton::clicked, this, &TReviewPanel::StartReview);
  connect(CancelButton, &QPushButton::clicked, this, &TReviewPanel::CancelReview);
  connect(ShowWinButton, &QPushButton::clicked, this, &TReviewPanel::StepWin);
  // Row -1 means that no row is current, and the board is then left as it is.
  connect(MoveList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ChooseMove(row);
  });
  // A move or a cell named in the words is outlined on the board beside them.
  const auto point = [this](uint8_t Cell) { FReplay->Point(Cell); };
  // The lambda looks into FMoves when it is asked, so it follows the game shown at that moment.
  PointAtRows(MoveList, [this](int Row) { return Row >= 0 && Row < int(FMoves.size()) ? FMoves[size_t(Row)] : NoCell; },
              point);
  PointAtCells(MarkLabel, point);
  // Comes last because it sets the state of all the widgets made above.
  ShowGame({}, nullptr);
}

// The worker holds a pointer to this panel, so it must have ended before the members go. Qt drops
// queued calls whose receiver is destroyed.
TReviewPanel::~TReviewPanel() { StopThread(); }

// Blocks the calling thread until the worker ends. The worker looks at FCancel when a move has
// been reviewed, so the wait can last as long as the move in hand. Its reports are queued, not
// blocking, so the two cannot wait for each other. A null FThread is what Running() takes as idle.
void TReviewPanel::StopThread() {
  if (!FThread) return;
  FCancel = true;
  FThread->wait();
  delete FThread;
  FThread = nullptr;
}

void TReviewPanel::ShowGame(const TArchivedGame& Game, const TStoredReview* Stored) {
  StopThread();
  // Reports of the stopped run may still sit in the event queue; the new number makes MoveReviewed
  // and Finished drop them.
  ++FRun;
  FGame = Game;
  FMoves = Game.Moves;
  // Keeps the moves before the first illegal one: if that is at index 12, plies 0 to 11 remain.
  if (const auto bad = engine::FirstIllegalMove(FMoves)) FMoves.resize(*bad);
  FReviewed = Stored != nullptr;
  FReview = Stored ? *Stored : TStoredReview{};
  FDone.clear();
  MarkLabel->clear();
  FillMoves();
}

// If a ply has both marks, the missed win is returned whatever their order. The result points into
// FReview.Marks, so it holds only until FReview is replaced. During a review there is none.
const TStoredMark* TReviewPanel::MainMark(int Ply) const {
  if (!FReviewed) return nullptr;
  const TStoredMark* found = nullptr;
  for (const TStoredMark& m : FReview.Marks)
    if (m.Ply == Ply && (!found || m.Kind == TStoredMarkKind::MissedWin)) found = &m;
  return found;
}

void TReviewPanel::FillMoves() {
  const bool running = Running();
  ReviewButton->setEnabled(!running && !FMoves.empty());
  CancelButton->setEnabled(running);
  Progress->setVisible(running);
  // The pointer leads into FReview.Marks, and callers may have just replaced FReview, so it must
  // be dropped here.
  FChainMark = nullptr;
  ShowWinButton->setEnabled(false);
  ShowWinButton->setText(tr("Показать &выигрыш"));
  // Clearing and filling the list can change the current row, which would call ChooseMove and move
  // the board; signals stay blocked until the function returns.
  const QSignalBlocker quiet(MoveList);
  MoveList->clear();
  for (int i = 0; i < int(FMoves.size()); ++i) {
    MoveList->addItem(QString());
    SetRow(i);
  }
  // In these cases the label is left to the caller, which sets its own text after this call.
  if (running || !FReviewed) return;
  // QLabel can take its text for HTML, so words from outside are escaped.
  if (FReview.Damaged())
    MarkLabel->setText(tr("Разбор повреждён: %1. Прочитано отметок: %2. «Разбор» разберёт партию заново.")
                           .arg(DamageText(FReview).toHtmlEscaped())
                           .arg(FReview.Marks.size()));
  else
    MarkLabel->setText(FReview.Marks.empty() ? tr("Разбор не нашёл ни упущенных выигрышей, ни роковых ходов.")
                                             : tr("Отметок: %1. Выберите отмеченный ход, чтобы увидеть выигрыш.")
                                                   .arg(FReview.Marks.size()));
}

// Ply 0 gives a row beginning "1. первые: ". During a run, rows beyond FDone have no marks yet;
// those already reviewed name the same bound that StartReview hands to the engine.
void TReviewPanel::SetRow(int Ply) {
  QListWidgetItem* item = MoveList->item(Ply);
  if (!item) return;
  QString text = QStringLiteral("%1. %2: %3").arg(Ply + 1).arg(SideText(Ply)).arg(CellText(FMoves[size_t(Ply)]));
  QStringList names;
  if (FReviewed) {
    for (const TStoredMark& m : FReview.Marks)
      if (m.Ply == Ply) names << MarkName(m, FReview.Nodes);
  } else if (Ply < int(FDone.size())) {
    for (const TStoredMark& m : MarksOf(FDone[size_t(Ply)], Ply)) names << MarkName(m, engine::ReviewNodes);
  }
  if (!names.isEmpty()) text += QStringLiteral(" — ") + names.join(QStringLiteral("; "));
  item->setText(text);
  QFont font = item->font();
  font.setBold(!names.isEmpty());
  item->setFont(font);
}

void TReviewPanel::StartReview() {
  if (Running() || FMoves.empty()) return;
  ++FRun;
  // StopThread leaves the flag set, so it must be cleared before the new thread starts, or the
  // review would stop at its first report.
  FCancel = false;
  FDone.clear();
  FReviewed = false;
  Progress->setRange(0, int(FMoves.size()));
  Progress->setValue(0);
  // The thread works on copies of the run number and the moves, as the panel may change its own
  // while the review goes on.
  const int run = FRun;
  const std::vector<uint8_t> moves = FMoves;
  FThread = QThread::create([this, run, moves] {
    QString error;
    bool complete = false;
    // An exception that left the thread's function would end the program, so its text travels to
    // Finished instead.
    try {
      const engine::TReview review =
          engine::ReviewGame(moves, engine::ReviewNodes, [this, run](const engine::TMoveReview& move) {
            if (FCancel) return false;
            // Runs on the worker, where widgets must not be touched: the queued call carries a
            // copy of the result over to the panel's thread. Returning false above asks the engine
            // to stop.
            QMetaObject::invokeMethod(this, [this, run, move] { MoveReviewed(run, move); }, Qt::QueuedConnection);
            return true;
          });
      // A review cut short has fewer moves than the game and does not count as complete.
      complete = review.Moves.size() == moves.size() && !FCancel;
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // Posted after the moves' reports to the same receiver, so it is delivered after them and
    // FDone is full by then.
    QMetaObject::invokeMethod(this, [this, run, complete, error] { Finished(run, complete, error); },
                              Qt::QueuedConnection);
  });
  FThread->start();
  // Must follow the setting of FThread, since the buttons and the progress bar depend on
  // Running().
  FillMoves();
  MarkLabel->setText(tr("Идёт разбор..."));
}

// StartReview has already cleared FReviewed, so the list comes back without marks.
void TReviewPanel::CancelReview() {
  if (!Running()) return;
  StopThread();
  ++FRun;
  FDone.clear();
  FillMoves();
  MarkLabel->setText(tr("Разбор прерван."));
}

// Reports arrive in the order of the moves, so the place in FDone is the ply: the third report
// makes the size 3 and refreshes row 2.
void TReviewPanel::MoveReviewed(int Run, const engine::TMoveReview& Move) {
  if (Run != FRun) return;
  FDone.push_back(Move);
  Progress->setValue(int(FDone.size()));
  SetRow(int(FDone.size()) - 1);
}

void TReviewPanel::Finished(int Run, bool Complete, const QString& Error) {
  if (Run != FRun) return;
  // Posting this call is the last thing the worker does, so the wait is short. FThread must be
  // null before FillMoves, which would otherwise show the review as still running.
  StopThread();
  if (!Complete) {
    FDone.clear();
    FillMoves();
    MarkLabel->setText(tr("Разбор не удался: %1").arg(Error.toHtmlEscaped()));
    return;
  }
  engine::TReview review;
  review.Moves = FDone;
  FReview = StoredReview(review, FGame, QDateTime::currentMSecsSinceEpoch());
  FReviewed = true;
  FDone.clear();
  FillMoves();
  // A failed save adds a sentence to the summary FillMoves has just written; the review stays on
  // show and is emitted all the same.
  if (FArchive && FArchive->IsOpen()) {
    if (!FArchive->StoreReview(FReview))
      MarkLabel->setText(MarkLabel->text() + tr(" Разбор не сохранён: %1.").arg(FArchive->Error().toHtmlEscaped()));
  }
  emit Reviewed(FReview);
}

// An unmarked move asks the replay board for step Ply + 1 and points at the move's cell. A marked
// one asks for BasePly: for ply 10 that is step 10 for a missed win and 11 for a fatal move.
// Resetting FChainMark makes the next StepWin start its chain from the beginning.
void TReviewPanel::ChooseMove(int Ply) {
  if (Ply < 0 || Ply >= int(FMoves.size())) return;
  FChainMark = nullptr;
  ShowWinButton->setText(tr("Показать &выигрыш"));
  const TStoredMark* mark = MainMark(Ply);
  if (!mark) {
    // No chain belongs to this move: -1 makes StepWin return at once.
    FChainPly = -1;
    FReplay->GoTo(Ply + 1);
    FReplay->Point(FMoves[size_t(Ply)]);
    ShowWinButton->setEnabled(false);
    if (FReviewed)
      MarkLabel->setText((FReview.Damaged() ? tr("Ход %1: отметок не прочитано, разбор повреждён.")
                                            : tr("Ход %1 без отметок."))
                             .arg(Ply + 1));
    return;
  }
  FReplay->GoTo(BasePly(*mark));
  // The proof's first move is the cell to look at: nothing else is pointed at.
  FReplay->Point(NoCell);
  // Has to come after GoTo, which wipes the outline.
  if (!mark->Proof.Moves.empty()) FReplay->Outline(uint64_t(1) << mark->Proof.Moves.front());
  ShowWinButton->setEnabled(!mark->Proof.Moves.empty());
  // The board follows the main mark alone, but the words cover each mark of the ply.
  QStringList details;
  for (const TStoredMark& m : FReview.Marks)
    if (m.Ply == Ply) details << MarkDetail(m, FReview.Nodes, true);
  MarkLabel->setText(tr("Ход %1 (%2, %3). ").arg(Ply + 1).arg(SideText(Ply)).arg(CellText(FMoves[size_t(Ply)], true)) +
                     details.join(QLatin1Char(' ')));
  FChainPly = Ply;
}

// The first press loads the game's moves up to the mark followed by the chain, and shows the
// chain's first move; each later press adds one. With base 10 and a chain of 5, the replay holds
// 15 moves and the presses go to steps 11 to 15.
void TReviewPanel::StepWin() {
  if (FChainPly < 0) return;
  const TStoredMark* mark = MainMark(FChainPly);
  if (!mark || mark->Proof.Moves.empty()) return;
  const std::vector<uint8_t>& chain = mark->Proof.Moves;
  const int base = BasePly(*mark);
  // A different mark, or the null left by ChooseMove and FillMoves, starts the chain anew.
  if (FChainMark != mark) {
    FChainMark = mark;
    FChainStep = 0;
    std::vector<uint8_t> moves(FMoves.begin(), FMoves.begin() + base);
    moves.insert(moves.end(), chain.begin(), chain.end());
    FReplay->ShowMoves(moves);
  }
  FChainStep = std::min(FChainStep + 1, int(chain.size()));
  FReplay->GoTo(base + FChainStep);
  const bool end = FChainStep == int(chain.size());
  if (!end) {
    // FChainStep moves of the chain are on the board, so this index is the next one to play. An
    // even count leaves the winning side to move, an odd one the defender.
    FReplay->Outline(uint64_t(1) << chain[size_t(FChainStep)]);
    // A quiet move's line: its second move is the defender's free reply,
    // one of many that all lose.
    MarkLabel->setText((mark->Proof.Quiet && FChainStep == 1
                            ? tr("Выигрыш, ход %1 из %2. Дальше ответ соперника (любой другой проигрывает тоже) в %3.")
                        : FChainStep % 2 ? tr("Выигрыш, ход %1 из %2. Дальше вынужденный ответ в %3.")
                                         : tr("Выигрыш, ход %1 из %2. Дальше тройка в %3."))
                           .arg(FChainStep)
                           .arg(chain.size())
                           .arg(CellText(chain[size_t(FChainStep)], true)));
  } else if (mark->Proof.Completed) {
    MarkLabel->setText(tr("Выигрыш: линия закончена."));
  } else {
    // Finish is a set of cell bits, not a single cell, so both ends of the double threat are
    // outlined together.
    FReplay->Outline(mark->Proof.Finish);
    MarkLabel->setText(tr("Выигрыш: двойная угроза в %1 — обе не закрыть.").arg(CellsText(mark->Proof.Finish, true)));
  }
  ShowWinButton->setText(tr("&Дальше"));
  // At the end the button goes off; choosing a marked move turns it on again.
  ShowWinButton->setEnabled(!end);
}
