#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/mainwindow.h"
#include "ui/options.h"
#include "ui/quitsignals.h"
#include "ui/translations.h"
#include "version.h"

namespace {

// The locale's language decides, as for any program: LC_ALL, then
// LC_MESSAGES, then LANG.
bool RussianLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::strncmp(value, "ru", 2) == 0;
  }
  return false;
}

const char* const HelpRu =
    "Использование: zorvel [--help | --version]\n"
    "\n"
    "Зорвель — крестики-нолики на кубе 4×4×4 против обучающегося компьютера\n"
    "или вдвоём. Открывает окно игры; настройки (setup.dat), база знаний\n"
    "(knowbase.dat), архив партий (games.sqlite) и справочные тексты лежат\n"
    "в папке данных игрока ${XDG_DATA_HOME:-~/.local/share}/zorvel.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n"
    "\n"
    "Подробнее: man zorvel.\n";

const char* const HelpEn =
    "Usage: zorvel [--help | --version]\n"
    "\n"
    "Zorvel (Зорвель): noughts and crosses on a 4x4x4 cube against a computer\n"
    "that learns, or for two players. Opens the game window; the settings\n"
    "(setup.dat), the knowledge base (knowbase.dat), the game archive\n"
    "(games.sqlite) and the help texts live in the player's data folder\n"
    "${XDG_DATA_HOME:-~/.local/share}/zorvel.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "More: man zorvel.\n";

// --help and --version are answered before any window or display is touched,
// so they work in a terminal without a desktop. -1 when the game should start.
int AnswerCommandLine(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(RussianLocale() ? HelpRu : HelpEn, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("zorvel " ZORVEL_VERSION);
      return 0;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const int status = AnswerCommandLine(argc, argv); status >= 0) return status;
  QApplication app(argc, argv);
  // X11 takes the window's class from the application name: plain ASCII, so
  // that the desktop entry's StartupWMClass can name it and docks group the
  // window under its icon. Every window sets its own title.
  QApplication::setApplicationName(QStringLiteral("zorvel"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.zorvel.Zorvel"));
  // "Опции → Язык" over the system's locale, before the first window.
  InstallTranslations(app, ChooseLanguage(ReadTextOption(LanguageOption)));
  // The main window creates the colour dialog and the about box after its own start-up.
  TMainWindow window;
  CloseOnQuitRequests(&window, [&window] { window.CloseUnseen(); });
  window.ShowInPlace();
  return app.exec();
}
