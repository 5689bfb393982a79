// The page's own system calls, beside platform/posix/ and platform/win/.
//
// The C library's renameat and fsync, made to keep the page's files in the
// page's store (page/carstore.js): a file renamed into the current folder
// (how a save puts its finished new file in place) or synced there is written
// to the store first, and the call returns only once the store's transaction
// has completed; the program waits meanwhile (Asyncify), as it does for
// events. When the store cannot take the file the call fails with EIO and the
// rename does not happen, so the program's own folder never holds what the
// store does not: a save either is kept or says it failed. A save's new file
// is synced as before until it takes its name; a file the store would never
// keep (outside the folder, or under a name of a save's new file) fails with
// EIO as well, the page told why: nothing is called saved that a reload loses.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

// Each answers 0, an errno of the file system, -1 where the store failed
// or -2 for a descriptor that is not open.
EM_ASYNC_JS(int, js_renameat_stored, (int fromFolder, const char* from, int toFolder, const char* to), {
    // A name relative to a folder's descriptor, or to the current folder.
    const pathAt = (folder, name) => {
        if (name.startsWith('/')) return name;
        if (folder === -100) return FS.cwd() + '/' + name;  // AT_FDCWD
        const stream = FS.getStream(folder);
        return stream ? stream.path + '/' + name : null;
    };
    const source = pathAt(fromFolder, UTF8ToString(from)), target = pathAt(toFolder, UTF8ToString(to));
    if (source === null || target === null) return -2;
    try {
        if (Module.keepInStore) await Module.keepInStore(target, FS.readFile(source));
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
    if (!Module.keepInStore || !FS.isFile(stream.node.mode)) return 0;
    if (Module.host.store.isNewFile(PATH.basename(stream.path))) return 0;  // kept once it takes its name
    try {
        await Module.keepInStore(stream.path, FS.readFile(stream.path));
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

extern "C" int renameat(int aFromFolder, const char* aFrom, int aToFolder, const char* aTo) {
    return answer(js_renameat_stored(aFromFolder, aFrom, aToFolder, aTo));
}

extern "C" int fsync(int aFd) { return answer(js_fsync_stored(aFd)); }
