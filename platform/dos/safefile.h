// Files of the host as their users expect them kept: read only when they
// are regular files, and replaced so that a save never loses one. Every
// file that replaces one a user keeps (a car, carpng's pictures) goes
// through replaceFile.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

// Opens a regular file for reading ("rb"). Anything else (a folder, a named
// pipe, a terminal, a device) is refused at once, with nullptr: nothing
// waits for a writer that may never come.
std::FILE* openRegularFile(const std::string& aPath);

// Whether the two paths stand for one existing file, through links of
// either kind.
bool sameFile(const std::string& aOne, const std::string& aOther);

// Makes an empty file under aPath where nothing has that name yet, in one
// step, so that no other program takes the name meanwhile: the name of a
// file to be written next, which replaceFile then fills. False when
// something has the name, a link to nothing too, or no file can be made.
bool claimName(const std::string& aPath);

enum class ReplaceResult { Ok, CantOpen, CantSave };

// Writes a file's new content, which aWrite puts into the stream it is
// handed, answering whether it could. The rules:
// - The file under the name stays whole until the new one is complete: a
//   write that fails part way (a full disk) leaves it as it was (CantSave).
// - The new file keeps the owner, group and permissions of the old one. A
//   link to the file is written through, into the file it leads to; a link
//   that leads nowhere is refused.
// - Where a new file could not be the same file as the old one (the folder
//   may not be written, the file has other names, or its owner or group
//   cannot be kept), the old one is written where it is; a failure part way
//   is CantSave then too.
// - A name that cannot be created or opened for writing, or that stands for
//   a folder, a device or a write-protected file (no write bit for anyone,
//   even where the user may write anything), is CantOpen.
// - What a write killed half way left beside a file goes with the next
//   write in that folder. Every name the file system takes works: the
//   temporary name never makes it too long.
ReplaceResult replaceFile(const std::string& aPath, const std::function<bool(std::FILE*)>& aWrite);
