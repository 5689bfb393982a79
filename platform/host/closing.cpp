#include "closing.h"

#include "bioskeys.h"
#include "input.h"

namespace machine {

namespace {
std::string question;
void (*keeper)() = nullptr;
}

const std::string& closeQuestion() { return question; }
void setCloseQuestion(const std::string& aQuestion) { question = aQuestion; }

void setKeeper(void (*aKeep)()) { keeper = aKeep; }

void keepWork() {
    if (keeper && !question.empty()) keeper();
}

bool displayClosed(const std::function<bool(const char*)>& aAsk) {
    // A close said yes to is on its way: asking again could only be answered
    // no to what is already done.
    if (keyWaiting(KeyF9)) return true;
    if (!question.empty() && !aAsk(question.c_str())) return false;
    pushKey(KeyF9);
    return true;
}

}  // namespace machine
