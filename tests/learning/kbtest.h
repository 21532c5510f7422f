// Helpers of the knowledge-base tests: a scratch directory, files written and
// read byte by byte, and the list of a base as plain records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "learning/fileerror.h"
#include "learning/knowbase.h"
#include "model/position.h"

using TBytes = std::vector<uint8_t>;

// A directory of its own for one test, removed with everything in it.
class TTempDir {
public:
  explicit TTempDir(const char* base = "/tmp") {
    std::string pattern = std::string(base) + "/zorvel-kb-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    Path = name.data();
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(Path, ignored);
  }
  std::string File(const std::string& name) const { return Path + "/" + name; }
  // Names in the directory, to catch left-over temporary files.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path)) names.push_back(entry.path().filename());
    return names;
  }
  std::string Path;
};

inline void WriteBytes(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline TBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One 17-byte record of a position and a move.
inline TBytes Record(const TPosition& position, uint8_t move) {
  uint8_t packed[16];
  position.Pack(packed);
  TBytes record(packed, packed + 16);
  record.push_back(move);
  return record;
}

inline TBytes Concat(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline TBytes Records(std::initializer_list<std::pair<TPosition, uint8_t>> records) {
  TBytes bytes;
  for (const auto& [position, move] : records) {
    TBytes one = Record(position, move);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// The whole list from its start, as the records a save writes.
inline TBytes ListBytes(const TKnowBase& base) {
  TBytes bytes;
  for (const TKnowNode* node = base.First(); node; node = node->Next) {
    TBytes one = Record(node->Position, node->Move);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// Position of each node in the list (0 = start), -1 for an empty head.
inline std::vector<int> HeadIndices(const TKnowBase& base) {
  std::vector<int> result(64, -1);
  int index = 0;
  for (const TKnowNode* node = base.First(); node; node = node->Next, ++index)
    for (int m = 0; m < 64; ++m)
      if (base.Heads[m] == node) result[m] = index;
  return result;
}

// The text of the TFileError a call throws, or "" when it throws nothing.
template <class F>
std::string ErrorText(F&& call) {
  try {
    call();
  } catch (const TFileError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("not a file error: ") + error.what();
  }
  return "";
}
