#include "learning/knowbase.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <new>
#include <type_traits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "learning/bigmem.h"
#include "learning/fileerror.h"
#include "learning/safefile.h"

namespace {

// Closes a descriptor on every way out of a scope.
struct TFd {
  int Fd;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};

}  // namespace

void TKnowBase::Clear() {
  for (auto& head : Heads) head = nullptr;
  for (auto& tail : Tails) tail = nullptr;
  Start = nullptr;
  Blocks.clear();
  BlockSizes.clear();
  Used = Reserved = 0;
  NextFree = BlockEnd = nullptr;
  Index.Clear();
  UnreadFile.clear();
  UnreadError.clear();
  StampFile.clear();
  Stamp = TFileStamp{};
  FileAhead = false;
}

TKnowNode* TKnowBase::NewNode(const TPosition& P, uint8_t Move) {
  if (NextFree == BlockEnd) {
    // The largest blocks fill two huge pages.
    const std::size_t size = std::clamp<std::size_t>(Reserved, 16, (std::size_t(4) << 20) / sizeof(TKnowNode));
    TKnowNode* block = static_cast<TKnowNode*>(AllocateBig(size * sizeof(TKnowNode)));
    Blocks.emplace_back(block);  // nodes are made in place as they are taken
    BlockSizes.push_back(size);
    Reserved += size;
    NextFree = Blocks.back().get();
    BlockEnd = NextFree + size;
  }
  TKnowNode& node = *new (NextFree++) TKnowNode;
  ++Used;
  node.Position.Assign(P);
  node.Move = Move;
  return &node;
}

// Blocks are freed without running destructors.
static_assert(std::is_trivially_destructible_v<TKnowNode>);

void TKnowBase::TFreeBlock::operator()(TKnowNode* block) const noexcept { FreeBig(block); }

std::size_t TKnowBase::MemoryBytes() const {
  return sizeof(*this) + Blocks.capacity() * sizeof(Blocks[0]) + Reserved * sizeof(TKnowNode) +
         Index.Bytes();
}

void TKnowBase::IndexRun(TKnowNode* head) {
  const uint8_t m = head->Position.MoveCount;
  TKnowNode* node = head;
  for (;;) {
    Index.AddLast(node);
    if (!node->Next || node->Next->Position.MoveCount != m) break;
    node = node->Next;
  }
  Tails[m] = node;
}

void TKnowBase::LoadFromFile(const std::string& fileName) {
  Clear();
  auto stopped = [&](int code) {
    TFileError error = TFileError::FromErrno(code);
    if (code != ENOENT) {
      UnreadFile = fileName;
      UnreadError = error.what();
    }
    return error;
  };
  StampFile = fileName;
  struct stat info;
  TFd file{-1};
  try {
    file.Fd = OpenPlainFile(fileName, info);
  } catch (const TFileError& error) {
    // Only a missing file may be created by the save; anything else under
    // that name is no knowledge base to overwrite.
    if (std::string(error.what()) != TFileError::NotFound().what()) {
      UnreadFile = fileName;
      UnreadError = error.what();
    }
    throw;
  }
  Stamp = TFileStamp::Of(info);
  Index.Reserve(std::min(std::size_t(info.st_size) / RecordSize, std::size_t(1) << 24));
  // A file that grows while it is read (or claims to) is read to the size it
  // had when opened, and no further.
  std::size_t unread = std::size_t(info.st_size);

  // The first record of each run of equal MoveCount heads its group as long
  // as the counts do not fall; a record below one read before it heads
  // nothing and stays in the list unreached. A full board (64 marks) has no
  // head to take: it counts as the highest group but heads nothing.
  // A walk of a group reaches its head and the records right behind it with
  // the same count: those, and only those, go into the index (in batches).
  unsigned expected = 0;
  TKnowNode* previous = nullptr;
  bool previousReached = false;
  TKnowNode* reachedNodes[256];
  std::size_t reachedCount = 0;
  auto indexReached = [&] {
    Index.AddLast(reachedNodes, reachedCount);
    reachedCount = 0;
  };
  const std::size_t chunkSize = RecordSize * 16384;
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[chunkSize]);  // no need to clear it
  std::size_t held = 0;  // bytes of an incomplete record carried to the next read
  for (;;) {
    ssize_t got = unread == 0 ? 0 : ::read(file.Fd, chunk.get() + held, std::min(chunkSize - held, unread));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      indexReached();
      throw stopped(code);
    }
    if (got == 0) break;
    unread -= std::size_t(got);
    std::size_t available = held + std::size_t(got);
    std::size_t offset = 0;
    for (; available - offset >= RecordSize; offset += RecordSize) {
      uint8_t packed[16];
      for (int i = 0; i < 16; ++i) packed[i] = chunk[offset + i];
      TPosition position;
      position.Unpack(packed);
      TKnowNode* node = NewNode(position, chunk[offset + 16]);
      unsigned count = node->Position.MoveCount;
      if (previous == nullptr) expected = count;
      bool reached = previousReached && previous->Position.MoveCount == count;
      if (count >= expected) {
        if (count < 64) Heads[count] = node;
        reached = count < 64;
        expected = count + 1;
      }
      if (reached) {
        reachedNodes[reachedCount++] = node;
        if (reachedCount == std::size(reachedNodes)) indexReached();
        Tails[count] = node;
      }
      previousReached = reached;
      if (previous)
        previous->Next = node;
      else
        Start = node;
      previous = node;
    }
    held = available - offset;
    for (std::size_t i = 0; i < held; ++i) chunk[i] = chunk[offset + i];
  }
  indexReached();
  if (held != 0) throw TFileError::ReadBeyondEnd();
}

