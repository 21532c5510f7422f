/*
 * Puts faults of files and settings into Russian sentences that name the file, the cause and what
 * the program does next. Causes come from two sides: PlainFileProblem looks at the file itself
 * through stat and errno, while FaultInRussian starts from the English text an exception carried.
 * The message functions in the second half wrap such a cause with FilePlace and a closing
 * sentence. No state is kept between calls, so the file is looked at anew each time and the words
 * describe it as it is when the message is made, which may differ from the moment of the failure.
 */
#include "ui/filemessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/archive.h"
#include "engine/master.h"
#include "learning/fileerror.h"
#include "learning/safefile.h"
#include "ui/coretext.h"

namespace {

// The texts of this file, translated in context FileMessages.
struct TFileWords {
  // Gives the free functions below a static tr() without a QObject. The context name is part of
  // the lookup, and helpview.cpp uses the same name to recognise one of these texts.
  Q_DECLARE_TR_FUNCTIONS(FileMessages)
};

// Faults arrive as the text of what(), their type already lost, so they are told apart by
// comparing the whole text. A text with anything added to it matches none of the known faults.
bool Is(const std::string& Error, const TFileError& Known) { return Error == Known.what(); }

// The kind of a thing that is not a plain file, or empty for a plain file.
QString KindProblem(const struct stat& Info) {
  // Info has to come from stat and not lstat: then a link is judged by what it leads to, and a
  // link to a plain file passes as plain.
  if (S_ISREG(Info.st_mode)) return {};
  if (S_ISDIR(Info.st_mode)) return TFileWords::tr("это папка, а не файл");
  if (S_ISFIFO(Info.st_mode)) return TFileWords::tr("это канал (FIFO), а не обычный файл");
  if (S_ISCHR(Info.st_mode) || S_ISBLK(Info.st_mode)) return TFileWords::tr("это устройство, а не обычный файл");
  if (S_ISSOCK(Info.st_mode)) return TFileWords::tr("это сокет, а не обычный файл");
  return TFileWords::tr("это не обычный файл");
}

// A name that is a link to nothing: what the link names, else empty.
QString DanglingTarget(const QByteArray& Name) {
  struct stat link, target;
  // lstat looks at the link itself and stat follows it, so a name counts as dangling only when the
  // first succeeds, shows a link, and the second fails. These calls may overwrite errno, so a
  // caller that still needs it must save it first.
  if (::lstat(Name.constData(), &link) != 0 || !S_ISLNK(link.st_mode) || ::stat(Name.constData(), &target) == 0)
    return {};
  // readlink writes no closing zero and returns the length, which is why the buffer is cut to that
  // length below. A target longer than 4096 bytes would be cut short.
  QByteArray buffer(4096, '\0');
  const ssize_t length = ::readlink(Name.constData(), buffer.data(), std::size_t(buffer.size()));
  // Callers take an empty result as "not a dangling link", so a link whose target cannot be read
  // still has to return something, here a question mark.
  return length > 0 ? QFile::decodeName(buffer.left(length)) : QStringLiteral("?");
}

// Takes an errno value, either fresh from stat or parsed back out of an "I/O error N" text by
// FaultInRussian. A code without words of its own keeps its number, so 121 gives "ошибка
// ввода-вывода 121".
QString IoFault(int Code) {
  switch (Code) {
    case EISDIR: return TFileWords::tr("это папка, а не файл");
    case ENAMETOOLONG: return TFileWords::tr("слишком длинное имя или путь");
    case ENOTDIR: return TFileWords::tr("часть пути — не папка");
    case ELOOP: return TFileWords::tr("ссылки по пути ведут по кругу");
    case EIO: return TFileWords::tr("ошибка чтения или записи на диске");
    case EMFILE:
    case ENFILE: return TFileWords::tr("открыто слишком много файлов");
    case ENOMEM: return TFileWords::tr("не хватает памяти");
    case ETXTBSY:
    case EBUSY: return TFileWords::tr("файл занят");
    default: return TFileWords::tr("ошибка ввода-вывода %1").arg(Code);
  }
}

}  // namespace

