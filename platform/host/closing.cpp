#include "closing.h"

#include "bioskeys.h"
#include "input.h"

namespace machine {

namespace {
std::string question;
}

const std::string& closeQuestion() { return question; }
void setCloseQuestion(const std::string& aQuestion) { question = aQuestion; }

bool displayClosed(const std::function<bool(const char*)>& aAsk) {
    // A close said yes to is on its way: asking again could only be answered
    // no to what is already done.
    if (keyWaiting(KeyF9)) return true;
    if (!question.empty() && !aAsk(question.c_str())) return false;
    pushKey(KeyF9);
    return true;
}

}  // namespace machine
