// The car a user hands the editor on its command line, by host path: the
// name its file-name fields offer for it, so that "Save" writes that file.
#pragma once
#include <cstddef>
#include <string>

// The DOS name of the car at aHostPath, at most aLongest characters:
// relative to the current folder when the file is below it, else from the
// root. When that is too long, the file's own folder becomes the current
// one and its bare name is the answer. Empty, with the current folder as
// it was, when not even that fits or a character has no DOS form.
std::string offeredName(const std::string& aHostPath, std::size_t aLongest);

// Whether the DOS name stands for nothing yet, not even a link: a save
// under it makes a new file and replaces none.
bool namesNothingYet(const std::string& aDosName);
