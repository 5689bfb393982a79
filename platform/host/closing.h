// The display's own close (a window's close button, a tab's): the
// programs' closing key F9 at once, or, while the program holds work that
// would be lost (closequestion of windowtitle.h), only once the user says
// yes to its question.
#pragma once
#include <functional>
#include <string>

namespace machine {

// The question the program set, in UTF-8, "" for none.
const std::string& closeQuestion();
void setCloseQuestion(const std::string& aQuestion);

// What the program keeps when it must end at once, unasked (the system
// ends the session): null for nothing.
void setKeeper(void (*aKeep)());
// Keeps what the program holds that a close would lose, where it set a
// keeper and holds such work (a close question is set).
void keepWork();

// The display was asked to close: presses F9 unless there is a question and
// aAsk, shown it, answers no. Answers whether F9 is pressed, also when an
// F9 of an earlier close still waits, which asks nothing more.
bool displayClosed(const std::function<bool(const char* aQuestion)>& aAsk);

}  // namespace machine
