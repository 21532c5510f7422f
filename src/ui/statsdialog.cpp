/*
 * Sums up the archived games, charts the player's average score and lets one game at a time be
 * replayed. The dialog holds the games and the stored reviews; the list's model only refers to
 * both. A selected row goes through ShowGame to the replay and the review panel, and a finished
 * review comes back by signal into the map, after which the model has that game's cell drawn
 * again. The size is settled last: sizeHint gives the full one and FitIntoScreen cuts it to the
 * screen at each show.
 */
#include "ui/statsdialog.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "game/levels.h"
#include "ui/coretext.h"
#include "ui/replayview.h"
#include "ui/reviewpanel.h"

// The mode is asked first: ComputerFirst decides the text only in games against the computer,
// while two players and a network game have texts of their own.
QString OpenerText(const TArchivedGame& Game) {
  if (Game.Mode == TMode::TwoPlayers) return TStatsDialog::tr("2 игрока");
  if (Game.Mode == TMode::Network) return TStatsDialog::tr("Сеть: %1").arg(QString::fromStdString(Game.Opponent));
  return Game.ComputerFirst ? TStatsDialog::tr("Компьютер") : TStatsDialog::tr("Игрок");
}

QString ResultText(const TArchivedGame& Game) {
  switch (Game.Result) {
    case TResult::PlayerWon: return TStatsDialog::tr("Победа");
    case TResult::ComputerWon: return TStatsDialog::tr("Поражение");
    case TResult::Draw: return TStatsDialog::tr("Ничья");
    case TResult::Left: return TStatsDialog::tr("Не доиграна");
    case TResult::FirstWon: return TStatsDialog::tr("Выиграл первый");
    case TResult::SecondWon: return TStatsDialog::tr("Выиграл второй");
  }
  return {};
}

QString LevelText(uint8_t Level) {
  const std::optional<TLevel> level = LevelFromNumber(Level);
  if (!level) return TStatsDialog::tr("уровень %1").arg(Level);
  return LevelName(*level);
}

// Tries 1, 2, 5, then 10, 20, 50 and so on until MaxSteps steps cover Span. For 99 and 5, a step
// of 10 reaches only 50 and 20 reaches 100, so the result is 20. Arguments below 1 count as 1, and
// long long keeps the products from overflowing.
int WholeTickStep(int Span, int MaxSteps) {
  const int span = std::max(1, Span), steps = std::max(1, MaxSteps);
  // The result never exceeds the span: for 3 and a single step the first candidate that fits is 5,
  // and 3 is returned.
  for (long long power = 1;; power *= 10)
    for (int mantissa : {1, 2, 5})
      if (span <= mantissa * power * steps) return int(std::min<long long>(mantissa * power, span));
}

// --- the list ------------------------------------------------------------------

TGamesModel::TGamesModel(const std::vector<TArchivedGame>& Games, const std::map<int64_t, TStoredReview>& Reviews,
                         QObject* parent)
    : QAbstractTableModel(parent), FGames(Games), FReviews(Reviews) {}

int TGamesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FGames.size()); }
int TGamesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

// Row 0 is the last game of the vector: of three games, row 0 is index 2 and row 2 is index 0. The
// row is not checked here; callers keep it within 0..rowCount() - 1, since the unsigned
// subtraction would wrap.
const TArchivedGame& TGamesModel::Game(int Row) const { return FGames[FGames.size() - 1 - size_t(Row)]; }

// A review counts only if its moves equal the game's, so one stored for other moves under the same
// Id is not shown, and a game without moves has none. The pointer leads into the map and holds as
// long as the entry does.
const TStoredReview* TGamesModel::Review(const TArchivedGame& Game) const {
  const auto found = FReviews.find(Game.Id);
  return found != FReviews.end() && found->second.Moves == Game.Moves && !Game.Moves.empty() ? &found->second
                                                                                             : nullptr;
}

