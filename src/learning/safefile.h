// Replacing a whole file so that a failure never leaves it half written, and
// the checks around it: only plain files are read or replaced, temporary files
// of runs that were killed are cleared away, and two programs saving into one
// folder take turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// How bytes reach the temporary file; write(2) unless a test injects a fault.
using TWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes data into a temporary file in the directory of fileName, syncs it and
// renames it over fileName (following a symbolic link to its target). A missing
// file is created; an existing file without write permission is never replaced
// ("File access denied"), nor is anything but a plain file, nor a link to
// nothing ("File not found"). On any failure the temporary file is removed, the
// old file stays as it was, and TFileError is thrown. Temporary files of
// fileName left by processes that no longer run are removed first.
void WriteFileSafely(const std::string& fileName, const uint8_t* data, std::size_t size,
                     TWriteFunction writer = nullptr);

// Throws the TFileError a save of fileName would meet before writing a byte:
// the file is a plain writable file or missing, and its folder takes new files.
void CheckReplaceable(const std::string& fileName);

// Removes "<name>.<pid>.tmp" beside fileName for every pid that no longer
// runs: what a save killed part-way left behind. A temporary file of a live
// process is never touched.
void RemoveStaleTemporaries(const std::string& fileName);

// Opens fileName for reading, refusing anything but a plain file before a byte
// is read: a directory is "I/O error 21", a pipe, device or socket "File access
// denied". info receives the file's status as opened. Throws TFileError.
int OpenPlainFile(const std::string& fileName, struct stat& info);

// What a file was when it was read: a later save sees whether someone else has
// replaced or changed it since.
struct TFileStamp {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t ModifiedNs = 0;

  static TFileStamp Of(const struct stat& info);
  static TFileStamp Of(const std::string& fileName);  // !Exists when stat fails
  bool operator==(const TFileStamp&) const = default;
};

// An advisory lock on the folder of a file, held for the life of the object:
// saves of two programs into one folder take turns. Where the folder cannot be
// locked, the save goes on without it.
class TFolderLock {
public:
  explicit TFolderLock(const std::string& fileName);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

private:
  int Fd = -1;
};

// The file a name stands for: a symbolic link is followed to its target.
std::string ResolvedFileName(const std::string& fileName);
