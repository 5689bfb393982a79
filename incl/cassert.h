// The standard assertion of the toolkit and its programs: a check that the
// program cannot go on from. The message names the expression as written in
// the source and the module in its DOS name ("INCL\CMASK", "EDITOR\PIXWORK").
#pragma once

// When ok is false, prints "Assertion failed: expr, file file, line line"
// on the standard error stream and ends the program abnormally.
void assertion(bool ok, const char* expr, const char* file, int line);

// The expression's own text and line can only be had from a macro.
#define STD_ASSERT(expr, file) assertion(static_cast<bool>(expr), #expr, file, __LINE__)
