// carpng thumbnail SIZE CAR PNG: the picture a file manager shows for a car
// file, and the icons made from a car. It is run by the file manager's
// thumbnailer with the paths as separate arguments, never through a shell.
#pragma once
#include <string>
#include <vector>

// The largest picture made; a larger SIZE gets this one.
constexpr int THUMBNAIL_SIDE_MAX = 1024;

// A square picture of SIZE pixels a side (15 to THUMBNAIL_SIDE_MAX), the
// car centred in it at the largest whole scale that fits, empty cells and
// the margin transparent. aArgs are the words after "thumbnail". Answers
// the exit status: 0 done, 1 the car did not read or the picture could not
// be saved (then no picture is made), 2 a command line it does not take.
int thumbnailCommand(const std::vector<std::string>& aArgs);
