// Times one run of a command as a child process: wall time from fork to reaping, and the
// child's peak resident memory as the kernel counts it (for a shell, its largest child).
// Prints "SECONDS PEAK_KIB EXIT_STATUS"; the command's own output goes to /dev/null.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench.h"

namespace vantelo::bench {

namespace {

double seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int measure(const Args& args) {
    std::string cwd;
    std::size_t at = 0;
    if (at + 1 < args.size() && args[at] == "--cwd") {
        cwd = args[at + 1];
        at += 2;
    }
    if (at >= args.size() || args[at] != "--" || at + 1 >= args.size()) {
        std::fputs("usage: vantelo-bench measure [--cwd DIR] -- COMMAND ARGS...\n", stderr);
        return 64;
    }
    std::vector<char*> argv;
    for (std::size_t i = at + 1; i < args.size(); ++i)
        argv.push_back(const_cast<char*>(args[i].c_str()));
    argv.push_back(nullptr);

    double start = seconds();
    pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 2;
    }
    double elapsed = seconds() - start;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.6f %ld %d\n", elapsed, usage.ru_maxrss, code);
    return 0;
}

}  // namespace vantelo::bench
