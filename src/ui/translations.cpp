#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

// The catalogues are compiled into the program: installed or in a build,
// they are where the program is. Outside any namespace, as the resource's
// registration function is.
static void InitCatalogues() { Q_INIT_RESOURCE(zorvel_translations); }

namespace {

const QString OwnLanguage = QStringLiteral("ru");
const QString CatalogueFolder = QStringLiteral(":/i18n");

QString Installed = OwnLanguage;
QPointer<QTranslator> ProgramCatalogue;
QPointer<QTranslator> QtCatalogue;

// Replaces the translator kept in Slot by one loaded from File, or only
// removes the old one when File does not load.
bool Replace(QPointer<QTranslator>& Slot, QCoreApplication& App, const QString& File) {
  if (Slot) {
    QCoreApplication::removeTranslator(Slot);
    delete Slot;
  }
  auto* translator = new QTranslator(&App);
  if (!translator->load(File)) {
    delete translator;
    return false;
  }
  Slot = translator;
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

QStringList ProgramLanguages() {
  InitCatalogues();
  QStringList languages{OwnLanguage};
  for (const QString& file : QDir(CatalogueFolder).entryList({QStringLiteral("zorvel_*.qm")}, QDir::Files, QDir::Name)) {
    const QString language = file.mid(7, file.size() - 10);
    if (!languages.contains(language)) languages << language;
  }
  return languages;
}

QString LanguageForLocale(const QLocale& Locale) {
  const QStringList spoken = ProgramLanguages();
  for (const QString& name : Locale.uiLanguages()) {
    // "en-GB", "en_US", "ru": the language is the part before the country.
    const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (spoken.contains(language)) return language;
  }
  return OwnLanguage;
}

QString ChooseLanguage(const QString& Setting, const QLocale& System) {
  const QString setting = Setting.trimmed().toLower();
  if (!setting.isEmpty() && ProgramLanguages().contains(setting)) return setting;
  // The C locale names no language: the program's own holds.
  if (System.language() == QLocale::C) return OwnLanguage;
  return LanguageForLocale(System);
}

bool InstallTranslations(QCoreApplication& App, const QString& Language) {
  InitCatalogues();
  Installed = Language;
  InstallQtTranslations(App, Language);
  return Replace(ProgramCatalogue, App, CatalogueFolder + QStringLiteral("/zorvel_%1.qm").arg(Language));
}

QString ProgramLanguage() { return Installed; }

bool InstallQtTranslations(QCoreApplication& App, const QString& Language) {
  return Replace(QtCatalogue, App,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm").arg(Language));
}
