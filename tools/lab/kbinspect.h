// Looking inside a knowledge-base file without changing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "learning/knowbase.h"

// What one record of the list is, as the game would see it.
struct TRecordInfo {
  std::size_t Index = 0;    // place in the list (= in the file), from 0
  const TKnowNode* Node = nullptr;
  bool Reachable = false;   // Find can reach it: it lies in its group's run from the head
  bool FullBoard = false;   // 64 marks: there is no head for it
  bool BadCell = false;     // a cell holds 3
  bool Playable = false;    // its move can be played on its position
};

struct TKnowBaseReport {
  std::vector<TRecordInfo> Records;
  std::size_t GroupSize[65] = {};   // reachable records by number of marks (64: never)
  std::size_t OutOfOrderAt = 0;     // first record with fewer marks than the one before; 0: none
  bool CheckOk = true;              // CheckKnowBase's result
  std::string CheckText;            // and its text for DiagnosticDetail
};

TKnowBaseReport InspectKnowBase(const TKnowBase& base);

// The sub-commands: kb stats|check|dump FILE. Return the exit status.
int RunKbStats(const std::string& file);
int RunKbCheck(const std::string& file);
int RunKbDump(const std::string& file);
