#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A child process whose standard output comes back through a pipe: `pid` and the pipe's read
// end `output` are -1 when it could not start.
struct Spawned {
  pid_t pid = -1;
  int output = -1;
};

// Starts `command` (the program's path first, then its arguments) with `environment` (name,
// value) set in it and, when `errorFile` is given, its standard error appended to that file.
inline Spawned SpawnReadingOutput(
    const std::vector<std::string>& command,
    const std::vector<std::pair<std::string, std::string>>& environment = {},
    const std::filesystem::path& errorFile = {}) {
  // Built before the fork: the child only calls what is safe there.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (argv.size() < 2 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (!errorFile.empty()) {
      const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
    }
    close(out[0]);
    close(out[1]);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return {};
  }
  return {pid, out[0]};
}

}  // namespace e2e
