// The knowledge base: what the computer has learnt. Stored positions, each with
// one move, in a single linked list in ascending MoveCount; Heads[m] is the
// first node of the group of positions with m marks. The file knowbase.dat is
// the list as headerless 17-byte records (16-byte packed position, then the
// move), in list order.
//
// Nodes never move and are never removed while the base lives: game-record
// entries keep plain pointers to them.
//
// An index by rotation-invariant key (kbindex.h) stands beside the list, so
// Find costs the same in a base of a thousand nodes and of millions; it
// answers exactly as a walk of the group from its head would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "learning/kbindex.h"
#include "learning/safefile.h"
#include "model/position.h"

struct TKnowNode {
  TPosition Position;  // cells and MoveCount; GameOver stays 0
  uint8_t Move = 0;    // in the orientation of Position
  // Set when this run added the node or changed its move: what a save adds to
  // a file another program has written since it was loaded.
  uint8_t Learnt = 0;
  TKnowNode* Next = nullptr;
};

class TKnowBase {
public:
  static constexpr std::size_t RecordSize = 17;

  TKnowNode* Heads[64] = {};

  TKnowBase() = default;  // empty: no heads, no nodes
  TKnowBase(const TKnowBase&) = delete;
  TKnowBase& operator=(const TKnowBase&) = delete;

  // Replaces the content by the records of the file; needs only read access.
  // Only a plain file is read, and never past the size it had when opened.
  // Throws TFileError; records read before a failure stay loaded (a missing
  // file leaves the base empty).
  void LoadFromFile(const std::string& fileName);
  // Writes the whole list, from its first node, into the file without ever
  // leaving it half written: a temporary file beside it is filled, synced and
  // renamed over it. Creates a missing file; never replaces a read-only one,
  // nor the file the last load could not read to its end (that load's error
  // comes again: the records never read would be lost).
  // Saves into one folder take turns under a lock; when another program has
  // replaced the file since this base loaded or last saved it, the file is
  // read again and what this run learnt is learnt into it once more, so the
  // file keeps the learning of both.
  // Throws TFileError; on failure the old file is untouched.
  void SaveToFile(const std::string& fileName) const;

  // The first node of P's group matching P under some rotation: Move is its
  // move rotated into P's orientation and A, B, C stand just past the triple
  // that matched, so FindRotation can go on with the same node. Without a
  // match, Node is null, A, B, C are 0 and Move is the move of the group's
  // last node (untouched when the group is empty), as a walk leaves them.
  bool Find(const TPosition& P, uint8_t& Move, uint8_t& A, uint8_t& B, uint8_t& C, TKnowNode*& Node) const;
  // With a node: its move becomes Move seen in the node's orientation.
  // Without: a new node with a copy of P and Move joins P's group (second
  // behind an existing head, or as the new head of its group).
  void Remember(TKnowNode* Node, const TPosition& P, uint8_t Move);

  // The list from its start (also when a damaged file put a node there that
  // heads no group), and the number of nodes in it.
  const TKnowNode* First() const { return Start; }
  std::size_t Count() const { return Used; }
  // Memory the base holds: nodes, their container and the index.
  std::size_t MemoryBytes() const;

  void Clear();  // back to empty

private:
  TKnowNode* NewNode(const TPosition& P, uint8_t Move);
  // Learns every node marked Learnt into `other` through Remember, in the
  // order this run learnt them (updates of loaded nodes first).
  void ReplayLearnt(TKnowBase& other) const;
  void WriteList(const std::string& fileName) const;
  // Indexes the nodes from `head` on that a walk of its group reaches.
  void IndexRun(TKnowNode* head);

  // Owns the nodes in blocks that never move, each as large as all before it
  // (up to a limit), so a small base stays small. Used nodes are taken; the
  // last block is free from NextFree to BlockEnd.
  struct TFreeBlock {
    void operator()(TKnowNode* block) const noexcept;
  };
  std::vector<std::unique_ptr<TKnowNode[], TFreeBlock>> Blocks;
  std::vector<std::size_t> BlockSizes;  // nodes in each block
  std::size_t Used = 0;
  std::size_t Reserved = 0;  // nodes in all blocks
  TKnowNode* NextFree = nullptr;
  TKnowNode* BlockEnd = nullptr;
  TKnowNode* Start = nullptr;   // first node of the list
  // The nodes a walk of each group reaches, by key, and the last of them: the
  // nodes from Heads[m] on as long as their count is m. Records a damaged file
  // put out of order are in no group's run and stay out of the index.
  TKnowIndex Index;
  TKnowNode* Tails[64] = {};
  // The file a load stopped reading early (not for a missing file or a short
  // tail), and the error it gave.
  std::string UnreadFile;
  std::string UnreadError;
  // The file this base was last loaded from or saved to, as it was then; and
  // whether it has since taken in learning this base does not hold.
  mutable std::string StampFile;
  mutable TFileStamp Stamp;
  mutable bool FileAhead = false;
};
