#include "desktop.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

constexpr int waitMs = 5000;
constexpr int shotWaitMs = 3000;

// The key that types a character on the display's US keyboard.
std::string keyName(char aChar) {
    switch (aChar) {
    case '\\': return "backslash";
    case '.': return "period";
    case '_': return "underscore";
    case '-': return "minus";
    case ':': return "colon";
    default: return std::string(1, aChar);
    }
}

// Fields of /proc/PID/stat after the parenthesised name, which may hold spaces.
std::vector<std::string> statFields(pid_t aPid) {
    std::string stat = slurp("/proc/" + std::to_string(aPid) + "/stat");
    std::vector<std::string> fields;
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return fields;
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

}  // namespace

// --- Gestures --------------------------------------------------------------

Gestures& Gestures::move(Spot aAt) {
    // The middle of the window pixels that show the picture point.
    myWords.insert(myWords.end(), {"mousemove", "--window", myWindow,
                                   std::to_string(aAt.x * pictureScale + pictureScale / 2),
                                   std::to_string(aAt.y * pictureScale + pictureScale / 2)});
    return *this;
}

Gestures& Gestures::click(Spot aAt, int aButton) {
    move(aAt);
    // Without --delay xdotool rests 100 ms after every click.
    myWords.insert(myWords.end(), {"click", "--delay", "0", std::to_string(aButton)});
    ++myClicks;
    return *this;
}

Gestures& Gestures::press(int aButton) {
    myWords.insert(myWords.end(), {"mousedown", std::to_string(aButton)});
    return *this;
}

Gestures& Gestures::release(int aButton) {
    myWords.insert(myWords.end(), {"mouseup", std::to_string(aButton)});
    return *this;
}

Gestures& Gestures::key(const std::string& aName) {
    myWords.insert(myWords.end(), {"key", "--delay", "0", aName});
    ++myKeys;
    return *this;
}

Gestures& Gestures::type(const std::string& aText) {
    for (char c : aText) key(keyName(c));
    return *this;
}

// --- Pictures --------------------------------------------------------------

int colourAt(const RgbImage& aShot, Spot aAt) {
    if (aAt.x < 0 || aAt.y < 0 || aAt.x >= aShot.width || aAt.y >= aShot.height) return -1;
    return colourNumber(aShot.at(aAt.x, aAt.y));
}

// --- Desktop ---------------------------------------------------------------

XSession* Desktop::mySession = nullptr;

void Desktop::SetUpTestSuite() { mySession = new XSession; }

void Desktop::TearDownTestSuite() {
    delete mySession;
    mySession = nullptr;
}

void Desktop::TearDown() {
    for (const std::string& folder : myFolders) std::filesystem::remove_all(folder);
}

std::string Desktop::newFolder() {
    char name[] = "/tmp/window_test.XXXXXX";
    if (!mkdtemp(name)) return "";
    myFolders.push_back(name);
    return name;
}

bool Desktop::perform(const Gestures& aGestures) {
    bool ok = false;
    mySession->xdotool(aGestures.words(), &ok);
    return ok;
}

RgbImage Desktop::shot(const std::string& aWindow, const std::string& aFolder) {
    // Each screenshot is taken away once read, so the next one has the same name.
    const std::string path = aFolder + "/screen000.png";
    RgbImage image;
    perform(Gestures(aWindow).key("F12"));
    // A file still being written does not read as a whole PNG.
    if (eventually([&] { return readPng(path, image); }, shotWaitMs)) std::remove(path.c_str());
    return image;
}

bool Desktop::comesTo(const std::string& aWindow, const std::string& aFolder,
                      const std::function<bool(const RgbImage&)>& aHolds, RgbImage* aLast) {
    RgbImage last;
    bool held = eventually([&] {
        last = shot(aWindow, aFolder);
        return last.width > 0 && aHolds(last);
    }, waitMs);
    if (aLast) *aLast = last;
    return held;
}

std::string Desktop::shownWindowNamed(const std::string& aName, int aWithinMs) {
    // xdotool takes a pattern; the name is matched as it is written.
    std::string pattern;
    for (char c : aName) {
        if (std::strchr("\\.^$|()[]{}*+?", c)) pattern += '\\';
        pattern += c;
    }
    std::string found;
    eventually([&] {
        found = mySession->xdotool({"search", "--onlyvisible", "--name", "^" + pattern + "$"});
        return !found.empty();
    }, aWithinMs);
    return found.substr(0, found.find('\n'));
}

// --- Processes -------------------------------------------------------------

Started startOnDesktop(XSession& aSession, const std::vector<std::string>& aArgv,
                       const std::string& aFolder, const std::vector<std::string>& aEnv) {
    std::vector<std::string> env = aSession.environment();
    env.insert(env.end(), aEnv.begin(), aEnv.end());
    // Kept off the window while it opens, so that no pointer event is ours
    // before the test's first.
    aSession.moveTo("", 0, 0);
    Started s;
    s.program = std::make_unique<Program>(aArgv, env, aFolder);
    s.window = aSession.waitForWindow(s.program->pid(), waitMs);
    if (!s.window.empty()) aSession.focus(s.window);
    return s;
}

double cpuSeconds(pid_t aPid) {
    std::vector<std::string> f = statFields(aPid);
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (f.size() < 13) return -1;
    return double(std::stol(f[11]) + std::stol(f[12])) / double(sysconf(_SC_CLK_TCK));
}

bool hasChild(pid_t aPid) {
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0) continue;
        std::vector<std::string> f = statFields(pid_t(pid));
        // The parent's pid is field 4 of the line, 2 after the name.
        if (f.size() > 1 && std::stol(f[1]) == aPid) found = true;
    }
    closedir(proc);
    return found;
}
