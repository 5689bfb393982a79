// Notes to the user beside the picture: what a program did not do, or
// cannot do. DOS had no such place; the window's title and the page's line
// below its canvas are.
#pragma once

// Shows the text for a while where the host shows notes (host.h); a note
// given before the display opens shows as it opens.
void dosnote(const char* aText);