QString FilePlace(const QString& Name) { return FileAndFolder(Name); }

// The checks run from existence through kind and access to size, and the first that fails gives
// the reason.
QString PlainFileProblem(const QString& Name, long long MaxSize) {
  const QByteArray name = QFile::encodeName(Name);
  struct stat info;
  if (::stat(name.constData(), &info) != 0) {
    // Saved at once, because DanglingTarget makes system calls of its own that may change errno.
    const int code = errno;
    // stat reports a link to nothing with the same ENOENT as a missing name, so the link is looked
    // for before the code is put into words.
    const QString target = DanglingTarget(name);
    if (!target.isEmpty()) return TFileWords::tr("ссылка ведёт на несуществующий файл %1").arg(target);
    if (code == ENOENT) return TFileWords::tr("файл не найден");
    if (code == EACCES) return TFileWords::tr("нет доступа");
    return IoFault(code);
  }
  // The kind is judged before access and size: a pipe that may not be read is still called a pipe,
  // and st_size is compared only for a plain file.
  if (const QString kind = KindProblem(info); !kind.isEmpty()) return kind;
  if (::access(name.constData(), R_OK) != 0) return TFileWords::tr("нет доступа");
  // A file of exactly MaxSize bytes passes. With a limit of 1048576, one of 1048577 bytes is the
  // first to be refused.
  if (info.st_size > MaxSize)
    return TFileWords::tr("файл слишком велик (%1 байт, допустимо до %2)").arg(info.st_size).arg(MaxSize);
  return {};
}

