// Runs a built program as the user would, in a folder of its own and fed by
// a script for the headless host, and answers how it ended. For tests and
// scenes that need the whole program rather than its parts in our process.
// No test framework here: the golden-picture tool uses it too.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace programkit {

// A headless script in its text form, one step a line, as the host reads it
// from the file named by HEADLESS_SCRIPT.
class ScriptText {
public:
    ScriptText& move(int x, int y) { return line("move " + pair(x, y)); }
    ScriptText& buttons(int aMask) { return line("buttons " + std::to_string(aMask)); }
    ScriptText& click(int x, int y, int aMask = 1) {
        return line("click " + pair(x, y) + " " + std::to_string(aMask));
    }
    ScriptText& key(std::uint16_t aCode) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(aCode));
        return line(std::string("key ") + code);
    }
    ScriptText& keys(std::uint16_t aCode, int aTimes) {
        for (int i = 0; i < aTimes; ++i) key(aCode);
        return *this;
    }
    ScriptText& type(const std::string& aText) { return line("type " + aText); }
    // aPath is taken in the program's folder.
    ScriptText& shot(const std::string& aPath) { return line("shot " + aPath); }

    const std::string& text() const { return myText; }

private:
    static std::string pair(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    ScriptText& line(const std::string& aLine) {
        myText += aLine + "\n";
        return *this;
    }
    std::string myText;
};

struct Ending {
    bool exited = false;    // through exit or a return from main
    int code = -1;          // the exit status then
    bool timedOut = false;  // killed when its time was up
    int status = -1;        // the raw wait status
    double seconds = 0;     // wall-clock time from start to end
    std::string out, err;   // what it wrote on its standard output and error

    bool exitedWith(int aCode) const { return exited && code == aCode; }
    std::string output() const { return out + err; }
    std::string how() const {
        if (timedOut) return "killed when its time was up";
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "wait status " + std::to_string(status);
    }
};

namespace detail {

inline std::string readAll(std::FILE* aFile) {
    std::string text;
    std::rewind(aFile);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, aFile)) > 0;) text.append(buffer, n);
    return text;
}

inline std::string nameOf(const std::string& aSetting) { return aSetting.substr(0, aSetting.find('=') + 1); }

// The environment of this process with HEADLESS_SCRIPT naming aScriptPath
// and the settings aExtra ("NAME=VALUE") in place of any of the same name.
inline std::vector<std::string> environmentWith(const std::string& aScriptPath,
                                                std::vector<std::string> aExtra) {
    aExtra.push_back("HEADLESS_SCRIPT=" + aScriptPath);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        bool replaced = false;
        for (const std::string& e : aExtra) replaced = replaced || nameOf(*v) == nameOf(e);
        if (!replaced) variables.push_back(*v);
    }
    variables.insert(variables.end(), aExtra.begin(), aExtra.end());
    return variables;
}

}  // namespace detail

// Starts aArgv (aArgv[0] a path, or a name looked up along PATH) with
// aFolder as its current folder, aScript as its input and the settings aEnv
// ("NAME=VALUE") in its environment, and waits for it to end, killing it
// after aSeconds. The script file lies outside the folder, so the folder
// holds only what the program made there.
inline Ending run(const std::vector<std::string>& aArgv, const std::string& aFolder,
                  const std::string& aScript, const std::vector<std::string>& aEnv = {},
                  int aSeconds = 600) {
    Ending ending;
    char scriptPath[] = "/tmp/pixwork-scriptXXXXXX";
    const int scriptFd = mkstemp(scriptPath);
    if (scriptFd < 0) return ending;
    const bool written = write(scriptFd, aScript.data(), aScript.size()) == ssize_t(aScript.size());
    close(scriptFd);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!written || !out || !err) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        unlink(scriptPath);
        return ending;
    }

    // Everything the child needs is made before the fork: it only calls
    // what is safe between fork and exec.
    std::vector<std::string> variables = detail::environmentWith(scriptPath, aEnv);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(&v[0]);
    envp.push_back(nullptr);
    std::vector<std::string> args = aArgv;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(aFolder.c_str()) != 0) _exit(126);
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        const auto deadline = start + std::chrono::seconds(aSeconds);
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
    unlink(scriptPath);
    return ending;
}

// The program aProgram over aScript, as the flow tests and scenes run it.
inline Ending runProgram(const std::string& aProgram, const std::string& aFolder,
                         const ScriptText& aScript, int aSeconds = 60) {
    return run({aProgram}, aFolder, aScript.text(), {}, aSeconds);
}

// The same for a program that must end by itself: the host gives it no
// closing F9 (it ends with exit status 3 instead).
inline Ending runSelfEnding(const std::vector<std::string>& aArgv, const std::string& aFolder,
                            const std::string& aScript, std::vector<std::string> aEnv = {}) {
    aEnv.push_back("HEADLESS_CLOSING_PRESSES=0");
    return run(aArgv, aFolder, aScript, aEnv);
}

}  // namespace programkit
