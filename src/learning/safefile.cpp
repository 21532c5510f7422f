#include "learning/safefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "learning/fileerror.h"

namespace {

// The file a name stands for: a symbolic link is followed, so that replacing
// the file never turns the link itself into a plain file.
std::string ResolvedName(const std::string& fileName) {
  char resolved[PATH_MAX];
  struct stat link;
  if (::lstat(fileName.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::realpath(fileName.c_str(), resolved))
    return resolved;
  return fileName;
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

}  // namespace

void WriteFileSafely(const std::string& fileName, const uint8_t* data, std::size_t size, TWriteFunction writer) {
  if (!writer) writer = ::write;
  const std::string target = ResolvedName(fileName);

  struct stat old;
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
