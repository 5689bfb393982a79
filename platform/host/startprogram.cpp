/*
 * Starts a child process and blocks until it ends, folding its exit status or its signal into one
 * number.
 */
#include "startprogram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace machine {

int spawnAndWait(const char* path, char* const argv[]) {
    pid_t child;
    if (posix_spawn(&child, path, nullptr, nullptr, argv, environ) != 0) return -1;
    int status;
    pid_t waited;
    // A signal handled here can break off the wait while the child still runs, so EINTR starts it
    // again.
    do waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) return WEXITSTATUS(status);
    if (waited == child && WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace machine
