// An engine in a child process, spoken to through pipes on its stdin and
// stdout. It is started directly (posix_spawnp, searched in PATH), never
// through a shell, in a process group of its own; its stderr is the tool's.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class TChildError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Splits a command line into words, the way a person writes one:
//  - blanks (space, tab) separate words;
//  - '...' keeps everything inside literally;
//  - "..." keeps everything inside, where \" and \\ stand for " and \;
//  - outside quotes, a backslash takes the next character literally;
//  - quoted and unquoted pieces next to each other join into one word ("" is an empty word).
// Nothing else is special: no variables, globbing, redirection or pipes.
// Throws TChildError on an unterminated quote, a trailing backslash or no word at all.
std::vector<std::string> SplitCommand(std::string_view command);

class TChildProcess {
public:
  // Starts argv[0] with its arguments; throws TChildError when it cannot.
  explicit TChildProcess(const std::vector<std::string>& argv);
  // Closes the pipes and waits up to two seconds for the child to leave;
  // then ends its process group.
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  void WriteLine(std::string_view line);
  // One line of the child's output without its newline; throws TChildError
  // when the child closes its output or says nothing for timeoutMs.
  std::string ReadLine(int timeoutMs);

private:
  pid_t Pid = -1;
  int ToChild = -1;
  int FromChild = -1;
  std::string Buffer;  // bytes read past the last line handed out
  std::string Name;
};
