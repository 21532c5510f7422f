#include "learning/safefile.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "learning/fileerror.h"

namespace {

// A link that leads nowhere is no place to save into: replacing it would
// throw away the link, and following it would need folders that are missing.
bool IsDanglingLink(const std::string& fileName) {
  struct stat link, target;
  return ::lstat(fileName.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(fileName.c_str(), &target) != 0;
}

std::string DirectoryOf(const std::string& fileName) {
  auto slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}

void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename is done, a failure here changes nothing
  ::close(fd);
}

// The temporary file, removed unless it has been renamed into place.
class TTempFile {
public:
  explicit TTempFile(const std::string& target) : Name(target + "." + std::to_string(::getpid()) + ".tmp") {
    for (int attempt = 0; attempt < 2; ++attempt) {
      Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Fd >= 0) return;
      // Left behind by an earlier run with the same process id.
      if (errno != EEXIST || attempt == 1) break;
      ::unlink(Name.c_str());
    }
    throw TFileError::FromErrno(errno);
  }
  ~TTempFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Renamed) ::unlink(Name.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  void CloseChecked() {
    int fd = Fd;
    Fd = -1;
    if (::close(fd) != 0 && errno != EINTR) throw TFileError::FromErrno(errno);
  }

  std::string Name;
  int Fd = -1;
  bool Renamed = false;
};

// The checks a save makes of the file it replaces; true when it exists.
bool CheckTarget(const std::string& target, struct stat& old) {
  if (IsDanglingLink(target)) throw TFileError::NotFound();
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) throw TFileError::FromErrno(errno);
  if (exists) {
    // A file marked read-only is never replaced, not even by a user whom the
    // system would let write it.
    if (S_ISDIR(old.st_mode)) throw TFileError::Io(EISDIR);
    // Only a plain file is ever replaced: a device or a pipe under that name
    // is no place for the data and must not be swapped out.
    if (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0) throw TFileError::AccessDenied();
    // No O_TRUNC: the content stays untouched.
    int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) throw TFileError::FromErrno(errno);
    ::close(probe);
  }
  return exists;
}

}  // namespace

std::string ResolvedFileName(const std::string& fileName) {
  char resolved[PATH_MAX];
  struct stat link;
  if (::lstat(fileName.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::realpath(fileName.c_str(), resolved))
    return resolved;
  return fileName;
}

void CheckReplaceable(const std::string& fileName) {
  const std::string target = ResolvedFileName(fileName);
  struct stat old;
  CheckTarget(target, old);
  TTempFile probe(target);  // the folder takes the temporary file a save needs
}

void RemoveStaleTemporaries(const std::string& fileName) {
  const std::string target = ResolvedFileName(fileName);
  const std::string directory = DirectoryOf(target);
  const std::string prefix = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1) + ".";
  DIR* folder = ::opendir(directory.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - 4) != ".tmp")
      continue;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) continue;
    // EPERM: the process runs under another user; only ESRCH says it is gone.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

int OpenPlainFile(const std::string& fileName, struct stat& info) {
  // O_NONBLOCK keeps a pipe under that name from blocking the open.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw TFileError::FromErrno(errno);
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    throw TFileError::FromErrno(code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) throw TFileError::Io(EISDIR);
    throw TFileError::AccessDenied();
  }
  return fd;
}

TFileStamp TFileStamp::Of(const struct stat& info) {
  return TFileStamp{true, info.st_dev, info.st_ino, info.st_size,
                    int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

TFileStamp TFileStamp::Of(const std::string& fileName) {
  struct stat info;
  if (::stat(fileName.c_str(), &info) != 0) return TFileStamp{};
  return Of(info);
}

TFolderLock::TFolderLock(const std::string& fileName) {
  Fd = ::open(DirectoryOf(ResolvedFileName(fileName)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  while (::flock(Fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(Fd);  // a folder that cannot be locked: the save goes on alone
    Fd = -1;
    return;
  }
}

TFolderLock::~TFolderLock() {
  if (Fd >= 0) ::close(Fd);  // closing releases the lock
}

void WriteFileSafely(const std::string& fileName, const uint8_t* data, std::size_t size, TWriteFunction writer) {
  if (!writer) writer = ::write;
  const std::string target = ResolvedFileName(fileName);
  RemoveStaleTemporaries(target);

  struct stat old;
  const bool exists = CheckTarget(target, old);

  TTempFile temp(target);
  if (exists) {
    ::fchmod(temp.Fd, old.st_mode & 07777);
    if (::geteuid() == 0) (void)!::fchown(temp.Fd, old.st_uid, old.st_gid);
  }
  std::size_t done = 0;
  while (done < size) {
    ssize_t wrote = writer(temp.Fd, data + done, size - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      throw TFileError::FromErrno(errno);
    }
    if (wrote == 0) throw TFileError::DiskFull();
    done += std::size_t(wrote);
  }
  if (::fsync(temp.Fd) != 0) throw TFileError::FromErrno(errno);
  temp.CloseChecked();
  if (::rename(temp.Name.c_str(), target.c_str()) != 0) throw TFileError::FromErrno(errno);
  temp.Renamed = true;
  SyncDirectory(DirectoryOf(target));
}
