// What the program search of dosproc.cpp asks of the system it runs on:
// what a program file is called there and where it may lie. The search
// itself, its order and its PATH, is the same on every system;
// posix/programfiles.cpp and win/programfiles.cpp answer these.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "programkind.h"

namespace programfiles {

// The characters that make a program name a path ("tarmaq\game.exe", and
// on Windows a drive, "C:game.exe"), looked for there alone.
extern const char folderMarks[];
// What separates the folders of PATH.
extern const char pathSeparator;
// The file that reads as empty, for a program that must be given one.
extern const char nullDevice[];

// PATH as UTF-8, empty when it is not set.
std::string pathVariable();
// One entry of PATH as the folder to search, or empty for none.
std::string pathFolder(std::string aEntry);
// The folder of the running program's own file, empty when the system does
// not tell.
std::string ownFolder();

// The program files a DOS program name stands for, in the order they are
// looked for.
std::vector<std::string> fileNames(const std::string& aName);
// The full path of the program file aFile in the host folder aFolder (""
// for the current one), or empty when none can be run there. With aExact
// the name as written; otherwise a name that equals it but for case, where
// the system tells case apart at all (elsewhere nothing more is found).
std::string programIn(const std::string& aFolder, const std::string& aFile, bool aExact);
// The full path of the program file a DOS path names, or empty.
std::string programAt(const std::string& aDosPath);

// The file at the host path aPath, opened to read its bytes, or null.
std::FILE* openProgram(const std::string& aPath);
// The full name of the current folder, empty when the system cannot tell
// it (the folder is gone).
std::string currentFolder();

// Whether the system starts a program of aKind by itself; one it does not
// is run by an emulator found as dosproc.cpp says.
bool runsItself(ProgramKind aKind);
// The folder beside the running program that the emulators come in where
// they come with it, looked in before anything else; empty where none do.
std::string ownEmulatorFolder();
// The folders, beyond the program search, where the emulators of other
// systems' programs are usually installed, in the order looked in.
std::vector<std::string> emulatorFolders();

// What the user does to have an emulator that the system's own package
// manager calls aPackage: "install dosbox".
std::string howToGet(const std::string& aPackage);

// The name a program is called by, from the plain name it was started by,
// as the DOS shell of the system would have called it.
std::string calledAs(std::string aName);

}  // namespace programfiles
