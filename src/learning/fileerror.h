// The one error type of the file layer: its text is what the user is shown
// ("File not found", "Disk full", ...). Shared by the knowledge base and the
// settings file, so it stays free of everything but the standard library.
#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>

class TFileError : public std::runtime_error {
public:
  explicit TFileError(const std::string& text) : std::runtime_error(text) {}

  static TFileError NotFound() { return TFileError("File not found"); }
  static TFileError AccessDenied() { return TFileError("File access denied"); }
  static TFileError ReadBeyondEnd() { return TFileError("Read beyond end of file"); }
  static TFileError DiskFull() { return TFileError("Disk full"); }
  static TFileError InvalidNumber() { return TFileError("Invalid numeric input"); }
  static TFileError Io(int code) { return TFileError("I/O error " + std::to_string(code)); }

  // The text for an errno value of a failed system call.
  static TFileError FromErrno(int code) {
    switch (code) {
      case ENOENT: return NotFound();
      case EACCES:
      case EPERM:
      case EROFS: return AccessDenied();
      case ENOSPC:
      case EDQUOT: return DiskFull();
      default: return Io(code);
    }
  }
};
