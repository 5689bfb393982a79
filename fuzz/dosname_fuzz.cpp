// Any DOS name: the host path names exactly what the name says, component
// for component (only the case of a component may change, and code page
// letters become UTF-8). Any host path: the DOS name a program is handed
// for it, where it has one, spells exactly that path, separator for
// separator. Nothing crashes.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codepage.h"
#include "dosfile.h"

namespace {

std::vector<std::string> split(const std::string& s, const char* separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find_first_of(separators, start);
        if (end == std::string::npos) end = s.size();
        if (end > start) parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A folder with names that differ only in case, so matching has work to do.
// Names are resolved in it, and the fuzzer's own folder is current again
// afterwards: libFuzzer reads its corpus and writes its findings there.
char playgroundPath[] = "/tmp/dosnamefuzzXXXXXX";  // plain: removed at exit

int playground() {
    static const int folder = [] {
        char* tmpl = mkdtemp(playgroundPath);
        if (!tmpl) std::abort();
        std::atexit([] { std::filesystem::remove_all(playgroundPath); });
        const std::string root = tmpl;
        mkdir((root + "/Tarmaq").c_str(), 0755);
        mkdir((root + "/tarmaq").c_str(), 0755);
        mkdir((root + "/Tarmaq/Sub").c_str(), 0755);
        std::fclose(std::fopen((root + "/Tarmaq/CAR00.car").c_str(), "w"));
        const int fd = open(tmpl, O_RDONLY | O_DIRECTORY);
        if (fd < 0) std::abort();
        return fd;
    }();
    return folder;
}

std::string hostpathInPlayground(const char* aDosName) {
    const int here = open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0 || fchdir(playground()) != 0) std::abort();
    std::string path = hostpath(aDosName);
    if (fchdir(here) != 0) std::abort();
    close(here);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string dosName = name.substr(0, name.find('\0'));
    const std::string path = hostpathInPlayground(dosName.c_str());

    // The host spells the code page's letters in UTF-8.
    const std::vector<std::string> asked = split(machine::utf8FromCp437(dosName), "\\/");
    const std::vector<std::string> got = split(path, "/");
    if (asked.size() != got.size()) std::abort();
    for (size_t i = 0; i < asked.size(); ++i)
        if (asked[i].size() != got[i].size() || strcasecmp(asked[i].c_str(), got[i].c_str()) != 0)
            std::abort();
    const bool absolute = !dosName.empty() && (dosName[0] == '\\' || dosName[0] == '/');
    if (absolute != (!path.empty() && path[0] == '/')) std::abort();

    // The other way, the whole input as a host path: read back, its DOS
    // name is the path itself, so no byte of it became a separator, a dot
    // or a letter it did not spell.
    const std::string given = dosname(name);
    if (!given.empty()) {
        std::string back = machine::utf8FromCp437(given);
        std::replace(back.begin(), back.end(), '\\', '/');
        if (back != name) std::abort();
    }
    return 0;
}
