// User input (a file name, an argument, a folder from the environment) as a
// message shows it on a terminal or in a window's title. Shown as it is, a
// name could work the user's terminal (ESC [2J clears it, ESC ]0; sets its
// title), split a message in two with a line break, or hide what it is.
#pragma once
#include <string>

// What keeps a text from being shown as it is.
enum class TextTrouble { None, NotUtf8, ControlCharacter };

// The first trouble of the text, reading it from the start: NotUtf8 at a
// byte that begins no character of UTF-8 (utf8.h), ControlCharacter at a
// control character (C0, DEL or C1).
TextTrouble textTrouble(const std::string& aText);

// The text for a message. Without trouble: as it is, between two aQuote
// (none unless given). Otherwise always in double quotes, each byte of a
// control character and each byte that is not UTF-8 as \xNN, each double
// quote and backslash after a backslash: "evil\x1B[2J.car".
std::string shown(const std::string& aText, const char* aQuote = "");
