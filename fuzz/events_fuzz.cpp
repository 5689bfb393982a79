// Any stream of pointer moves, button changes and keys through the real
// editor: its windows, its controls and its event loop, as the program runs
// them. Nothing in the stream is left out; F9 and "Exit" end a run as they
// end the program, and so does the end of the stream (the host's F9).
//
// The editor builds its windows once, by static initialisation, and main
// deletes them, so every input runs the program in a process of its own,
// forked from a copy of the process made before anything ran. The run hands
// its coverage counters back to libFuzzer's process. It sees the machine's
// folders read-only and works in an empty tmpfs of its own, since a typed
// file name may name any file.
//
// The input, step by step: a byte that says what comes, then its operands.
//   byte % 8 = 0, 1  move near the screen: x, y (2 bytes each, big-endian),
//                    x taken modulo 800 less 80, y modulo 640 less 80
//              2     move anywhere: x, y (4 bytes each, signed)
//              3     buttons: the byte's own bits 3 to 5 are the new mask
//              4     click near the screen: x, y as above, then a byte
//                    whose low 3 bits are the buttons pressed
//              5, 6  key: its 16-bit code (2 bytes)
//              7     type: one character (1 byte)
// A step whose operands are cut off by the end of the input is dropped.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "layout.h"

int pixwork_main(int argc, char* argv[]);

// The bounds of the inline 8-bit coverage counters of this program, one
// section (this file is not instrumented; see CMakeLists.txt).
extern "C" __attribute__((weak, visibility("hidden"))) std::uint8_t __start___sancov_cntrs;
extern "C" __attribute__((weak, visibility("hidden"))) std::uint8_t __stop___sancov_cntrs;

