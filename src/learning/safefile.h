// Replacing a whole file so that a failure never leaves it half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// How bytes reach the temporary file; write(2) unless a test injects a fault.
using TWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes data into a temporary file in the directory of fileName, syncs it and
// renames it over fileName (following a symbolic link to its target). A missing
// file is created; an existing file without write permission is never replaced
// ("File access denied"). On any failure the temporary file is removed, the old
// file stays as it was, and TFileError is thrown.
void WriteFileSafely(const std::string& fileName, const uint8_t* data, std::size_t size,
                     TWriteFunction writer = nullptr);
