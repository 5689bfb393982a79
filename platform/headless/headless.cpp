// The scripted host for tests (what it does is said in headless.h).
//
// Supports: pointer and keys from a script, in order; the display's close
// from the script, its question answered as the script says; notes and
// program starts recorded for the test, the title and the questions asked
// into a file the script names; files dropped, from the script;
// screenshots into PNG files (the script's "shot"); starting programs for
// real, or refusing to.
// Lacks: a display, touch, a keyboard on request.
#include "headless.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "bioskeys.h"
#include "closing.h"
#include "dropped.h"
#include "framebuffer.h"
#include "pngfile.h"
#include "safefile.h"
#include "host.h"
#include "input.h"
#include "keyboard.h"
#include "keymap.h"
#include "startprogram.h"

namespace headless {

namespace {

// A program that does not end on F9 would otherwise run for ever.
constexpr int defaultClosingPresses = 1000;
// The exit status when the script cannot be read, apart from any status
// of the program's own.
constexpr int scriptUnreadable = 4;

struct Player {
    Script script;
    size_t next = 0;
    int closing = 0;
    int maxClosing = defaultClosingPresses;
    int opens = 0;
    int programRuns = 0;
    bool open = false;
    bool loaded = false;
    bool runsPrograms = true;
    std::vector<std::string> notes;
    std::string title;
    std::vector<std::string> questions;
};
Player player;

void loadScriptFile() {
    player.loaded = true;
    // A test that expects the program to end by itself before the script
    // runs out sets this to 0, so that the program cannot lean on F9.
    if (const char* limit = std::getenv("HEADLESS_CLOSING_PRESSES")) player.maxClosing = std::atoi(limit);
    const char* path = std::getenv("HEADLESS_SCRIPT");
    if (!path) return;
    std::string text, error;
    if (std::FILE* file = openRegularFile(path)) {
        char block[65536];
        for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
        if (std::ferror(file)) error = "a read failed";
        std::fclose(file);
    } else {
        error = "no regular file that can be read";
    }
    if (error.empty()) player.script.parse(text, error);
    if (!error.empty()) {
        std::fprintf(stderr, "headless: cannot read script %s: %s\n", path, error.c_str());
        std::exit(scriptUnreadable);
    }
}

// Hands over steps until one of them is input or the script runs out.
void feed() {
    if (!player.loaded) loadScriptFile();
    while (player.next < player.script.steps.size()) {
        Script::Step& s = player.script.steps[player.next++];
        switch (s.kind) {
        case Script::Step::Pointer:
            machine::pushPointer(s.x, s.y, s.buttons);
            return;
        case Script::Step::Key:
            machine::pressKey(s.code, false);
            return;
        case Script::Step::Then:
            s.run();
            break;
        }
    }
    if (++player.closing > player.maxClosing) {
        std::fprintf(stderr, "headless: the program did not end after %d closing presses\n", player.maxClosing);
        std::exit(3);
    }
    machine::pushKey(KeyF9);
}

class HeadlessHost : public machine::Host {
public:
    bool open(const char*) override {
        ++player.opens;
        player.open = true;
        machine::resetKeyboard();
        return true;
    }
    void close() override { player.open = false; }
    void pump(bool) override {
        if (machine::inputEmpty()) feed();
    }
    bool runsPrograms() override { return player.runsPrograms; }
    int runProgram(const char* aPath, char* const aArgv[]) override {
        ++player.programRuns;
        return machine::spawnAndWait(aPath, aArgv);
    }
    void note(const char* aText) override { player.notes.push_back(aText); }
    void title(const char* aText) override { player.title = aText; }
};

}  // namespace

Script& Script::move(int x, int y) {
    x_ = x;
    y_ = y;
    steps.push_back(Step{Step::Pointer, x, y, buttons_, 0, nullptr});
    return *this;
}

Script& Script::buttons(int mask) {
    buttons_ = mask;
    steps.push_back(Step{Step::Pointer, x_, y_, mask, 0, nullptr});
    return *this;
}

Script& Script::click(int x, int y, int mask) { return move(x, y).buttons(mask).buttons(0); }

Script& Script::key(std::uint16_t code) {
    steps.push_back(Step{Step::Key, 0, 0, 0, code, nullptr});
    return *this;
}

Script& Script::hold(const machine::HeldKeys& held) {
    return then([held] { machine::reportHeldKeys(held); });
}

Script& Script::type(const std::string& text) {
    for (char c : text) key(machine::biosCodeForChar(c));
    return *this;
}

Script& Script::then(std::function<void()> step) {
    steps.push_back(Step{Step::Then, 0, 0, 0, 0, std::move(step)});
    return *this;
}

Script& Script::shot(const std::string& path) {
    return then([path] {
        if (!machine::savePng(path.c_str(), machine::framebuffer()))
            std::fprintf(stderr, "headless: cannot write %s\n", path.c_str());
    });
}

Script& Script::closeDisplay(bool answer) {
    // Between two polls, as the window system's close comes.
    return then([answer] {
        machine::displayClosed([answer](const char* aQuestion) {
            player.questions.push_back(aQuestion);
            return answer;
        });
    });
}

Script& Script::record(const std::string& path) {
    return then([path] {
        std::string text = "title: " + player.title + "\n";
        for (const std::string& q : player.questions) text += "asked: " + q + "\n";
        std::FILE* file = std::fopen(path.c_str(), "w");
        const bool written = file && std::fputs(text.c_str(), file) >= 0;
        if ((file && std::fclose(file) != 0) || !written)
            std::fprintf(stderr, "headless: cannot write %s\n", path.c_str());
    });
}

Script& Script::drop(const std::string& path) {
    return then([path] { machine::dropFile(path); });
}

bool Script::parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        bool ok = true;
        if (verb == "move") {
            int x, y;
            ok = bool(words >> x >> y) && (move(x, y), true);
        } else if (verb == "buttons") {
            int m;
            ok = bool(words >> m) && (buttons(m), true);
        } else if (verb == "click") {
            int x, y, m = MouseLeftButton;
            ok = bool(words >> x >> y);
            if (ok && !(words >> m)) m = MouseLeftButton;
            if (ok) click(x, y, m);
        } else if (verb == "key") {
            std::string code;
            char* end = nullptr;
            unsigned long value = 0;
            if (words >> code) value = std::strtoul(code.c_str(), &end, 0);
            ok = end && *end == '\0' && value <= 0xFFFF;
            if (ok) key(std::uint16_t(value));
        } else if (verb == "hold") {
            machine::HeldKeys held;
            for (std::string name; ok && words >> name;) {
                if (name == "shift") held.leftShift = true;
                else if (name == "ctrl") held.ctrl = true;
                else if (name == "alt") held.alt = true;
                else ok = false;
            }
            if (ok) hold(held);
        } else if (verb == "type" || verb == "drop") {
            std::string rest;
            std::getline(words, rest);
            rest = rest.empty() ? rest : rest.substr(1);
            if (verb == "type") type(rest);
            else ok = !rest.empty() && (drop(rest), true);
        } else if (verb == "close") {
            std::string answer;
            ok = bool(words >> answer) && (answer == "yes" || answer == "no") && (closeDisplay(answer == "yes"), true);
        } else if (verb == "shot" || verb == "record") {
            std::string path;
            ok = bool(words >> path) && ((verb == "shot" ? shot(path) : record(path)), true);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}

void play(Script script) {
    machine::inputClear();
    machine::resetKeyboard();
    machine::setCloseQuestion("");
    player = Player();
    player.loaded = true;
    player.script = std::move(script);
}

void refusePrograms() { player.runsPrograms = false; }

int closingPresses() { return player.closing; }
const std::vector<std::string>& notes() { return player.notes; }
int opens() { return player.opens; }
bool isOpen() { return player.open; }
int programRuns() { return player.programRuns; }

}  // namespace headless

namespace machine {
Host& host() {
    static headless::HeadlessHost instance;
    return instance;
}
}  // namespace machine
