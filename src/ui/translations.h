// The program's language and the catalogues that speak it. The texts in the
// code are Russian, the program's own language; a catalogue zorvel_<lang>.qm
// (built from translations/zorvel_<lang>.ts and embedded under :/i18n) turns
// them into another. zorvel_ru.qm holds only Russian plural forms. Qt's own
// texts (standard buttons, context menus, file and message dialogs) come from
// the system's qtbase_<lang>.qm in the same language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages the program speaks, its own first: "ru", then every one
// with an embedded catalogue ("en").
QStringList ProgramLanguages();

// The language of a locale: the first of its user-interface languages that
// the program speaks; Russian when none fits (C and POSIX included).
QString LanguageForLocale(const QLocale& Locale);

// The language a start speaks: Setting (zorvel.ini [options] language=) when
// it names a language of the program, else the one of the System locale.
QString ChooseLanguage(const QString& Setting, const QLocale& System = QLocale::system());

// Installs the program's catalogue and Qt's own for Language, replacing the
// ones an earlier call installed, and remembers it as ProgramLanguage().
// False when the program's catalogue is missing (the texts then stay
// Russian); Qt's texts missing on the system only leave Qt's few in English.
bool InstallTranslations(QCoreApplication& App, const QString& Language);

// The language installed last; "ru" before any.
QString ProgramLanguage();

// Installs the system's qtbase_<Language>.qm from Qt's translations folder.
// False when the file is missing or unreadable: Qt's few texts then stay
// English and nothing else changes.
bool InstallQtTranslations(QCoreApplication& App, const QString& Language = QStringLiteral("ru"));