// To be called after the map has changed, because the view answers the signal by asking data()
// again. Only the marks column depends on the review, with both its text and its tooltip.
void TGamesModel::ReviewChanged(int64_t GameId) {
  for (int row = 0; row < rowCount(); ++row)
    if (Game(row).Id == GameId) emit dataChanged(index(row, 4), index(row, 4));
}

QVariant TGamesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole && index.column() >= 3) return int(Qt::AlignRight | Qt::AlignVCenter);
  const TArchivedGame& game = Game(index.row());
  if (role == Qt::ToolTipRole && index.column() == 4) {
    const TStoredReview* review = Review(game);
    return review && review->Damaged() ? QVariant(tr("Разбор повреждён: %1.").arg(DamageText(*review)))
                                       : QVariant();
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return QDateTime::fromMSecsSinceEpoch(game.Started).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    case 1: return OpenerText(game);
    case 2: return ResultText(game);
    case 3: return int(game.Moves.size());
    case 4: {
      // A review whose marks are not all there has no count to show.
      const TStoredReview* review = Review(game);
      // An empty cell means not reviewed, which differs from 0, an intact review without marks.
      if (!review) return {};
      return review->Damaged() ? QVariant(QStringLiteral("?")) : QVariant(int(review->Marks.size()));
    }
  }
  return {};
}

QVariant TGamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section == 4)
    return tr("Отметок разбора: упущенных выигрышей и роковых ходов");
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  // QT_TR_NOOP only marks the texts for translation, as the static array is built once; tr() below
  // looks them up at each call.
  static const char* const names[] = {QT_TR_NOOP("Дата"), QT_TR_NOOP("Начинал"), QT_TR_NOOP("Итог"), QT_TR_NOOP("Ходов"),
                                      QT_TR_NOOP("Отм.")};
  return section >= 0 && section < 5 ? tr(names[section]) : QVariant();
}

// --- the dialog ------------------------------------------------------------------

