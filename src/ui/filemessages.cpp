#include "ui/filemessages.h"

#include <QFileInfo>

#include "learning/fileerror.h"

namespace {

QString Text(const std::string& Error) { return QString::fromStdString(Error); }

bool Is(const std::string& Error, const TFileError& Known) { return Error == Known.what(); }

}  // namespace

QString FilePlace(const QString& Name) {
  return QStringLiteral("%1 (%2)").arg(Name, QFileInfo(Name).absolutePath());
}

bool LoadLeavesFileReplaceable(const std::string& Error) {
  return Is(Error, TFileError::NotFound()) || Is(Error, TFileError::ReadBeyondEnd());
}

QString KnowBaseLoadMessage(const QString& Name, const std::string& Error, std::size_t Loaded) {
  QString next;
  if (Is(Error, TFileError::NotFound()))
    next = QStringLiteral("Компьютер начинает без выученного; при выходе файл будет создан.");
  else if (Is(Error, TFileError::ReadBeyondEnd()))
    next = QStringLiteral("Загружено целых записей: %1; обрывок записи в конце файла не используется и при выходе "
                          "будет отброшен.")
               .arg(Loaded);
  else if (Loaded == 0)
    next = QStringLiteral("Компьютер играет без выученного; при выходе файл не будет перезаписан.");
  else
    next = QStringLiteral("Компьютер пользуется прочитанными записями (%1); при выходе файл не будет перезаписан, "
                          "чтобы не потерять остальные.")
               .arg(Loaded);
  return QStringLiteral("Не удалось прочитать %1: %2. %3").arg(FilePlace(Name), Text(Error), next);
}

QString KnowBaseUnsavableMessage(const QString& Name, const std::string& Error) {
  return QStringLiteral("Файл %1 нельзя будет сохранить: %2. Если не исправить это до выхода, то, чему компьютер "
                        "научится в этот раз, не сохранится.")
      .arg(FilePlace(Name), Text(Error));
}

QString KnowBaseSaveMessage(const QString& Name, const std::string& Error) {
  return QStringLiteral("Не удалось сохранить %1: %2. То, чему компьютер научился в этот раз, не сохранено.")
      .arg(FilePlace(Name), Text(Error));
}

QString KnowBaseDamageMessage(const QString& Name, std::size_t Damaged, std::size_t Total) {
  return QStringLiteral("В файле %1 повреждено записей: %2 из %3. Компьютер ими не пользуется.")
      .arg(FilePlace(Name))
      .arg(Damaged)
      .arg(Total);
}

QString SetupReadMessage(const QString& Name, const std::string& Error) {
  return QStringLiteral("Не удалось прочитать %1: %2. Действуют стандартные настройки.")
      .arg(FilePlace(Name), Text(Error));
}

QString SetupColoursMessage(const QString& Name, const QString& Clash) {
  return QStringLiteral("Цвета из %1 не годятся: %2 Действуют стандартные настройки.").arg(FilePlace(Name), Clash);
}

QString SetupWriteMessage(const QString& Name, const std::string& Error) {
  return QStringLiteral("Не удалось сохранить %1: %2. Настройки не сохранены, прежний файл не изменён.")
      .arg(FilePlace(Name), Text(Error));
}

QString DictionaryLoadMessage(const std::string& Error) {
  return QStringLiteral("%1. «Мастер» и «Подсказка» недоступны, компьютер играет на уровне «Обучаемый».")
      .arg(Text(Error));
}
