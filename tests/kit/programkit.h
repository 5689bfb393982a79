// Runs a built program as the user would, in a folder of its own and fed by
// a script for the headless host, and answers how it ended. For tests and
// scenes that need the whole program rather than its parts in our process.
// No test framework here: the golden-picture tool uses it too.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/child.h"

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
    // The shifting keys held from now on ("shift ctrl", "" for none).
    ScriptText& hold(const std::string& aKeys) { return line("hold " + aKeys); }
    // aPath is taken in the program's folder.
    ScriptText& shot(const std::string& aPath) { return line("shot " + aPath); }
    // The window's close button; a question it asks is answered aYes.
    ScriptText& closeWindow(bool aYes) { return line(aYes ? "close yes" : "close no"); }
    // The title and the questions asked so far, into aPath (one a line:
    // "title: ...", "asked: ...").
    ScriptText& record(const std::string& aPath) { return line("record " + aPath); }
    // A file dropped on the window, by host path.
    ScriptText& drop(const std::string& aPath) { return line("drop " + aPath); }

    const std::string& text() const { return myText; }

private:
    static std::string pair(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    ScriptText& line(const std::string& aLine) {
        myText += aLine + "\n";
        return *this;
    }
    std::string myText;
};

// Starts aArgv (aArgv[0] a path, or a name looked up along PATH) with
// aFolder as its current folder, aScript as its input and the settings aEnv
// ("NAME=VALUE") in its environment, and waits for it to end, killing it
// after aSeconds. The script file lies outside the folder, so the folder
// holds only what the program made there.
inline Ending run(const std::vector<std::string>& aArgv, const std::string& aFolder,
                  const std::string& aScript, std::vector<std::string> aEnv = {},
                  int aSeconds = 600) {
    char scriptPath[] = "/tmp/pixwork-scriptXXXXXX";
    const int scriptFd = mkstemp(scriptPath);
    if (scriptFd < 0) return Ending();
    const bool written = write(scriptFd, aScript.data(), aScript.size()) == ssize_t(aScript.size());
    close(scriptFd);
    if (!written) {
        unlink(scriptPath);
        return Ending();
    }

    // Everything the child needs is made before the fork: it only calls
    // what is safe between fork and exec.
    aEnv.push_back(std::string("HEADLESS_SCRIPT=") + scriptPath);
    std::vector<std::string> variables = environmentWith(aEnv);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(&v[0]);
    envp.push_back(nullptr);
    std::vector<std::string> args = aArgv;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    const Ending ending = runChild([&] {
        if (chdir(aFolder.c_str()) != 0) _exit(126);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }, aSeconds);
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