TStatsDialog::TStatsDialog(std::vector<TArchivedGame> Games, const TBoardView& Look, const QString& Note,
                           QWidget* parent, TArchive* Archive, bool Cube)
    : QDialog(parent), FGames(std::move(Games)) {
  std::vector<TPuzzleAttempt> attempts;
  QStringList notes;
  if (!Note.isEmpty()) notes << Note;
  QString attemptsFault;
  // Without an open archive the reviews and attempts stay empty and no fault is added here; Note
  // may give the reason.
  if (Archive && Archive->IsOpen()) {
    if (!Archive->LoadReviews(FReviews))
      notes << tr("Разборы партий не читаются: %1.").arg(Archive->Error());
    else if (Archive->DamagedRows() > 0)
      notes << tr("Повреждённых записей разборов пропущено: %1.").arg(Archive->DamagedRows());
    if (!Archive->LoadAttempts(attempts)) attemptsFault = Archive->Error();
  }
  setWindowTitle(tr("Статистика"));
  setAccessibleName(tr("Статистика"));
  // Only the chart's size uses this: a scale outside 1..4 counts as 2 there, while the replay gets
  // Look as it came.
  const int s = Look.Scale >= 1 && Look.Scale <= 4 ? Look.Scale : 2;

  NoteLabel = new QLabel(notes.join(QLatin1Char(' ')), this);
  NoteLabel->setWordWrap(true);
  NoteLabel->setVisible(!notes.isEmpty());

  SummaryTable = new QTableWidget(this);
  SummaryTable->setAccessibleName(tr("Итоги игрока"));
  SummaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SummaryTable->setSelectionMode(QAbstractItemView::NoSelection);
  SummaryTable->setFocusPolicy(Qt::NoFocus);
  FillSummary();

  ChartView = MakeChart(s);

  PuzzleLabel = new QLabel(this);
  PuzzleLabel->setAccessibleName(tr("Решённые задачи"));
  QStringList puzzleLines;
  // One text for each grade; 2 solved of 3 gives 66.7, shown as 67 %. The 100.0 keeps the division
  // from being a whole-number one.
  for (const auto& [grade, tally] : TallyByGrade(attempts))
    puzzleLines << tr("ранг %1: решено %2 из %3 (%4 %)")
                       .arg(grade)
                       .arg(tally.Solved)
                       .arg(tally.Tried)
                       .arg(qRound(100.0 * tally.Solved / tally.Tried));
  if (!attemptsFault.isEmpty())
    PuzzleLabel->setText(tr("Задачи: попытки решения не читаются: %1.").arg(attemptsFault));
  else
    PuzzleLabel->setText(puzzleLines.isEmpty() ? tr("Задачи: попыток ещё не было.")
                                               : tr("Задачи — %1").arg(puzzleLines.join(QStringLiteral("; "))));
  PuzzleLabel->setWordWrap(true);

  FModel = new TGamesModel(FGames, FReviews, this);
  GamesList = new QTableView(this);
  GamesList->setAccessibleName(tr("Сыгранные партии"));
  GamesList->setModel(FModel);
  GamesList->setSelectionBehavior(QAbstractItemView::SelectRows);
  GamesList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the list for the replay board, whose keys the help describes;
  // within the list the arrows move from game to game.
  GamesList->setTabKeyNavigation(false);
  GamesList->verticalHeader()->hide();
  // Fixed row heights: the view never measures ten thousand rows.
  GamesList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  GamesList->verticalHeader()->setDefaultSectionSize(GamesList->fontMetrics().height() + 6);
  GamesList->horizontalHeader()->setStretchLastSection(true);
  // Widths from the longest texts, not from the rows: the list may be long.
  const QFontMetrics metrics = GamesList->fontMetrics();
  const QString widest[] = {QStringLiteral("00.00.0000 00:00"), tr("Компьютер"), tr("Выиграл второй"),
                            TGamesModel::tr("Ходов"), TGamesModel::tr("Отм.")};
  int listWidth = 0;
  for (int c = 0; c < 5; ++c) {
    const int width = metrics.horizontalAdvance(widest[c]) + 20;
    GamesList->setColumnWidth(c, width);
    listWidth += width;
  }
  // Room for the vertical scroll bar is counted even while it is hidden, so that a list long
  // enough to need it does not lose part of a column.
  const int frame = GamesList->verticalScrollBar()->sizeHint().width() + 4;
  GamesList->setMinimumWidth(listWidth + frame);
  // On a small screen the date and the result, the rest a scroll away.
  FNarrowListWidth = GamesList->columnWidth(0) + GamesList->columnWidth(2) + frame;

  Replay = new TReplayView(Look, this, Cube);
  Review = new TReviewPanel(Replay, Archive, this);
  // The map is written before the model is told, as the redrawn cell reads it; a repeated review
  // replaces the earlier one.
  connect(Review, &TReviewPanel::Reviewed, this, [this](const TStoredReview& review) {
    FReviews[review.GameId] = review;
    FModel->ReviewChanged(review.GameId);
  });

  // The list and its replay first, at the top left: on a small screen
  // they are what shows before any scrolling; the tallies and the chart beside them.
  auto* body = new QWidget;
  auto* right = new QVBoxLayout;
  right->addWidget(NoteLabel);
  right->addWidget(SummaryTable);
  right->addWidget(ChartView, 1);
  right->addWidget(PuzzleLabel);
  auto* top = new QHBoxLayout;
  top->addWidget(GamesList, 2);
  top->addWidget(Replay, 0);
  top->addLayout(right, 3);
  // The review below the rest: the dialog grows in height, where the
  // screen has room at every board size, not in width.
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addLayout(top, 1);
  inner->addWidget(Review, 0);
  Content = new QScrollArea(this);
  Content->setWidgetResizable(true);
  Content->setFrameShape(QFrame::NoFrame);
  Content->setWidget(body);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  Buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Content, 1);
  layout->addWidget(Buttons, 0);

  // Connected only now, when the replay and the panel that ShowGame uses exist; selecting row 0
  // then shows the newest game by the same path. With no current row, row() is -1 and ShowGame
  // ignores it.
  connect(GamesList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowGame(current.row()); });
  if (!FGames.empty()) GamesList->selectRow(0);
}