namespace {

class Reader {
public:
    Reader(const std::uint8_t* aData, size_t aSize) : myData(aData), mySize(aSize) {}
    bool take(size_t aCount, std::uint32_t& aValue) {
        if (mySize - myNext < aCount) return false;
        aValue = 0;
        for (size_t i = 0; i < aCount; ++i) aValue = aValue << 8 | myData[myNext++];
        return true;
    }

private:
    const std::uint8_t* myData;
    size_t mySize;
    size_t myNext = 0;
};

bool nearPoint(Reader& aIn, int& aX, int& aY) {
    std::uint32_t x, y;
    if (!aIn.take(2, x) || !aIn.take(2, y)) return false;
    aX = int(x % 800) - 80;
    aY = int(y % 640) - 80;
    return true;
}

headless::Script decode(const std::uint8_t* aData, size_t aSize) {
    headless::Script script;
    Reader in(aData, aSize);
    std::uint32_t op, a, b;
    int x, y;
    while (in.take(1, op)) {
        switch (op % 8) {
        case 0:
        case 1:
            if (!nearPoint(in, x, y)) return script;
            script.move(x, y);
            break;
        case 2:
            if (!in.take(4, a) || !in.take(4, b)) return script;
            script.move(int(std::int32_t(a)), int(std::int32_t(b)));
            break;
        case 3:
            script.buttons(int(op >> 3 & 7));
            break;
        case 4:
            if (!nearPoint(in, x, y) || !in.take(1, a)) return script;
            script.click(x, y, int(a & 7));
            break;
        case 5:
        case 6:
            if (!in.take(2, a)) return script;
            script.key(std::uint16_t(a));
            break;
        case 7:
            if (!in.take(1, a)) return script;
            script.type(std::string(1, char(a)));
            break;
        }
    }
    return script;
}

// The sandbox ---------------------------------------------------------------

// The runs' working folder: made once, a fresh tmpfs in each run, removed
// at exit (so a plain array, not a string that may be gone by then).
char workFolder[] = "/tmp/eventsfuzzXXXXXX";

void makeWorkFolder() {
    if (!mkdtemp(workFolder)) std::abort();
    std::atexit([] { rmdir(workFolder); });
}

bool writeFile(const char* aPath, const std::string& aText) {
    const int fd = open(aPath, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    const bool good = write(fd, aText.data(), aText.size()) == ssize_t(aText.size());
    return close(fd) == 0 && good;
}

// Mounts of our own without being root: a user namespace in which we are.
bool enterUserNamespace() {
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeFile("/proc/self/setgroups", "deny") &&
           writeFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           writeFile("/proc/self/gid_map", "0 " + gid + " 1");
}

// Every folder of the machine read-only, and an empty working folder with
// the editor's "tarmaq" folder and a car file in it, so that the default
// name opens and saves.
bool enterSandbox() {
    if (unshare(CLONE_NEWNS) != 0 && !enterUserNamespace()) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    mount_attr readOnly{};
    readOnly.attr_set = MOUNT_ATTR_RDONLY;
    if (mount_setattr(AT_FDCWD, "/", AT_RECURSIVE, &readOnly, sizeof readOnly) != 0) return false;
    if (mount("tmpfs", workFolder, "tmpfs", 0, "size=1m") != 0 || chdir(workFolder) != 0) return false;
    std::string car = "CCar ";
    for (int k = 0; k < layout::columns * layout::rows; ++k) car += std::to_string(k % 17 - 1) + " ";
    return mkdir("tarmaq", 0777) == 0 && writeFile("tarmaq/car00.car", car);
}

// The runs ------------------------------------------------------------------
//
// Forking libFuzzer's process costs several milliseconds once its tables
// are filled, so a server forked before libFuzzer sets up (from
// LLVMFuzzerInitialize) forks the runs instead. It takes each input over a
// socket and answers how the run ended; the counters come back through
// memory that the three processes share.

std::uint8_t* sharedCounters = nullptr;
int serverSocket = -1;  // the fuzzer's end; the server has the other

std::uint8_t* counters() { return &__start___sancov_cntrs; }
size_t counterCount() { return size_t(&__stop___sancov_cntrs - &__start___sancov_cntrs); }

bool sendAll(int aFd, const void* aData, size_t aSize) {
    const char* p = static_cast<const char*>(aData);
    while (aSize > 0) {
        const ssize_t n = send(aFd, p, aSize, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        aSize -= size_t(n);
    }
    return true;
}

bool receiveAll(int aFd, void* aData, size_t aSize) {
    char* p = static_cast<char*>(aData);
    while (aSize > 0) {
        const ssize_t n = recv(aFd, p, aSize, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        aSize -= size_t(n);
    }
    return true;
}

// One run of the editor, in a process of its own: its counters count this
// run only.
[[noreturn]] void runEditor(const std::vector<std::uint8_t>& aInput) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::memset(counters(), 0, counterCount());
    if (!enterSandbox()) {
        std::perror("events_fuzz: no sandbox");
        _exit(125);
    }
    headless::play(decode(aInput.data(), aInput.size()));
    pixwork_main(0, nullptr);
    std::memcpy(sharedCounters, counters(), counterCount());
    _exit(0);
}

[[noreturn]] void serve(int aSocket) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<std::uint8_t> input;
    for (;;) {
        std::uint32_t size;
        if (!receiveAll(aSocket, &size, sizeof size)) _exit(0);
        input.resize(size);
        if (!receiveAll(aSocket, input.data(), size)) _exit(0);
        const pid_t child = fork();
        if (child == 0) runEditor(input);
        int status = -1;
        while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!sendAll(aSocket, &status, sizeof status)) _exit(0);
    }
}

void startServer() {
    void* shared = mmap(nullptr, counterCount(), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int ends[2];
    if (shared == MAP_FAILED || socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::abort();
    sharedCounters = static_cast<std::uint8_t*>(shared);
    makeWorkFolder();
    const pid_t server = fork();
    if (server < 0) std::abort();
    if (server == 0) {
        close(ends[0]);
        serve(ends[1]);
    }
    close(ends[1]);
    serverSocket = ends[0];
}

// Runs the editor over the input and answers the wait status of the run.
int runStatus(const std::uint8_t* aData, size_t aSize) {
    const std::uint32_t size = std::uint32_t(aSize);
    int status;
    if (!sendAll(serverSocket, &size, sizeof size) || !sendAll(serverSocket, aData, aSize) ||
        !receiveAll(serverSocket, &status, sizeof status)) {
        std::fprintf(stderr, "events_fuzz: lost the server\n");
        std::abort();
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        std::memcpy(counters(), sharedCounters, counterCount());
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (counterCount() == 0) {
        std::fprintf(stderr, "events_fuzz: built without coverage counters\n");
        std::abort();
    }
    startServer();
    // An editor that may not be fenced in is not let loose at all.
    const int status = runStatus(nullptr, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "events_fuzz: needs a mount namespace of its own (root, or user namespaces)\n");
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const int status = runStatus(data, size);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "events_fuzz: the editor died of signal %d\n", WTERMSIG(status));
    else
        std::fprintf(stderr, "events_fuzz: the editor ended with exit status %d\n", WEXITSTATUS(status));
    std::abort();
}