void TKnowBase::SaveToFile(const std::string& fileName) const {
  if (!UnreadFile.empty() && fileName == UnreadFile) throw TFileError(UnreadError);
  TFolderLock lock(fileName);
  const TFileStamp onDisk = TFileStamp::Of(fileName);
  if (fileName == StampFile && onDisk.Exists && (FileAhead || !(onDisk == Stamp))) {
    // Another program saved here since: its file, plus what this run learnt.
    TKnowBase merged;
    try {
      merged.LoadFromFile(fileName);
    } catch (const TFileError& error) {
      // A piece of a record at the end is dropped, as at start-up.
      if (std::string(error.what()) != TFileError::ReadBeyondEnd().what()) throw;
    }
    ReplayLearnt(merged);
    merged.WriteList(fileName);
    FileAhead = true;
  } else {
    WriteList(fileName);
  }
  StampFile = fileName;
  Stamp = TFileStamp::Of(fileName);
}

void TKnowBase::ReplayLearnt(TKnowBase& other) const {
  std::size_t left = Used;
  for (std::size_t b = 0; b < Blocks.size() && left > 0; ++b)
    for (std::size_t i = 0; i < BlockSizes[b] && left > 0; ++i, --left) {
      const TKnowNode& node = Blocks[b][i];
      if (!node.Learnt) continue;
      uint8_t move = 0, A = 0, B = 0, C = 0;
      TKnowNode* found = nullptr;
      other.Find(node.Position, move, A, B, C, found);
      other.Remember(found, node.Position, node.Move);
    }
}

void TKnowBase::WriteList(const std::string& fileName) const {
  // The records as TPosition::Pack lays them out, a nibble of each plane at a time.
  static const auto packedNibbles = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned n0 = 0; n0 < 16; ++n0)
      for (unsigned n1 = 0; n1 < 16; ++n1) {
        unsigned byte = 0;
        for (unsigned x = 0; x < 4; ++x) byte = byte << 2 | ((n0 >> x) & 1) | ((n1 >> x) & 1) << 1;
        table[n0 << 4 | n1] = uint8_t(byte);
      }
    return table;
  }();
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[std::max<std::size_t>(Used * RecordSize, 1)]);
  uint8_t* out = bytes.get();
  for (const TKnowNode* node = Start; node; node = node->Next) {
    const TPlanes& p = node->Position.Planes();
    for (unsigned k = 0; k < 16; ++k) *out++ = packedNibbles[(p.X >> (4 * k) & 15) << 4 | (p.O >> (4 * k) & 15)];
    *out++ = node->Move;
  }
  WriteFileSafely(fileName, bytes.get(), std::size_t(out - bytes.get()));
}

bool TKnowBase::Find(const TPosition& P, uint8_t& Move, uint8_t& A, uint8_t& B, uint8_t& C,
                     TKnowNode*& Node) const {
  A = B = C = 0;
  Node = nullptr;
  if (P.MoveCount > 63) return false;
  Node = Index.Find(P, Move, A, B, C);
  if (Node) return true;
  if (const TKnowNode* tail = Tails[P.MoveCount]) Move = tail->Move;
  return false;
}

void TKnowBase::Remember(TKnowNode* Node, const TPosition& P, uint8_t Move) {
  if (Node) {
    uint8_t A = 0, B = 0, C = 0;
    P.FindRotation(Node->Position, Move, A, B, C);  // no fit: the move stays unrotated
    Node->Move = Move;
    Node->Learnt = 1;
    return;
  }
  const unsigned m = P.MoveCount;
  if (m > 63) return;  // a full board leaves no move to learn, and has no group
  TKnowNode* node = NewNode(P, Move);
  node->Learnt = 1;
  if (TKnowNode* head = Heads[m]) {
    // Behind the head: an older head keeps being met first.
    node->Next = head->Next;
    head->Next = node;
    Index.AddSecond(node, head);
    if (Tails[m] == head) Tails[m] = node;
    return;
  }
  for (unsigned k = m; k-- > 0;) {
    if (Heads[k]) {
      // The first node of a new group, right after the last node of group k
      // (the end of the run a walk of group k goes through).
      TKnowNode* last = Tails[k];
      node->Next = last->Next;
      last->Next = node;
      Heads[m] = node;
      IndexRun(node);
      return;
    }
  }
  // No lower group: the new node starts the list. In a list built by this
  // program the old start is the lowest head above m; a damaged file may have
  // put a node that heads nothing there, which must not be cut off.
  node->Next = Start;
  Start = node;
  Heads[m] = node;
  IndexRun(node);
}