TStatsDialog::~TStatsDialog() = default;

QSize TStatsDialog::sizeHint() const {
  // The scroll area would offer only a small default: the content's own size counts.
  const QMargins margins = layout()->contentsMargins();
  // The greater of hint and minimum in each direction, so that the minimum sizes set on the list,
  // the summary and the chart count in full.
  const QSize content = Content->widget()->sizeHint().expandedTo(Content->widget()->minimumSizeHint());
  const QSize buttons = Buttons->sizeHint();
  return {std::max(content.width(), buttons.width()) + margins.left() + margins.right(),
          content.height() + layout()->spacing() + buttons.height() + margins.top() + margins.bottom()};
}

void TStatsDialog::FitIntoScreen() {
  const QScreen* where = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : screen();
  if (!where) return;
  const QRect room = where->availableGeometry();
  // The frame the desktop adds, once it is known; none before.
  const QSize frame = frameGeometry().size() - size();
  // Too narrow for everything side by side: the list gives up its last
  // columns to a scroll of its own, so it and the replay stay in view.
  if (sizeHint().width() > room.width() - frame.width()) {
    // The change lasts, as nothing here widens the list again. activate() lays the content out at
    // once, so that the next sizeHint() already counts with the narrow list.
    GamesList->setMinimumWidth(FNarrowListWidth);
    Content->widget()->layout()->activate();
  }
  const QSize wanted = sizeHint().boundedTo(room.size() - frame);
  resize(wanted);
  QRect placed = frameGeometry();
  placed.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : room.center());
  // right() is the last pixel inside, hence the + 1: on a screen 1000 wide from 0, a frame of 600
  // starts at 400 at most. The inner max keeps the upper bound from falling below the lower, which
  // std::clamp does not allow; a frame wider than the screen starts at its left edge.
  placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
  placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
  move(placed.topLeft());
}

void TStatsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitIntoScreen();
}

// A row outside the list, such as -1 when nothing is current, leaves the replay and the panel as
// they are. The panel gets null for a game without a matching review.
void TStatsDialog::ShowGame(int Row) {
  if (Row < 0 || Row >= FModel->rowCount()) return;
  const TArchivedGame& game = FModel->Game(Row);
  Replay->Show(game);
  Review->ShowGame(game, FModel->Review(game));
}

