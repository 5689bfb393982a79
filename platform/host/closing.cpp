/*
 * Holds one question for the whole program and turns a close request into an F9 keypress, unless a
 * question is set and aAsk declines it.
 */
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
    if (!question.empty() && !aAsk(question.c_str())) return false;
    pushKey(KeyF9);
    return true;
}

}  // namespace machine
