/*
 * Splits a command line into words, starts it as a child process and exchanges text lines with it
 * over two pipes. The constructor keeps one end of each pipe; WriteLine sends through the first,
 * and ReadLine collects bytes from the second in Buffer until a whole line is there. Failures to
 * start, write or read in time surface as TChildError. The destructor closes the pipes before it
 * waits, since the end of input is the child's cue to leave.
 */
#include "child.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::vector<std::string> SplitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  // Tells an empty quoted word from no word: a "" gives two words, the second empty, while further
  // blanks add none.
  bool inWord = false;
  std::size_t i = 0;
  while (i < command.size()) {
    const char c = command[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
    } else if (c == '\'') {
      const std::size_t end = command.find('\'', i + 1);
      if (end == std::string_view::npos) throw TChildError("unterminated ' in the command");
      word.append(command.substr(i + 1, end - i - 1));
      inWord = true;
      i = end + 1;
    } else if (c == '"') {
      ++i;
      for (;;) {
        if (i >= command.size()) throw TChildError("unterminated \" in the command");
        if (command[i] == '"') break;
        // The backslash is dropped only before " or \; in "a\n" both the backslash and the n stay.
        if (command[i] == '\\' && i + 1 < command.size() && (command[i + 1] == '"' || command[i + 1] == '\\')) ++i;
        word += command[i++];
      }
      ++i;
      inWord = true;
    } else if (c == '\\') {
      if (i + 1 >= command.size()) throw TChildError("the command ends in a backslash");
      word += command[i + 1];
      inWord = true;
      i += 2;
    } else {
      word += c;
      inWord = true;
      ++i;
    }
  }
  if (inWord) words.push_back(word);
  if (words.empty()) throw TChildError("empty command");
  return words;
}

namespace {

// Resets the descriptor to -1, so a second call on it does nothing.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) throw TChildError("empty command");
  Name = argv[0];
  int in[2], out[2];
  // Close-on-exec matters for the ends kept here: a child holding its own copy of in[1] would
  // never see its input end.
  if (::pipe2(in, O_CLOEXEC) != 0) throw TChildError(std::string("pipe: ") + std::strerror(errno));
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw TChildError(std::string("pipe: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the child's copies; the originals close at exec.
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // Its own process group, so that ending it also ends whatever it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means the child's own pid becomes the group id, which lets the destructor signal the
  // group as -Pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The error comes back as the return value, not in errno, so rc is what the message below uses.
  const int rc = posix_spawnp(&Pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[0]);
  ::close(out[1]);
  ToChild = in[1];
  FromChild = out[0];
  // A constructor that throws gets no destructor call, so the kept ends are closed here.
  if (rc != 0) {
    Pid = -1;
    CloseFd(ToChild);
    CloseFd(FromChild);
    throw TChildError("cannot start " + Name + ": " + std::strerror(rc));
  }
}

TChildProcess::~TChildProcess() {
  CloseFd(ToChild);  // an engine reading stdin sees the end and leaves
  CloseFd(FromChild);
  if (Pid <= 0) return;
  for (int i = 0; i < 200; ++i) {  // up to two seconds
    // A child that has left is reaped here, and its group then gets no signal.
    if (::waitpid(Pid, nullptr, WNOHANG) == Pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(-Pid, SIGTERM);
  ::waitpid(Pid, nullptr, 0);
}

void TChildProcess::WriteLine(std::string_view line) {
  std::string data(line);
  data += '\n';
  // A pipe may take only part of the data; the loop resumes after the bytes already written.
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(ToChild, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TChildError(Name + " stopped reading its input (" + std::strerror(errno) + ")");
    }
    done += std::size_t(n);
  }
}

std::string TChildProcess::ReadLine(int timeoutMs) {
  // One deadline for the whole call: neither interrupted waits nor bytes trickling in without a
  // newline extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Looked at before any waiting, because one read can bring several lines: after "a\nb\n" the
    // next call returns b without touching the pipe.
    const std::size_t end = Buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = Buffer.substr(0, end);
      Buffer.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (Buffer.size() > 4096) throw TChildError(Name + " sent a line longer than 4096 bytes");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw TChildError(Name + " gave no answer within " + std::to_string(timeoutMs) + " ms");
    pollfd p{FromChild, POLLIN, 0};
    const int ready = ::poll(&p, 1, int(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw TChildError(std::string("poll: ") + std::strerror(errno));
    }
    // Back to the top, where the time left is checked and the timeout thrown.
    if (ready == 0) continue;
    char chunk[512];
    const ssize_t n = ::read(FromChild, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TChildError(Name + ": " + std::strerror(errno));
    }
    // Bytes still waiting for their newline are not handed out as a last line.
    if (n == 0) throw TChildError(Name + " ended its output");
    Buffer.append(chunk, std::size_t(n));
  }
}
