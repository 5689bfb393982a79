#include "dosnote.h"

#include "host.h"

// Hands the text straight to the host, which does the showing.
void dosnote(const char* aText) { machine::host().note(aText); }
