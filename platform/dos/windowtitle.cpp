#include "windowtitle.h"

#include <string>

#include "closing.h"
#include "codepage.h"
#include "dropped.h"
#include "host.h"

void windowtitle(const char* aTitle) {
    // Programs name the window after every change they make; the host hears
    // only of a new name.
    static std::string shown;
    if (shown == aTitle) return;
    shown = aTitle;
    machine::host().title(machine::utf8FromCp437(aTitle).c_str());
}

void suddenend(void (*aKeep)()) { machine::setKeeper(aKeep); }

void closequestion(const char* aQuestion) {
    machine::setCloseQuestion(aQuestion ? machine::utf8FromCp437(aQuestion) : "");
}

bool droppedfile(std::string& aPath) { return machine::takeDroppedFile(aPath); }
