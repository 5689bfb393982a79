// A child process of the tests, for a part of the test that must run in a
// process of its own (the paths that end the program, mounts of its own) or
// for a built program: how it ended and what it wrote. No test framework
// here: the golden-picture tool uses it too.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kit/eventually.h"

extern char** environ;

namespace programkit {

// How a child process ended and what it wrote.
struct Ending {
    bool exited = false;    // through exit or a return from main
    int code = -1;          // the exit status then
    bool timedOut = false;  // killed when its time was up
    int status = -1;        // the raw wait status
    double seconds = 0;     // wall-clock time from start to end
    std::string out, err;   // what it wrote on its standard output and error

    bool exitedWith(int aCode) const { return exited && code == aCode; }
    bool aborted() const { return !timedOut && WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT; }
    std::string output() const { return out + err; }
    std::string how() const {
        if (timedOut) return "killed when its time was up";
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "wait status " + std::to_string(status);
    }
};

// The environment of this process with aChanges made: "NAME=VALUE" sets,
// "NAME" removes.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& aChanges) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    for (const std::string& change : aChanges) {
        const std::string name = change.substr(0, change.find('=')) + "=";
        for (auto it = variables.begin(); it != variables.end();)
            it = it->compare(0, name.size(), name) == 0 ? variables.erase(it) : it + 1;
        if (change.find('=') != std::string::npos) variables.push_back(change);
    }
    return variables;
}

namespace detail {

inline std::string readAll(std::FILE* aFile) {
    std::string text;
    std::rewind(aFile);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, aFile)) > 0;) text.append(buffer, n);
    return text;
}

}  // namespace detail

// Runs aBody in a child process with its standard output and error caught,
// and waits for it to end, killing it after aSeconds. A body that returns
// ends the child with exit status 0.
inline Ending runChild(const std::function<void()>& aBody, int aSeconds = 600) {
    Ending ending;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        return ending;
    }
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        aBody();
        std::fflush(nullptr);
        _exit(0);
    }
    if (pid > 0) {
        int status = 0;
        pid_t done = 0;
        eventually([&] { return (done = waitpid(pid, &status, WNOHANG)) != 0; }, aSeconds * 1000);
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ending.timedOut = true;
        }
        ending.status = status;
        ending.exited = !ending.timedOut && WIFEXITED(status);
        if (ending.exited) ending.code = WEXITSTATUS(status);
    }
    ending.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ending.out = detail::readAll(out);
    ending.err = detail::readAll(err);
    std::fclose(out);
    std::fclose(err);
    return ending;
}

}  // namespace programkit
