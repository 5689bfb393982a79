// The C library's rename and fsync, made to keep the page's files in the
// page's store (carstore.js): a file renamed into the current folder (how a
// save puts its finished new file in place) or synced there is written to
// the store first, and the call returns only once the store's transaction
// has completed; the program waits meanwhile (Asyncify), as it does for
// events. When the store cannot take the file the call fails with EIO and
// the rename does not happen, so the program's own folder never holds what
// the store does not: a save either is kept or says it failed. Files the
// store does not keep (hidden ones, those outside the folder) are renamed
// and synced as before.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

// Each answers 0, an errno of the file system, or -1 where the store failed.
EM_ASYNC_JS(int, js_rename_stored, (const char* from, const char* to), {
    const source = UTF8ToString(from), target = UTF8ToString(to);
    const name = Module.storedName ? Module.storedName(target) : null;
    try {
        if (name) await Module.host.store.write(name, FS.readFile(source));
    } catch (e) {
        if (e instanceof FS.ErrnoError) return e.errno;
        return -1;  // the store said why, to its listeners
    }
    try {
        FS.rename(source, target);
        return 0;
    } catch (e) {
        if (e instanceof FS.ErrnoError) return e.errno;
        throw e;
    }
});

EM_ASYNC_JS(int, js_fsync_stored, (int fd), {
    const stream = FS.getStream(fd);
    if (!stream) return -2;
    const name = Module.storedName ? Module.storedName(stream.path) : null;
    if (!name || !FS.isFile(stream.node.mode)) return 0;
    try {
        await Module.host.store.write(name, FS.readFile(stream.path));
        return 0;
    } catch (e) {
        if (e instanceof FS.ErrnoError) return e.errno;
        return -1;
    }
});

namespace {
int answer(int aResult) {
    if (aResult == 0) return 0;
    errno = aResult == -1 ? EIO : aResult == -2 ? EBADF : aResult;
    return -1;
}
}  // namespace

extern "C" int rename(const char* aFrom, const char* aTo) { return answer(js_rename_stored(aFrom, aTo)); }

extern "C" int fsync(int aFd) { return answer(js_fsync_stored(aFd)); }