void TStatsDialog::FillSummary() {
  const TSummary summary = Summarize(FGames);
  std::vector<std::pair<QString, TTally>> rows{
      {tr("Всего"), summary.Total},
      {tr("Начинал игрок"), summary.ByOpener[0]},
      {tr("Начинал компьютер"), summary.ByOpener[1]},
  };
  // The levels of the ladder weakest first, then numbers no level has.
  std::vector<std::pair<int, uint8_t>> levels;
  for (const auto& [level, tally] : summary.ByLevel) {
    const std::optional<TLevel> known = LevelFromNumber(level);
    // Numbers without a level are moved up by the ladder's length: with a ladder of four steps, 9
    // sorts as 13.
    levels.emplace_back(known ? LadderStep(*known) : int(Ladder().size()) + level, level);
  }
  std::sort(levels.begin(), levels.end());
  for (const auto& [step, level] : levels)
    rows.emplace_back(tr("Уровень: %1").arg(LevelText(level)), summary.ByLevel.at(level));
  const QStringList columns{tr("Партий"), tr("Побед"), tr("Ничьих"), tr("Поражений"), tr("Не доиграно")};
  SummaryTable->setColumnCount(int(columns.size()));
  SummaryTable->setHorizontalHeaderLabels(columns);
  SummaryTable->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    const TTally& t = rows[size_t(r)].second;
    SummaryTable->setVerticalHeaderItem(r, new QTableWidgetItem(rows[size_t(r)].first));
    const uint32_t values[] = {t.Games(), t.Won, t.Drawn, t.Lost, t.Left};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(QString::number(values[c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SummaryTable->setItem(r, c, item);
    }
  }
  // Done first, as the minimum width below adds up the final column widths. With both scroll bars
  // off, a narrower table would cut columns off with no bar to reach them.
  SummaryTable->resizeColumnsToContents();
  SummaryTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  SummaryTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SummaryTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  int width = SummaryTable->verticalHeader()->sizeHint().width() + 2 * SummaryTable->frameWidth();
  for (int c = 0; c < SummaryTable->columnCount(); ++c) width += SummaryTable->columnWidth(c);
  SummaryTable->setMinimumWidth(width);
}

QChartView* TStatsDialog::MakeChart(int Scale) {
  const std::vector<TScorePoint> points = MovingAverage(FGames, AverageWindow);
  auto* series = new QLineSeries;
  series->setName(tr("Очки игрока, среднее по %1 партиям").arg(AverageWindow));
  QList<QPointF> data;
  data.reserve(qsizetype(points.size()));
  for (const TScorePoint& p : points) data.append(QPointF(p.Game, p.Average));
  series->replace(data);

  auto* chart = new QChart;
  chart->addSeries(series);
  // The rule of the score in the title, where there is room for it: the
  // y axis's title stays one short word, whole at every size.
  chart->setTitle(tr("Среднее по %1 (победа 1, ничья ½), партий: %2").arg(AverageWindow).arg(points.size()));
  auto* x = new QValueAxis;
  x->setTitleText(tr("Партия"));
  x->setLabelFormat(QStringLiteral("%d"));
  // At least 2, so that with no point or one the axis still has a length: 1..2 instead of 1..1.
  const int last = std::max<int>(2, int(points.size()));
  x->setRange(1, last);
  // Ticks on whole game numbers only: a step of 1, 2, 5, 10, 20, ... that
  // gives at most six of them.
  x->setTickType(QValueAxis::TicksDynamic);
  // Ticks fall on multiples of the step, counted from 0 though the axis starts at 1: 100 points
  // give a step of 20 and ticks at 20, 40, 60, 80 and 100.
  x->setTickAnchor(0);
  x->setTickInterval(WholeTickStep(last - 1, 5));
  auto* y = new QValueAxis;
  y->setTitleText(tr("Очки"));
  y->setRange(0, 1);
  // Six ticks over 0..1 stand 0.2 apart, which one decimal shows exactly.
  y->setTickCount(6);
  y->setLabelFormat(QStringLiteral("%.1f"));
  // The chart must hold the series and both axes before attachAxis can join them; it also owns
  // them from then on.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  // The title says what the line is: the legend's room goes to the labels.
  chart->legend()->hide();
  // Small, but never gone: the labels of a small chart are what it says.
  QFont small = chart->titleFont();
  // A 10 point title becomes 8.5. A font set in pixels reports -1 here and so ends at 6.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
  for (QValueAxis* axis : {x, y}) {
    axis->setLabelsFont(small);
    axis->setTitleFont(small);
  }
  chart->setTitleFont(small);
  chart->setMargins(QMargins(2, 2, 2, 2));

  auto* view = new QChartView(chart, this);
  view->setAccessibleName(tr("График очков игрока"));
  view->setRenderHint(QPainter::Antialiasing);
  // A scale of 2 gives at least 380 by 240 pixels.
  view->setMinimumSize(160 + 110 * Scale, 120 + 60 * Scale);
  return view;
}
