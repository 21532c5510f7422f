/*
 * Walks a loaded knowledge base twice, first from its group heads and then along the whole linked
 * list, and compares the two walks to tell which records can be reached. The report keeps pointers
 * to the base's nodes, so the base must outlive it. The three commands load a file, build the
 * report once and print different views of it. Damage while loading does not stop the printing but
 * makes the exit status 1.
 */
#include "kbinspect.h"

#include <cstdio>
#include <iostream>
#include <set>

#include "boardtext.h"
#include "learning/fileerror.h"
#include "learning/recall.h"

TKnowBaseReport InspectKnowBase(const TKnowBase& base) {
  TKnowBaseReport report;
  std::set<const TKnowNode*> reachable;
  // A run ends at the first node with another mark count. With counts 1, 2, 1 and the head of
  // group 1 on the first node, the third is never visited and so counts as unreachable.
  for (unsigned m = 0; m < 64; ++m)
    for (const TKnowNode* node = base.Heads[m]; node && node->Position.MoveCount == m; node = node->Next)
      reachable.insert(node);

  std::size_t index = 0;
  unsigned previousCount = 0;
  for (const TKnowNode* node = base.First(); node; node = node->Next, ++index) {
    TRecordInfo info;
    info.Index = index;
    info.Node = node;
    info.Reachable = reachable.count(node) != 0;
    info.FullBoard = node->Position.MoveCount >= 64;
    info.BadCell = node->Position.CellsWith(3) != 0;
    // The move is tried on a copy, because Play changes the board it succeeds on and the base must
    // stay as loaded.
    TPosition work;
    work.Assign(node->Position);
    info.Playable = work.Play(node->Move);
    if (info.Reachable) ++report.GroupSize[node->Position.MoveCount];
    // Only the first drop is kept: counts 3, 5, 4, 2 give 2. Record 0 has no predecessor, which
    // leaves 0 free to mean that the order holds.
    if (index > 0 && node->Position.MoveCount < previousCount && report.OutOfOrderAt == 0) report.OutOfOrderAt = index;
    previousCount = node->Position.MoveCount;
    report.Records.push_back(info);
  }
  report.CheckOk = CheckKnowBase(base, report.CheckText);
  return report;
}

namespace {

// Loads the file for reading only. A file cut short still shows the records
// read before the cut; the error is reported and remembered for the exit status.
bool Load(const std::string& file, TKnowBase& base, bool& damaged) {
  damaged = false;
  try {
    base.LoadFromFile(file);
  } catch (const TFileError& e) {
    // Loading is given up only when no record was read and the error is not the read beyond the
    // end. A file cut inside its first record therefore passes as an empty, damaged base.
    if (base.Count() == 0 && std::string(e.what()) != TFileError::ReadBeyondEnd().what()) {
      std::cerr << "zorvel-lab: " << file << ": " << e.what() << "\n";
      return false;
    }
    std::cerr << "zorvel-lab: " << file << ": " << e.what() << " (" << base.Count()
              << " whole records loaded, the rest ignored)\n";
    damaged = true;
  }
  return true;
}

std::string Problems(const TRecordInfo& r) {
  std::string text;
  auto add = [&](const char* word) { text += text.empty() ? word : std::string(", ") + word; };
  if (r.FullBoard)
    add("64 marks, heads no group");
  else if (!r.Reachable)
    add("unreachable (out of order)");
  if (r.BadCell) add("cell value 3");
  if (!r.Playable) add("move cannot be played");
  return text;
}

// FullBoard needs no test of its own: the heads are walked for 0 to 63 marks only, so a record
// with 64 is never Reachable.
bool Sound(const TRecordInfo& r) { return r.Reachable && !r.BadCell && r.Playable; }

}  // namespace

int RunKbStats(const std::string& file) {
  TKnowBase base;
  bool damaged;
  if (!Load(file, base, damaged)) return 1;
  const TKnowBaseReport report = InspectKnowBase(base);
  std::cout << "records: " << report.Records.size() << "\n";
  std::cout << "groups (marks: reachable nodes):\n";
  for (unsigned m = 0; m < 64; ++m)
    if (report.GroupSize[m]) std::cout << "  " << m << ": " << report.GroupSize[m] << "\n";
  if (report.OutOfOrderAt)
    std::cout << "order: broken at record " << report.OutOfOrderAt << " (fewer marks than the record before)\n";
  else
    std::cout << "order: ascending\n";
  std::size_t unreachable = 0;
  for (const TRecordInfo& r : report.Records) unreachable += r.Reachable ? 0 : 1;
  std::cout << "unreachable: " << unreachable << "\n";
  for (const TRecordInfo& r : report.Records)
    if (!r.Reachable)
      std::cout << "  record " << r.Index << ": " << unsigned(r.Node->Position.MoveCount) << " marks, " << Problems(r)
                << "\n";
  std::cout << "check: " << (report.CheckOk ? "ok" : "failed " + report.CheckText) << "\n";
  // Unreachable records and a failed check are printed but leave the status at 0; only a damaged
  // load changes it.
  return damaged ? 1 : 0;
}

int RunKbCheck(const std::string& file) {
  TKnowBase base;
  bool damaged;
  if (!Load(file, base, damaged)) return 1;
  const TKnowBaseReport report = InspectKnowBase(base);
  // The game's start-up check walks from the empty board's group only and
  // stops at the first bad move; the list below covers every record.
  std::cout << "check: " << (report.CheckOk ? "ok" : "failed " + report.CheckText) << "\n";
  std::size_t bad = 0;
  for (const TRecordInfo& r : report.Records)
    if (!Sound(r)) {
      ++bad;
      std::cout << "record " << r.Index << ": " << Problems(r) << "\n";
    }
  std::cout << "damaged records: " << bad << " of " << report.Records.size() << "\n";
  return damaged || bad || !report.CheckOk ? 1 : 0;
}

int RunKbDump(const std::string& file) {
  TKnowBase base;
  bool damaged;
  if (!Load(file, base, damaged)) return 1;
  const TKnowBaseReport report = InspectKnowBase(base);
  // One line a record: index, marks, board text, move, then any problem.
  for (const TRecordInfo& r : report.Records) {
    // The count and the move are widened to unsigned because a stream prints a uint8_t as a
    // character, not as a number.
    std::cout << r.Index << " " << unsigned(r.Node->Position.MoveCount) << " " << BoardText(r.Node->Position) << " "
              << unsigned(r.Node->Move);
    const std::string problems = Problems(r);
    if (!problems.empty()) std::cout << " # " << problems;
    std::cout << "\n";
  }
  return damaged ? 1 : 0;
}
