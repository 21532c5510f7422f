/*
 * Builds a dialog with two tabs, one for opening a network game and one for joining it, and closes
 * it once a game is running. HostGame and JoinGame each create a TNetGame, which enters itself in
 * the window's Net field; the dialog and the game share that field, and neither method acts while
 * it is set. Meanwhile a finder fills the list of announced games and a timer watches Net.
 * Accepting and rejecting both end in done, which drops a game that has not reached the board and
 * leaves a running one alone.
 */
#include "ui/netdialog.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "net/protocol.h"
#include "transport/discovery.h"
#include "ui/mainwindow.h"
#include "ui/netgame.h"
#include "ui/options.h"

namespace {

const char* const Group = "network";

// The label has no parent here; the form layout it is added to gives it one. An ampersand in Text
// makes a shortcut key, and the buddy link is what sends the focus to Control when it is pressed.
QLabel* Buddy(const QString& Text, QWidget* Control) {
  auto* label = new QLabel(Text);
  label->setBuddy(Control);
  return label;
}

// Plain text keeps markup from being rendered, so "<b>" in an error text shows as typed. The text
// can be selected, which lets the player copy the address and the code for a friend.
QLabel* Plain(QWidget* Parent) {
  auto* label = new QLabel(Parent);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

}  // namespace

QString MachineAddresses() {
  QStringList outside, loopback;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() != QAbstractSocket::IPv4Protocol && address.protocol() != QAbstractSocket::IPv6Protocol)
      continue;
    // A link-local address holds only on one network link and, in IPv6, needs the local interface
    // named with it, so it is left out of the list.
    if (address.isLinkLocal()) continue;
    (address.isLoopback() ? loopback : outside) << address.toString();
  }
  // Both groups keep the system's order. With no network up, the loopback addresses are all that
  // is shown.
  return (outside + loopback).join(QLatin1Char('\n'));
}

