#pragma once
// Runs the game binary as a child process, as a player's shell would.
#include <sys/wait.h>
#include <unistd.h>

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

// Starts the game with `args`, its output into a pipe; returns the pid and the read end.
inline pid_t startGame(const std::vector<std::string>& args, int& readEnd)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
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

inline ChildResult runGame(const std::vector<std::string>& args)
{
    int readEnd = -1;
    const pid_t pid = startGame(args, readEnd);
    ChildResult r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) r.output.append(buffer, static_cast<std::size_t>(n));
    ::close(readEnd);
    ::waitpid(pid, &r.status, 0);
    return r;
}

} // namespace test
