#pragma once
// Runs the game binary as a child process, as a player's shell would.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

inline std::string gameBinary() { return std::string(SKYVALE_BINARY_DIR) + "/skyvale"; }

struct ChildResult {
    int status = 0; // as waitpid gives it
    std::string output; // stdout and stderr together
    bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool signalled() const { return WIFSIGNALED(status); }
};

// Where the child runs: its environment changes (an empty value unsets the variable), folder,
// and the largest file it may write (as `ulimit -f` sets it), in bytes.
struct Surroundings {
    std::map<std::string, std::optional<std::string>> env;
    std::string folder;
    std::optional<rlim_t> fileSizeLimit;
};

// Starts the game with `args`, its output into a pipe; returns the pid and the read end.
inline pid_t startGame(const std::vector<std::string>& args, int& readEnd, const Surroundings& around = {})
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        for (const auto& [name, value] : around.env) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        if (!around.folder.empty() && ::chdir(around.folder.c_str()) != 0) ::_exit(126);
        if (around.fileSizeLimit) {
            const rlimit limit{*around.fileSizeLimit, *around.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        std::vector<std::string> all{gameBinary()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// The output of a started game, once it has ended.
inline ChildResult waitForGame(pid_t pid, int readEnd)
{
    ChildResult r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) r.output.append(buffer, static_cast<std::size_t>(n));
    ::close(readEnd);
    ::waitpid(pid, &r.status, 0);
    return r;
}

inline ChildResult runGame(const std::vector<std::string>& args, const Surroundings& around = {})
{
    int readEnd = -1;
    const pid_t pid = startGame(args, readEnd, around);
    return waitForGame(pid, readEnd);
}

} // namespace test
