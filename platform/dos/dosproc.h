// Finding and starting programs, as the C library of DOS did.
#pragma once

// Looks name up in the current folder, then in each folder of PATH, then in
// the running program's own folder; a name with a folder in it only there.
// Each system finds its own program file for a DOS name: on POSIX systems a
// name ending in ".exe" also finds the program without that ending, on
// Windows a name without it also finds the one with it. Answers the path
// found, in a buffer that the next call reuses, or null; always null where
// the host cannot start programs.
const char* searchpath(const char* name);

// Runs the program that searchpath finds for name, through the host: on a
// desktop directly (no shell reads the name), with the caller's environment
// and folder, and waits for it to end. The display steps aside meanwhile.
// Answers the program's exit status, or -1 when it was not found or could
// not be run.
int runprogram(const char* name);

// Tells the user that no program was found for name, by the name this
// system knows it by ("tarmaq not found" for "tarmaq.exe" on POSIX
// systems), where the host shows such notes, so that a start that does
// nothing does not leave them wondering.
void notfound(const char* name);
