#include "windowtitle.h"

#include <string>

#include "closing.h"
#include "host.h"

void windowtitle(const char* aTitle) {
    // Programs name the window after every change they make; the host hears
    // only of a new name.
    static std::string shown;
    if (shown == aTitle) return;
    shown = aTitle;
    machine::host().title(aTitle);
}

void closequestion(const char* aQuestion) { machine::setCloseQuestion(aQuestion ? aQuestion : ""); }
