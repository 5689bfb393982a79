// Finding and starting programs, as the C library of DOS did.
#pragma once

// Looks name up in the current folder, then in each folder of PATH, then in
// the running program's own folder; a name with a folder in it only there.
// Each system finds its own program file for a DOS name: on POSIX systems a
// name ending in ".exe" also finds the program without that ending, on
// Windows a name without it also finds the one with it. Answers the path
// found, in a buffer that the next call reuses, or null; null too for a
// program of another system that no emulator here runs (a DOS program
// without DOSBox), and always where the host cannot start programs.
const char* searchpath(const char* name);

// Runs the program that searchpath finds for name, through the host, and
// waits for it to end: on a desktop directly (no shell reads the name),
// with the caller's environment and folder; a DOS program through DOSBox
// with that folder as drive C:, a Windows program elsewhere through Wine.
// The display steps aside meanwhile. Answers the exit status of what was
// run, or -1 when nothing was found or it could not be run.
int runprogram(const char* name);

// Tells the user why searchpath found no program for name, where the host
// shows such notes, so that a start that does nothing does not leave them
// wondering: that there is none, by the name this system knows it by
// ("tarmaq not found" for "tarmaq.exe" on POSIX systems), or what it would
// take to run the one there is.
void notfound(const char* name);
