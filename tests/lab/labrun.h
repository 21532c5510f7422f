// Running the real zorvel-lab binary: arguments, text on stdin, and what it
// printed and returned.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "learning/kbtest.h"

extern char** environ;

struct TLabResult {
  int Status = -1;  // exit status, or -1 when the process did not exit normally
  std::string Out, Err;
  std::vector<std::string> OutLines() const { return Lines(Out); }
  std::vector<std::string> ErrLines() const { return Lines(Err); }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs zorvel-lab with args and stdin read from the path in (a file, a
// folder, a device); stdout and stderr go through files in a scratch
// directory, so no pipe can fill up and stall the test.
inline TLabResult RunLabOn(const std::string& in, const std::vector<std::string>& args) {
  TTempDir dir;
  const std::string out = dir.File("out"), err = dir.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{ZORVEL_LAB};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  TLabResult result;
  const int rc = posix_spawn(&pid, ZORVEL_LAB, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << ZORVEL_LAB;
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Out = ReadText(out);
  result.Err = ReadText(err);
  return result;
}

// Runs zorvel-lab with args and input as its stdin.
inline TLabResult RunLab(const std::vector<std::string>& args, const std::string& input = "") {
  TTempDir dir;
  const std::string in = dir.File("in");
  std::ofstream(in, std::ios::binary) << input;
  return RunLabOn(in, args);
}

inline std::string EmptyBoard() { return std::string(64, '.'); }

// A board text with X and O on the given cells.
inline std::string BoardWith(std::initializer_list<int> xs, std::initializer_list<int> os) {
  std::string board = EmptyBoard();
  for (int c : xs) board[std::size_t(c)] = 'X';
  for (int c : os) board[std::size_t(c)] = 'O';
  return board;
}