QByteArray ReadPlainFile(const QString& FileName, long long MaxSize, QString& Error) {
  // This first look gives the more telling words, and it also empties Error when nothing is wrong,
  // so text left there by the caller does not survive a good read.
  Error = PlainFileProblem(FileName, MaxSize);
  if (!Error.isEmpty()) return {};
  // The look above and the open below are apart in time: the open checks again
  // and never blocks, and the read stops at the size the file had.
  struct stat info;
  int fd = -1;
  try {
    fd = OpenPlainFile(QFile::encodeName(FileName).toStdString(), info);
  } catch (const std::exception& error) {
    Error = FaultInRussian(FileName, error.what());
    return {};
  }
  // The file may have grown since the first look, so the limit is applied again to the size found
  // at the open. With MaxSize 1048576 and a file now 1200000 bytes long, the buffer gets 1048576.
  QByteArray bytes(qsizetype(std::min<long long>(info.st_size, MaxSize)), '\0');
  qsizetype done = 0;
  while (done < bytes.size()) {
    // One read may bring less than was asked for, so the loop goes on from done: of 10 bytes the
    // first call may give 6 and the next the other 4. A call interrupted by a signal is repeated.
    const ssize_t got = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  ::close(fd);
  // When the file has become shorter in the meantime, this drops the zero bytes the buffer was
  // filled with beyond what was read.
  bytes.truncate(done);
  return bytes;
}

// Name serves only to look at the file again for a closer reason; which branch is taken depends on
// Error alone. A name that no longer fits the fault therefore changes the details and not the kind
// of message.
QString FaultInRussian(const QString& Name, const std::string& Error) {
  const QByteArray name = QFile::encodeName(Name);
  QString russian;
  if (Is(Error, TFileError::NotFound())) {
    const QString target = DanglingTarget(name);
    russian = target.isEmpty() ? TFileWords::tr("файл не найден")
                               : TFileWords::tr("ссылка ведёт на несуществующий файл %1").arg(target);
  } else if (Is(Error, TFileError::AccessDenied())) {
    struct stat info;
    // The one English text covers several causes, tried from the most telling to the least: not a
    // plain file, then no write bit for anyone, then plain refusal. Mode 0444 & 0222 is 0 and
    // reads as read-only, while 0644 & 0222 leaves 0200 and does not.
    if (::stat(name.constData(), &info) == 0 && !KindProblem(info).isEmpty())
      russian = KindProblem(info);
    else if (::stat(name.constData(), &info) == 0 && (info.st_mode & 0222) == 0)
      russian = TFileWords::tr("файл только для чтения");
    else
      russian = TFileWords::tr("нет доступа");
  } else if (Is(Error, TFileError::ReadBeyondEnd())) {
    russian = TFileWords::tr("файл обрывается посреди записи");
  } else if (Is(Error, TFileError::DiskFull())) {
    russian = TFileWords::tr("диск заполнен");
  } else if (Is(Error, TFileError::InvalidNumber())) {
    russian = TFileWords::tr("не число или число вне допустимых значений");
  } else if (Error.starts_with("I/O error ")) {
    // The prefix "I/O error " is 10 characters long, so "I/O error 5" leaves "5" for atoi, and the
    // number goes to IoFault as an errno value.
    russian = IoFault(std::atoi(Error.c_str() + 10));
  } else {
    // A text that is not known here goes out as it came; adding the brackets would only say it
    // twice.
    return QString::fromStdString(Error);
  }
  // Both strings go in with one arg call, so a percent sign inside either of them is not taken for
  // a place to fill.
  return QStringLiteral("%1 (%2)").arg(russian, QString::fromStdString(Error));
}

bool LoadLeavesFileReplaceable(const std::string& Error) {
  // These are the same two faults for which KnowBaseLoadMessage says that the file will be created
  // or its broken end dropped at exit. The two functions have to change together, or the message
  // promises something else than what happens.
  return Is(Error, TFileError::NotFound()) || Is(Error, TFileError::ReadBeyondEnd());
}

QString KnowBaseLoadMessage(const QString& Name, const std::string& Error, std::size_t Loaded) {
  QString next;
  // A link to nothing is also reported as not found, so it has to be tested before the plain
  // missing file, whose text promises that the file will be created.
  if (Is(Error, TFileError::NotFound()) && !DanglingTarget(QFile::encodeName(Name)).isEmpty())
    // The save will not follow the link into folders that are missing; what
    // it meets is said separately, and in the same words.
    next = TFileWords::tr("Компьютер начинает без выученного.");
  else if (Is(Error, TFileError::NotFound()))
    next = TFileWords::tr("Компьютер начинает без выученного; при выходе файл будет создан.");
  else if (Is(Error, TFileError::ReadBeyondEnd()))
    next = TFileWords::tr("Загружено целых записей: %1; обрывок записи в конце файла не используется и при выходе "
                          "будет отброшен.")
               .arg(Loaded);
  else if (Loaded == 0)
    next = TFileWords::tr("Компьютер играет без выученного; при выходе файл не будет перезаписан.");
  else
    next = TFileWords::tr("Компьютер пользуется прочитанными записями (%1); при выходе файл не будет перезаписан, "
                          "чтобы не потерять остальные.")
               .arg(Loaded);
  return TFileWords::tr("Не удалось прочитать %1: %2. %3").arg(FilePlace(Name), FaultInRussian(Name, Error), next);
}

QString KnowBaseUnsavableMessage(const QString& Name, const std::string& Error) {
  return TFileWords::tr("Файл %1 нельзя будет сохранить: %2. Если не исправить это до выхода, то, чему компьютер "
                        "научится в этот раз, не сохранится.")
      .arg(FilePlace(Name), FaultInRussian(Name, Error));
}

QString KnowBaseSaveMessage(const QString& Name, const std::string& Error) {
  return TFileWords::tr("Не удалось сохранить %1: %2. То, чему компьютер научился в этот раз, не сохранено.")
      .arg(FilePlace(Name), FaultInRussian(Name, Error));
}

QString KnowBaseDamageMessage(const QString& Name, std::size_t Damaged, std::size_t Total) {
  return TFileWords::tr("В файле %1 повреждено записей: %2 из %3. Компьютер ими не пользуется.")
      .arg(FilePlace(Name))
      .arg(Damaged)
      .arg(Total);
}

QString SetupReadMessage(const QString& Name, const std::string& Error, int Line) {
  const QString line = Line > 0 ? TFileWords::tr("строка %1: ").arg(Line) : QString();
  return TFileWords::tr("Не удалось прочитать %1: %2%3. Действуют стандартные настройки.")
      .arg(FilePlace(Name), line, FaultInRussian(Name, Error));
}

QString SetupFaultsMessage(const QString& Name, const std::vector<TSettingsFault>& Faults) {
  QStringList lines;
  for (const TSettingsFault& fault : Faults) {
    // Built from pointer and length, so the text needs no closing zero.
    const QString written = QString::fromUtf8(fault.Text.data(), qsizetype(fault.Text.size()));
    QString what;
    switch (fault.Kind) {
      case TSettingsFault::TKind::Blank: what = TFileWords::tr("пустая строка"); break;
      case TSettingsFault::TKind::NotANumber: what = TFileWords::tr("«%1» — не число").arg(written); break;
      case TSettingsFault::TKind::OutOfRange: what = TFileWords::tr("%1 — не 0 и не 1").arg(written); break;
    }
    // An item that is neither the first nor the last optional one gets the third name. This holds
    // for a range of three; a further optional item needs a branch of its own.
    const QString item = fault.Item == FirstOptionalItem   ? TFileWords::tr("вид доски")
                         : fault.Item == LastOptionalItem ? TFileWords::tr("показ троек")
                                                          : TFileWords::tr("линии через клетку");
    // The line number goes in first and the two texts together after it, so a percent sign in what
    // the user wrote in the file is not filled in.
    lines << TFileWords::tr("строка %1: %2 (%3)").arg(fault.Line).arg(what, item);
  }
  return TFileWords::tr("Настройки из %1 прочитаны, кроме повреждённых строк, для которых взяты значения по "
                        "умолчанию: %2.")
      .arg(FilePlace(Name), lines.join(QStringLiteral("; ")));
}

QString SetupColoursMessage(const QString& Name, const QString& Clash) {
  // The format has no full stop after the clash, so Clash must bring its own closing punctuation.
  return TFileWords::tr("Цвета из %1 не годятся: %2 Действуют стандартные настройки.").arg(FilePlace(Name), Clash);
}

QString SetupWriteMessage(const QString& Name, const std::string& Error) {
  return TFileWords::tr("Не удалось сохранить %1: %2. Настройки не сохранены, прежний файл не изменён.")
      .arg(FilePlace(Name), FaultInRussian(Name, Error));
}

QString DictionaryLoadMessage(const QString& Name, const engine::TLoadResult& Result) {
  // Result is const and its words are replaced below, so the changes are made on a copy.
  engine::TLoadResult shown = Result;
  std::vector<TPhraseWord>& words = shown.Message.Words;
  if (!words.empty()) {
    QString folder = FolderOfFile(Name), note;
    // The archive's words for a deleted folder (FolderOfFile).
    const QString gone = QCoreApplication::translate("TArchive", ", папка удалена");
    // FolderOfFile puts the remark at the end of the folder, where it would land in the middle of
    // the path. It is cut off and set behind the closing quote: "/a, папка удалена" with file
    // "d.txt" becomes "«/a/d.txt» (папка удалена)". The context and text looked up must match
    // those FolderOfFile uses, or the ending is not found.
    if (folder.endsWith(gone)) {
      folder.chop(gone.size());
      note = TFileWords::tr(" (папка удалена)");
    }
    // The first word is the file's name and is replaced by the full place. The size check that
    // follows keeps this new word from being overwritten when it is also the last one.
    words.front() = {TFileWords::tr("«%1/%2»%3").arg(folder, QFileInfo(Name).fileName(), note).toStdString()};
    // The file layer's words come last: "«name»: File not found".
    if (Result.FileLayer && words.size() > 1) words.back() = {FaultInRussian(Name, words.back().Text).toStdString()};
  }
  // Without a format there is nothing to fill the words into, so the plain Error text is shown as
  // it is.
  const QString text = shown.Message.Format.empty() ? QString::fromStdString(Result.Error) : CoreText(shown.Message);
  return TFileWords::tr("%1. «Мастер» и «Подсказка» недоступны, компьютер играет на уровне «Обучаемый».").arg(text);
}
