#pragma once

// Runs the built tallowmere-cli as a user would and collects what it said.

#include <fcntl.h>
#include <poll.h>
#include <utmp.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tallowmere::testing {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  long peakKilobytes = 0;  // the program's maximum resident set
};

inline const std::string& CliProgram() {
  static const std::string program = TALLOWMERE_CLI;
  return program;
}

// The pointers point into program and args, which must outlive them.
inline std::vector<char*> Argv(const std::vector<std::string>& args,
                               const std::string& program = CliProgram()) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

inline int ExitCodeOf(pid_t pid, long* peakKilobytes = nullptr) {
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (peakKilobytes != nullptr) *peakKilobytes = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// stdout and stderr go to files, so neither is a terminal. inChild runs in
// the new process before the program starts (to limit it, or to drop
// privileges).
inline CliResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& cwd = "",
                            const std::function<void()>& inChild = {}) {
  TempFolder capture;
  const std::string outPath = capture / "out";
  const std::string errPath = capture / "err";
  std::vector<char*> argv = Argv(args, program);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (inChild) inChild();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliResult result;
  result.exitCode = ExitCodeOf(pid, &result.peakKilobytes);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& cwd = "",
                        const std::function<void()>& inChild = {}) {
  return RunProgram(CliProgram(), args, cwd, inChild);
}

// stdout and stderr both on a terminal; what it showed comes back in out.
// The test keeps the terminal's own side open too: when the program's side
// closes, Linux may report the end (EIO) before the last text it wrote has
// reached this side, so the end is told by the program's exit and a pause
// with nothing more to read instead.
inline CliResult RunCliOnTerminal(const std::vector<std::string>& args) {
  std::vector<char*> argv = Argv(args);
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(master);
    ::login_tty(slave);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliResult result;
  int status = 0;
  bool exited = false;
  char buffer[4096];
  while (true) {
    pollfd ready{master, POLLIN, 0};
    const int polled = ::poll(&ready, 1, exited ? 200 : 50);
    if (polled < 0 && errno == EINTR) continue;
    if (polled > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) {
        result.out.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
    }
    if (exited) break;
    exited = ::waitpid(pid, &status, WNOHANG) == pid;
  }
  ::close(slave);
  ::close(master);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace tallowmere::testing
