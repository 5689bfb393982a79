// The running program's file name without folder or ".exe", for messages,
// under the name the GNU C library gives it on the other hosts.
#pragma once

extern const char* program_invocation_short_name;
