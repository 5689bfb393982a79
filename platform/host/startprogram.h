// Starting a program on a desktop: what the desktop hosts share.
#pragma once

namespace machine {

// Runs the program at path directly (no shell reads its name), with the
// caller's environment and folder, and waits for it. Answers its exit
// status, 128 + the signal that ended it, or -1 when it could not be run.
int spawnAndWait(const char* path, char* const argv[]);

}  // namespace machine
