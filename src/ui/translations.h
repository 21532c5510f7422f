// Qt's own texts (standard buttons, context menus, file and message dialogs)
// in Russian, like the rest of the program.
#pragma once

class QCoreApplication;

// Installs the system's qtbase_ru.qm from Qt's translations folder, whatever
// the desktop's language. False when the file is missing or unreadable: Qt's
// few texts then stay English and nothing else changes.
bool InstallQtTranslations(QCoreApplication& App);