TNetDialog::TNetDialog(TMainWindow& Window) : QDialog(&Window), W(Window) {
  setObjectName(QStringLiteral("NetDialog"));
  setWindowTitle(TNetDialog::tr("Сетевая игра"));
  auto* layout = new QVBoxLayout(this);

  auto* nameRow = new QFormLayout;
  NameEdit = new QLineEdit(this);
  // The edit counts characters but the constant counts bytes. A Cyrillic letter takes two bytes in
  // UTF-8, so half the number still fits a wholly Cyrillic name.
  NameEdit->setMaxLength(int(net::MaxNameBytes / 2));
  const QString kept = ReadGroupOption(Group, "name").toString().trimmed();
  // A kept name that is blank after trimming counts as none, and the system's user name is offered
  // instead.
  NameEdit->setText(kept.isEmpty() ? SystemUserName().left(NameEdit->maxLength()) : kept.left(NameEdit->maxLength()));
  nameRow->addRow(Buddy(TNetDialog::tr("Ваше &имя:"), NameEdit), NameEdit);
  layout->addLayout(nameRow);

  Pages = new QTabWidget(this);
  layout->addWidget(Pages);

  // Host.
  auto* host = new QWidget;
  auto* hostForm = new QFormLayout(host);
  OpenerBox = new QComboBox(host);
  // The order of the items must match the values of TNetOpener, because HostGame casts the current
  // index straight to it.
  OpenerBox->addItems({TNetDialog::tr("я"), TNetDialog::tr("друг"), TNetDialog::tr("по очереди")});
  hostForm->addRow(Buddy(TNetDialog::tr("&Начинает:"), OpenerBox), OpenerBox);
  // The open list of choices is said by its label.
  OpenerBox->view()->setAccessibleName(tr("Начинает"));
  HostPortBox = new QSpinBox(host);
  HostPortBox->setRange(1024, 65535);
  bool portOk = false;
  const int port = ReadGroupOption(Group, "port").toInt(&portOk);
  // A missing, unreadable or out-of-range value falls back to the default: a kept 80 is a number
  // but lies below 1024, so it is not used.
  HostPortBox->setValue(portOk && port >= 1024 && port <= 65535 ? port : net::DefaultPort);
  hostForm->addRow(Buddy(TNetDialog::tr("&Порт:"), HostPortBox), HostPortBox);
  AnnounceBox = new QCheckBox(TNetDialog::tr("Объявлять в &локальной сети"), host);
  // Only the stored word "false" clears the box. On a first start the option is absent and reads
  // as an empty string, so announcing is on.
  AnnounceBox->setChecked(ReadGroupOption(Group, "announce").toString() != QLatin1String("false"));
  hostForm->addRow(AnnounceBox);
  HostButton = new QPushButton(TNetDialog::tr("&Открыть игру"), host);
  hostForm->addRow(HostButton);
  AddressesLabel = Plain(host);
  AddressesLabel->setText(MachineAddresses());
  hostForm->addRow(Buddy(TNetDialog::tr("&Адреса этого компьютера:"), AddressesLabel), AddressesLabel);
  CodeLabel = Plain(host);
  QFont big = CodeLabel->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  CodeLabel->setFont(big);
  CodeLabel->setText(QStringLiteral("—"));
  hostForm->addRow(Buddy(TNetDialog::tr("&Код игры:"), CodeLabel), CodeLabel);
  HostState = Plain(host);
  HostState->setWordWrap(true);
  HostState->setText(TNetDialog::tr("Откройте игру и передайте другу адрес, порт и код."));
  hostForm->addRow(HostState);
  Pages->addTab(host, TNetDialog::tr("&Создать игру"));

  // Join.
  auto* join = new QWidget;
  auto* joinForm = new QFormLayout(join);
  FoundList = new QListWidget(join);
  FoundList->setMinimumHeight(80);
  joinForm->addRow(Buddy(TNetDialog::tr("Игры в &локальной сети:"), FoundList), FoundList);
  // A list takes no name from its label.
  FoundList->setAccessibleName(tr("Игры в локальной сети"));
  AddressEdit = new QLineEdit(join);
  AddressEdit->setMaxLength(64);
  joinForm->addRow(Buddy(TNetDialog::tr("&Адрес:"), AddressEdit), AddressEdit);
  JoinPortBox = new QSpinBox(join);
  // Wider than the host's range: ports below 1024 often need special rights to listen on, but not
  // to connect to.
  JoinPortBox->setRange(1, 65535);
  JoinPortBox->setValue(net::DefaultPort);
  joinForm->addRow(Buddy(TNetDialog::tr("&Порт:"), JoinPortBox), JoinPortBox);
  CodeEdit = new QLineEdit(join);
  CodeEdit->setMaxLength(16);
  joinForm->addRow(Buddy(TNetDialog::tr("&Код игры:"), CodeEdit), CodeEdit);
  JoinButton = new QPushButton(TNetDialog::tr("П&рисоединиться"), join);
  joinForm->addRow(JoinButton);
  JoinState = Plain(join);
  JoinState->setWordWrap(true);
  joinForm->addRow(JoinState);
  Pages->addTab(join, TNetDialog::tr("При&соединиться"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(TNetDialog::tr("Закрыть"));
  layout->addWidget(buttons);
  // The Close button has the reject role, so it goes through reject to done, just as the Escape
  // key does.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(HostButton, &QPushButton::clicked, this, &TNetDialog::HostGame);
  connect(JoinButton, &QPushButton::clicked, this, &TNetDialog::JoinGame);
  connect(FoundList, &QListWidget::currentRowChanged, this, [this](int Row) {
    // The row is -1 when nothing is selected, and there is no finder when listening failed or the
    // dialog has closed. Otherwise rows and Games() share one index, which holds because ShowFound
    // adds the items in that order.
    if (!FFinder || Row < 0 || size_t(Row) >= FFinder->Games().size()) return;
    const net::TFoundGame& game = FFinder->Games()[size_t(Row)];
    AddressEdit->setText(game.Address.toString());
    JoinPortBox->setValue(game.Announcement.Port);
  });

  // Games announced on the local network, heard while the dialog is open.
  FFinder = std::make_unique<net::TFinder>();
  QString error;
  if (FFinder->Listen(QHostAddress::AnyIPv4, net::DiscoveryPort, &error)) {
    connect(FFinder.get(), &net::TFinder::Changed, this, &TNetDialog::ShowFound);
  } else {
    // Without a finder the list holds one disabled line with the reason; joining by a typed
    // address still works.
    FFinder.reset();
    FoundList->addItem(TNetDialog::tr("Поиск игр недоступен: %1").arg(error));
    FoundList->setEnabled(false);
  }
  Watch();
}

TNetDialog::~TNetDialog() = default;

void TNetDialog::ShowFound() {
  const int row = FoundList->currentRow();
  // Refilling the list changes the current row. With signals on, that would run the row handler
  // and overwrite an address or port the player has typed since.
  FoundList->blockSignals(true);
  FoundList->clear();
  for (const net::TFoundGame& game : FFinder->Games())
    FoundList->addItem(QStringLiteral("%1 — %2:%3")
                           .arg(ShownPeerName(game.Announcement.Name), game.Address.toString())
                           .arg(game.Announcement.Port));
  // The selection is restored by row number, and only if the new list is long enough: row 2 is
  // dropped when two games remain.
  if (row >= 0 && row < FoundList->count()) FoundList->setCurrentRow(row);
  FoundList->blockSignals(false);
}

// Called before the connection is tried, so the entries are kept even if opening or joining then
// fails.
void TNetDialog::Remember() {
  WriteGroupOption(Group, "name", NameEdit->text().trimmed());
  WriteGroupOption(Group, "port", HostPortBox->value());
  WriteGroupOption(Group, "announce", AnnounceBox->isChecked());
}

void TNetDialog::HostGame() {
  if (W.Net) return;
  Remember();
  auto* game = new TNetGame(W);
  QString error;
  if (!game->Host(NameEdit->text().trimmed(), QHostAddress::Any, quint16(HostPortBox->value()),
                  TNetOpener(OpenerBox->currentIndex()), &error)) {
    // A failed Host does not emit Finished, the signal that normally clears Net, and the
    // destructor does not clear it either. Without this line Net would point to the deleted game.
    W.Net = nullptr;
    delete game;
    HostState->setText(TNetDialog::tr("Порт %1 не открыт: %2").arg(HostPortBox->value()).arg(error));
    return;
  }
  // Must follow a successful Host, since Announce does nothing until there is a listening host
  // whose port it can send.
  if (AnnounceBox->isChecked()) game->Announce(QHostAddress::Broadcast, net::DiscoveryPort);
  CodeLabel->setText(game->Code());
  HostState->setText(TNetDialog::tr("Игра открыта на порту %1. Ждём соперника…").arg(game->Port()));
  HostButton->setEnabled(false);
  // Tab 1 is the joining page. The window holds one network game at a time, so joining is closed
  // off while this one waits.
  Pages->setTabEnabled(1, false);
}

void TNetDialog::JoinGame() {
  if (W.Net) return;
  QHostAddress address;
  // setAddress parses numeric IPv4 and IPv6 only and looks up no names, so a host name ends here
  // with the message.
  if (!address.setAddress(AddressEdit->text().trimmed())) {
    JoinState->setText(TNetDialog::tr("Адрес не понят: введите его цифрами, например 192.168.1.5"));
    return;
  }
  if (CodeEdit->text().trimmed().isEmpty()) {
    JoinState->setText(TNetDialog::tr("Введите код игры, который сообщил друг"));
    return;
  }
  Remember();
  auto* game = new TNetGame(W);
  // The game's own Finished handler was connected first, in its constructor, and Qt calls slots in
  // connection order. Net is therefore already null when the button comes back, and a second try
  // passes the check at the top.
  connect(game, &TNetGame::Finished, this, [this] {
    JoinState->setText(TNetDialog::tr("Подключение не удалось"));
    JoinButton->setEnabled(true);
  });
  game->Join(NameEdit->text().trimmed(), address, quint16(JoinPortBox->value()), CodeEdit->text());
  JoinState->setText(TNetDialog::tr("Подключаемся…"));
  JoinButton->setEnabled(false);
}

// Polls every 100 ms instead of waiting for a signal, so one check serves hosting and joining
// alike. The timer is the dialog's child and is destroyed with it.
void TNetDialog::Watch() {
  // The dialog has done its part once a network game is on the board.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] {
    if (W.Net && W.Net->OnBoard()) accept();
  });
  timer->start(100);
}

void TNetDialog::done(int Result) {
  // A hosted game nobody joined closes with the dialog: nothing listens then.
  if (W.Net && !W.Net->OnBoard()) W.Net->Leave();
  // Ends the search at closing time and not only at destruction; the row handler checks for the
  // missing finder.
  FFinder.reset();
  QDialog::done(Result);
}

void ShowNetworkDialog(TMainWindow& Window) {
  // A running game gets only the question. After leaving it, the player has to choose the menu
  // item again to reach the dialog.
  if (Window.Net) {
    QMessageBox box(QMessageBox::Question, TNetDialog::tr("Зорвель"),
                    TNetDialog::tr("Идёт сетевая игра. Выйти из неё?"), QMessageBox::Yes | QMessageBox::No, &Window);
    box.setObjectName(QStringLiteral("LeaveNetworkBox"));
    if (box.exec() == QMessageBox::Yes) Window.Net->Leave();
    return;
  }
  TNetDialog dialog(Window);
  dialog.exec();
}
