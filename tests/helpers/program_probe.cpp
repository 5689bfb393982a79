// A program for the tests of starting programs: notes how it was started,
// in "ran.txt" in the folder it runs in. Built for Windows too, where it
// stands in for DOSBox.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    char folder[PATH_MAX];
    const char* mark = std::getenv("PROBE_MARK");
    std::ofstream out("ran.txt");
    out << argc;
    for (int i = 0; i < argc; ++i) out << '|' << argv[i];
    out << '|' << (getcwd(folder, sizeof folder) ? folder : "?") << '|' << (mark ? mark : "(unset)") << '\n';
    return out ? 0 : 1;
}
