// Runs a built program headless in a child process, as a user would start
// it: its script in a file, a folder to work in, and everything it wrote on
// standard output and standard error.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;     // the raw wait status
    std::string output;  // standard output and standard error, as they came
    double seconds = 0;  // wall-clock time from start to end

    bool exitedWith(int aCode) const { return WIFEXITED(status) && WEXITSTATUS(status) == aCode; }
    std::string how() const {
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "wait status " + std::to_string(status);
    }
};

// Runs aArgv (aArgv[0] a path, or a name looked up along PATH) in aFolder
// with the script aScript and the settings aEnv ("NAME=VALUE") added to the
// environment. The program must end by itself: the host gives it no closing
// F9 (it ends with exit status 3 instead).
inline ProgramRun runProgram(const std::vector<std::string>& aArgv, const std::string& aFolder,
                             const std::string& aScript, const std::vector<std::string>& aEnv = {}) {
    ProgramRun run;
    char scriptName[] = "/tmp/scriptXXXXXX";
    const int scriptFd = mkstemp(scriptName);
    if (scriptFd < 0) return run;
    close(scriptFd);
    std::ofstream(scriptName, std::ios::binary) << aScript;

    int fds[2];
    if (pipe(fds) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        if (chdir(aFolder.c_str()) != 0) _exit(126);
        setenv("HEADLESS_SCRIPT", scriptName, 1);
        setenv("HEADLESS_CLOSING_PRESSES", "0", 1);
        for (const std::string& setting : aEnv) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        for (const std::string& arg : aArgv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
    close(fds[0]);
    if (child > 0) waitpid(child, &run.status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unlink(scriptName);
    return run;
}
