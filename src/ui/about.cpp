/*
 * Builds the about dialog and picks the help text to open. The dialog is laid out by hand in fixed
 * pixel positions, with its captions placed inside one frame and the button below it, and it
 * centres itself each time it is shown. Help is chosen by a menu tag and the program's language,
 * falling back to the Russian file when the translated one does not exist.
 */
#include "ui/about.h"

#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ui/helpview.h"
#include "ui/translations.h"
#include "version.h"

// Q_INIT_RESOURCE declares a function and so cannot be used inside a namespace; this wrapper has
// to stay at global scope.
void InitResources() { Q_INIT_RESOURCE(zorvel); }

namespace {

// Added to the dialog, the frame and the button's position alike, so they move together: the frame
// ends at 8 + 313 = 321, the button starts at 332 and the dialog is 364 high.
constexpr int CreditsHeight = 80;

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  InitResources();
  setWindowTitle(tr("О программе"));
  // Taller than the frame of old by the lines that credit the dictionary.
  setFixedSize(299, 284 + CreditsHeight);
  // CustomizeWindowHint switches off the default decorations, leaving just the title and the close
  // button named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // A raised inner bevel inside a lowered outer one: the etched frame.
  Frame = new QFrame(this);
  Frame->setGeometry(8, 8, 281, 233 + CreditsHeight);
  Frame->setFrameShape(QFrame::Box);
  Frame->setFrameShadow(QFrame::Sunken);

  ProgramIcon = new QLabel(Frame);
  ProgramIcon->setGeometry(8, 8, 65, 57);
  // The pixmap is requested larger than its 65 by 57 label, and setScaledContents shrinks it to
  // fit.
  ProgramIcon->setPixmap(QIcon(QStringLiteral(":/zorvel.png")).pixmap(128, 128));
  ProgramIcon->setScaledContents(true);

  ProductName = Caption(Frame, tr("Зорвель"), 88, 16, 179, 16);
  QFont bold = ProductName->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  ProductName->setFont(bold);

  Version = Caption(Frame, tr("Версия %1").arg(QStringLiteral(ZORVEL_VERSION)), 136, 32, 55, 13);
  // The 55 pixels given above may be too narrow for a longer version or translation, so the label
  // grows to its text.
  Version->setMinimumWidth(Version->sizeHint().width());
  Version->adjustSize();

  Caption(Frame, tr("Крестики-нолики на кубе 4×4×4."), 8, 72, 265, 16);
  Caption(Frame, tr("Играйте с компьютером или вдвоём."), 8, 96, 265, 16);
  Caption(Frame, tr("Компьютер учится на выигранных"), 24, 128, 249, 16);
  Caption(Frame, tr("партиях и помнит их в knowbase.dat."), 24, 144, 249, 16);
  // The licence the package's copyright file and LICENSE state.
  Licence = Caption(Frame, tr("Свободная программа, лицензия MIT."), 8, 168, 265, 16);
  Caption(Frame, QStringLiteral("C++20, Qt 6"), 96, 192, 177, 16);
  Credits = Caption(Frame,
                    tr("«Мастер» играет по словарю стратегии O. Patashnik, «Qubic: 4x4x4 "
                                   "Tic-Tac-Toe», Mathematics Magazine 53:4, 1980; в нынешний вид словарь "
                                   "привёл K. Thompson в 1978 г."),
                    8, 216, 265, CreditsHeight);
  Credits->setWordWrap(true);
  Credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setGeometry(103, 252 + CreditsHeight, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  if (QScreen* screen = this->screen()) {
    // The frame geometry includes the title bar, so the whole window is centred in the area left
    // free by panels.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

QString HelpFileName(int Tag, const QString& Language) {
  // Tag 2 gives "readme2.txt" for "ru" and "readme2.en.txt" for "en"; tags 0 and 4 give an empty
  // name, which OpenHelp takes as nothing to show.
  if (Tag < 1 || Tag > 3) return {};
  if (Language == QLatin1String("ru")) return QStringLiteral("readme%1.txt").arg(Tag);
  return QStringLiteral("readme%1.%2.txt").arg(Tag).arg(Language);
}

THelpView* OpenHelp(int Tag, QWidget* Parent) {
  const QString name = HelpFileName(Tag);
  if (name.isEmpty()) return nullptr;
  // By its name in the working folder: a full path may pass PATH_MAX.
  const QString translated = HelpFileName(Tag, ProgramLanguage());
  // The Russian name is passed on without a check of its own, so a missing Russian file is left to
  // ShowHelpText.
  return ShowHelpText(QFileInfo::exists(translated) ? translated : name, Parent);
}
