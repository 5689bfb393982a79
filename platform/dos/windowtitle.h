// The window the program runs in, which no DOS program had: its title, the
// question its own close asks while the program holds work that a close
// would lose, and the files the user drops on it.
#pragma once
#include <string>

// Names the window (in the page, its tab): shown beside the picture, never
// in it. Until a program names it, the window bears the program's name.
// Both texts here are the program's own, in code page 437.
void windowtitle(const char* aTitle);

// While aQuestion is set, the window's own close (not F9) asks it with the
// system's message box, and only a yes closes; null lets it close at once.
void closequestion(const char* aQuestion);

// The system may end the program at once, with no time to ask (a logout, a
// shutdown, a kill): aKeep then keeps, quickly and without a word to the
// window, the work that the close question would have asked about, and the
// program ends. Null keeps nothing.
void suddenend(void (*aKeep)());

// The oldest file dropped on the window and not yet taken, by host path as
// a command line would name it; false when there is none.
bool droppedfile(std::string& aPath);
