// The page's own system calls, beside platform/posix/ and platform/win/.
//
// The C library's dup, mended for the browser: Emscripten's own opens the
// file again by its path with the flags it was first opened with, so a file
// made with O_EXCL (as mkstemp makes them) cannot be duplicated at all. This
// one makes a second descriptor of the same open file. Unlike a system's,
// the two keep positions of their own.
#include <emscripten.h>

#include <cerrno>
#include <unistd.h>

EM_JS(int, js_dup, (int fd), {
    const stream = FS.getStream(fd);
    try {
        return stream ? FS.createStream(stream).fd : -1;
    } catch (e) {
        return -1;  // no descriptor left
    }
});

extern "C" int dup(int aFd) {
    const int fd = js_dup(aFd);
    if (fd < 0) errno = EBADF;
    return fd;
}
