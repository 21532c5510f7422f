/*
 * Connects a network session to the window's game and archive. Host or Join creates a side, which
 * owns the session, and Attach takes ownership of it. From then on the session's events arrive in
 * Events, which replays them on the board, while the player's own actions go through PlayCell,
 * TakeBack and NewGame to the session. FOnBoard tells whether the window's game is the network
 * one. Stop is the common way out: it gives up the side and emits Finished, after which the object
 * deletes itself.
 */
#include "ui/netgame.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

#include "transport/discovery.h"
#include "ui/mainwindow.h"
#include "ui/statusline.h"

using net::TSessionEvent;
using TKind = net::TSessionEvent::TKind;

namespace {

constexpr int ShownNameLength = 24;

// The text can contain the other player's name, so it is shown as plain text and no markup in it
// takes effect.
bool AskBox(QWidget* Parent, const QString& Text) {
  QMessageBox box(QMessageBox::Question, TNetGame::tr("Зорвель"), Text, QMessageBox::Yes | QMessageBox::No, Parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

// The name comes from the other side, so unprintable characters are dropped, line breaks included
// ("a\nb" becomes "ab"), and runs of spaces shrink to one. A name of 30 characters is cut to 23
// and an ellipsis, 24 in all; one with nothing left becomes "соперник".
QString ShownPeerName(const std::string& Name) {
  QString shown;
  for (const QChar c : QString::fromUtf8(Name.data(), qsizetype(Name.size())))
    if (c.isPrint()) shown += c;
  shown = shown.simplified();
  if (shown.size() > ShownNameLength) shown = shown.left(ShownNameLength - 1) + QChar(u'…');
  return shown.isEmpty() ? TNetGame::tr("соперник") : shown;
}

QString SystemUserName() {
  QString name = QString::fromLocal8Bit(qgetenv("USER")).trimmed();
  if (name.isEmpty()) name = QDir::home().dirName();
  return name.isEmpty() ? TNetGame::tr("Игрок") : name;
}

TNetGame::TNetGame(TMainWindow& Window) : QObject(&Window), W(Window) {
  // A replaceable function, so the question can be answered without opening a box.
  Ask = [this](const QString& Text) { return AskBox(&W, Text); };
  // The window's one network game while it lasts.
  W.Net = this;
  connect(this, &TNetGame::Finished, this, [this] {
    // Net is cleared only if it still names this game. Deletion is deferred because Finished is
    // emitted from inside this object's own methods.
    if (W.Net == this) W.Net = nullptr;
    deleteLater();
  });
}

// Deleted with the window too, when the window is no longer there to tell.
TNetGame::~TNetGame() = default;

void TNetGame::Attach(std::unique_ptr<net::TNetSide> Side) {
  FSide = std::move(Side);
  // Queued, so that Events runs from the event loop and not inside the side's own code. A call may
  // thus arrive after Stop has given up the side, which is why Events checks FSide first.
  connect(FSide.get(), &net::TNetSide::EventsReady, this, &TNetGame::Events, Qt::QueuedConnection);
}

bool TNetGame::Host(const QString& Name, const QHostAddress& Address, quint16 Port, TNetOpener Opener,
                    QString* Error) {
  FName = Name.toStdString();
  FOpener = Opener;
  auto host = std::make_unique<net::TNetHost>(net::NewGameCode(), FName, Timings);
  if (!host->Listen(Address, Port, Error)) return false;
  // FHost, like FGuest in Join, is a plain pointer to the object FSide owns; Stop must null both
  // when it lets the side go. After a failed Listen neither is set.
  FHost = host.get();
  Attach(std::move(host));
  return true;
}

void TNetGame::Announce(const QHostAddress& Target, quint16 DiscoveryPort) {
  if (!FHost) return;
  net::TAnnouncement announcement;
  announcement.Port = FHost->Port();
  announcement.Name = FName;
  FAnnouncer = std::make_unique<net::TAnnouncer>(Target, DiscoveryPort, announcement);
}

void TNetGame::Join(const QString& Name, const QHostAddress& Address, quint16 Port, const QString& Code) {
  FName = Name.toStdString();
  // The code is trimmed and put in capitals, so " ab12 " is sent as "AB12".
  auto guest = std::make_unique<net::TNetGuest>(Code.trimmed().toUpper().toStdString(), FName, Timings);
  FGuest = guest.get();
  connect(FGuest, &net::TNetGuest::Unreachable, this, [this](const QString& Reason) {
    Stop(TNetGame::tr("Не удалось подключиться к игре: %1").arg(Reason));
  });
  Attach(std::move(guest));
  FGuest->Join(Address, Port);
}

QString TNetGame::Code() const { return FSide ? QString::fromStdString(FSide->Session().Code()) : QString(); }
quint16 TNetGame::Port() const { return FHost ? FHost->Port() : 0; }
QString TNetGame::PeerName() const { return FSide ? ShownPeerName(FSide->Session().PeerName()) : QString(); }

bool TNetGame::InGame() const {
  if (!FSide || !FOnBoard) return false;
  const auto state = FSide->Session().State();
  // A lost connection still counts as in the game, because the session may resume it.
  return state == net::TSession::TState::Playing || state == net::TSession::TState::Lost;
}

void TNetGame::Say(const QString& Text) {
  W.Notify(Text);
}

// An empty Text ends the game silently, as Leave needs. Finished comes last, when the pointers are
// already cleared. Its handler only schedules the deletion, so a caller may still use its members
// afterwards, but must check FSide.
void TNetGame::Stop(const QString& Text) {
  FAnnouncer.reset();
  if (FHost) FHost->StopListening();
  if (!Text.isEmpty()) {
    Say(Text);
    W.ShowError(Text);
  }
  // The socket may still be sending: the side goes once this event is over.
  if (FSide) FSide.release()->deleteLater();
  FHost = nullptr;
  FGuest = nullptr;
  FOnBoard = false;
  emit Finished();
}

void TNetGame::Leave() {
  if (!FSide) return;
  // The unfinished game is archived and the goodbye sent before Stop, which gives up the side. The
  // labels come last, when Net is already null. A second call finds no side and does nothing.
  if (FOnBoard) W.GameLog->Left(W.Game);
  FSide->Session().Bye();
  FSide->Flush();
  FSide->Drain();
  Stop(QString());
  W.SyncLabels();
}

void TNetGame::StartNext() {
  if (!FHost) return;
  // The guest's mark: 1 when the guest opens.
  bool guestOpens = FOpener == TNetOpener::Friend;
  // The count is of games already started: at 0 the host opens, at 1 the guest, at 2 the host
  // again. It grows only when the session accepts the start, so a refused one does not use up a
  // turn.
  if (FOpener == TNetOpener::Alternately) guestOpens = FGamesStarted % 2 == 1;
  if (FHost->Session().StartGame(guestOpens ? 1 : 2)) ++FGamesStarted;
  FHost->Flush();
}

// Brings the board to the session's list of moves. With 5, 9, 12 played and 5, 9, 20 wanted, it
// takes back 12 and plays 20; with equal lists it does nothing.
void TNetGame::FollowMoves(const std::vector<uint8_t>& Moves) {
  std::vector<uint8_t> played = W.Game.MovesPlayed();
  // Back to the longest common start, then forward along the list.
  while (played.size() > Moves.size() || !std::equal(played.begin(), played.end(), Moves.begin())) {
    if (!W.Game.Undo()) break;
    // The copy is shortened in step with the board, which relies on Undo taking back exactly one
    // move.
    played.pop_back();
  }
  for (size_t i = played.size(); i < Moves.size(); ++i) W.Game.Play(Moves[i]);
}

void TNetGame::Events() {
  if (!FSide) return;
  net::TSession& session = FSide->Session();
  const QString peer = PeerName();
  for (TSessionEvent& event : session.TakeEvents()) {
    switch (event.Kind) {
      case TKind::Joined:
        W.GameLog->SetOpponent(ShownPeerName(session.PeerName()).toStdString());
        FAnnouncer.reset();  // one opponent at a time: the game is no longer open
        Say(TNetGame::tr("Соперник: %1").arg(peer));
        // The host starts the first game as soon as someone joins; a guest waits for the Started
        // event.
        if (FHost) StartNext();
        break;
      case TKind::Started:
        // A resumed game that is still on the board is kept and only brought up to date. Otherwise
        // a new one is set up, and the moves already in the list are replayed on it.
        if (event.Resumed && FOnBoard) {
          FollowMoves(event.Moves);
          Say(TNetGame::tr("Связь восстановлена, партия продолжается"));
        } else {
          // Has to come before NewRemoteGame, while the window's game is still the old one.
          if (!W.Game.MoveInProgress()) W.GameLog->Left(W.Game);
          W.FNotice.clear();
          // The marks are 1 and 2, so 3 minus one of them gives the other: 3 - 1 = 2 and 3 - 2 =
          // 1.
          W.Game.NewRemoteGame(FPeer, uint8_t(3 - event.Mark));
          W.GameLog->SetOpponent(ShownPeerName(session.PeerName()).toStdString());
          W.GameLog->Started();
          FOnBoard = true;
          FollowMoves(event.Moves);
        }
        break;
      case TKind::PeerMoved:
        // Played on the board alone, since the event comes from the session, which has the move
        // already.
        if (FOnBoard) W.Game.Play(event.Cell);
        break;
      case TKind::UndoAsked: {
        const bool yes = Ask(TNetGame::tr("%1 просит взять ход назад. Согласиться?").arg(peer));
        // The question runs its own event loop, during which the side can go away. It is therefore
        // looked up again here and not reached through the earlier reference.
        if (FSide) FSide->Session().AnswerUndo(yes);
        break;
      }
      case TKind::Undone:
        if (FOnBoard) FollowMoves(event.Moves);
        W.FNotice.clear();
        break;
      case TKind::UndoDeclined:
        Say(TNetGame::tr("%1 не согласен взять ход назад").arg(peer));
        break;
      case TKind::Ended:
        if (event.End == net::TEndKind::Resign && FOnBoard) {
          const bool iResigned = event.Mark == session.MyMark();
          // Here Mark is the side that resigned, so the other one is archived as the winner. The
          // board cannot see a resignation, so the archive is told directly.
          W.GameLog->Ended(W.Game, uint8_t(3 - event.Mark));
          Say(iResigned ? TNetGame::tr("Вы сдались") : TNetGame::tr("%1 сдаётся: вы выиграли").arg(peer));
        } else if (FOnBoard) {
          FollowMoves(event.Moves);  // a win or a draw: the board has ended it and the archive has it
        }
        break;
      case TKind::Chat: break;
      case TKind::Refused:
        // The other side refused a line of ours: the game goes on as the host holds it.
        break;
      case TKind::Lost:
        Say(TNetGame::tr("Связь с соперником потеряна: ждём её восстановления (до двух минут)"));
        W.ShowError(TNetGame::tr("Связь с соперником %1 потеряна. Партия продолжится, если связь восстановится "
                                   "в течение двух минут.").arg(peer));
        break;
      case TKind::Abandoned:
        // FOnBoard stays set through a lost connection and is cleared only here, after the game
        // has been archived.
        if (FOnBoard) W.GameLog->Left(W.Game);  // unfinished
        FOnBoard = false;
        Stop(TNetGame::tr("Связь с соперником не восстановлена: партия записана в архив как неоконченная."));
        break;
      case TKind::Closed: {
        // A game on the board that has not ended (nor been resigned) is archived unfinished.
        const bool playing = FOnBoard && W.GameLog->Left(W.Game);
        FOnBoard = false;
        if (!event.Text.empty()) {
          // "reason text": the text after the reason's word is the host's words for it,
          // in Russian on the wire; the known ones are said in the window's language.
          const size_t space = event.Text.find(' ');
          const std::string words = space == std::string::npos ? event.Text : event.Text.substr(space + 1);
          // With no known translation, translate returns the words unchanged. What the other side
          // sent is cut to 100 characters.
          Stop(TNetGame::tr("Соединение отклонено: %1").arg(QCoreApplication::translate("Refusals", words.c_str()).left(100)));
        } else {
          Stop(playing ? TNetGame::tr("Соперник вышел из игры: партия записана как неоконченная.")
                       : TNetGame::tr("Соперник вышел из игры."));
        }
        break;
      }
    }
    // Stop may have given up the side during this event, and the remaining events would then
    // belong to a finished game.
    if (!FSide) break;
  }
  if (FSide) FSide->Flush();
  W.SyncLabels();
}

// Returns false only when no network game is on the board. True means the cell was dealt with
// here, even if it was refused or ignored.
bool TNetGame::PlayCell(uint8_t Cell) {
  if (!FOnBoard) return false;
  if (!FSide) return true;
  net::TSession& session = FSide->Session();
  if (W.Game.MoveInProgress()) return true;
  if (session.State() != net::TSession::TState::Playing) {
    Say(session.State() == net::TSession::TState::Lost ? TNetGame::tr("Нет связи с соперником: ход подождёт")
                                                        : TNetGame::tr("Партия окончена"));
    return true;
  }
  if (!session.MyTurn()) {
    Say(TNetGame::tr("Сейчас ход соперника"));
    return true;
  }
  // The session decides first and the board follows only if it accepts, so a refused cell leaves
  // both unchanged.
  if (session.Play(Cell)) {
    W.Game.Play(Cell);
    FSide->Flush();
  }
  return true;
}

// Only sends the request. The board goes back later, when the Undone event brings the shortened
// list of moves.
bool TNetGame::TakeBack() {
  if (!FOnBoard) return false;
  if (FSide && FSide->Session().AskUndo()) {
    FSide->Flush();
    Say(TNetGame::tr("Просьба взять ход назад отправлена: %1 решает").arg(PeerName()));
  }
  return true;
}

bool TNetGame::NewGame() {
  if (!FSide || !FOnBoard) return false;
  net::TSession& session = FSide->Session();
  // A new game during a running one means resigning it, after a question. Declining still returns
  // true, which reports the command as handled.
  if (session.State() == net::TSession::TState::Playing && !W.Game.Board().Over()) {
    if (!Ask(TNetGame::tr("Партия идёт. Сдаться и закончить её?"))) return true;
    session.Resign();
    FSide->Flush();
    return true;
  }
  if (FHost && session.State() == net::TSession::TState::Waiting) {
    StartNext();
    return true;
  }
  // Only the host can start a game, so a guest is told whom to wait for.
  if (FGuest) Say(TNetGame::tr("Новую партию начинает %1").arg(PeerName()));
  return true;
}

QString TNetGame::TurnText() const {
  if (!FSide || !FOnBoard) return {};
  const net::TSession& session = FSide->Session();
  const TPosition& position = W.Game.Position();
  if (position.GameOver || session.State() == net::TSession::TState::Waiting) return {};
  const uint8_t mover = position.SideToMove();
  const QString colour = ColourPluralName(mover == 1 ? W.Board.FirstColor : W.Board.SecondColor);
  // A colour without a name gives no suffix; otherwise its name follows in brackets, after "Ваш
  // ход" or the other player's name.
  const QString suffix = colour.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(colour);
  if (mover == session.MyMark()) return TNetGame::tr("Ваш ход") + suffix;
  return TNetGame::tr("Ход: %1").arg(PeerName()) + suffix;
}
