/*
 * Finds a DOS name for a host path by trying two forms in turn. offeredName first converts the
 * path as fromHere shortens it; only when that gives nothing usable does it split off the last
 * component and change to the folder before it. That moves the whole process, so relative names
 * used later start from the new folder.
 */
#include "givencar.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

#include "dosfile.h"

namespace {

// The path's components, without the empty and "." ones that name nothing;
// ".." stays, as a folder may be a link.
std::vector<std::string> components(const std::string& aPath) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A last pass at the end of the text leaves start at size() + 1, which ends the loop;
    // "a//./b/" gives "a" and "b".
    while (start <= aPath.size()) {
        std::size_t end = aPath.find('/', start);
        if (end == std::string::npos) end = aPath.size();
        const std::string part = aPath.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& aParts, std::size_t aFrom, bool aRooted) {
    std::string path = aRooted ? "/" : "";
    for (std::size_t i = aFrom; i < aParts.size(); ++i) path += (i > aFrom ? "/" : "") + aParts[i];
    return path;
}

std::string currentFolder() {
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? here : "";
}

// The path as short as the current folder lets it be written.
std::string fromHere(const std::string& aPath) {
    const std::vector<std::string> parts = components(aPath);
    const bool rooted = !aPath.empty() && aPath[0] == '/';
    if (!rooted) return joined(parts, 0, false);
    const std::vector<std::string> here = components(currentFolder());
    // Whole components are compared, so /a/bc is not below /a/b.
    const bool below = parts.size() > here.size() && std::equal(here.begin(), here.end(), parts.begin());
    return below ? joined(parts, here.size(), false) : joined(parts, 0, true);
}

}  // namespace

std::string offeredName(const std::string& aHostPath, std::size_t aLongest) {
    const std::string name = dosname(fromHere(aHostPath));
    if (!name.empty() && name.size() <= aLongest) return name;
    std::vector<std::string> parts = components(aHostPath);
    if (parts.empty()) return "";
    const std::string bare = dosname(parts.back());
    // Tested before chdir, so a name that cannot be used leaves the folder alone.
    if (bare.empty() || bare.size() > aLongest) return "";
    parts.pop_back();
    const bool rooted = aHostPath[0] == '/';
    // For "/x.car" this is "/", for "x.car" it is ".", since chdir fails on an empty path.
    const std::string folder = parts.empty() && !rooted ? "." : joined(parts, 0, rooted);
    return chdir(folder.c_str()) == 0 ? bare : "";
}

bool namesNothingYet(const std::string& aDosName) {
    const std::string path = hostpath(aDosName.c_str());
    std::error_code error;
    // symlink_status does not follow a link, so a dangling one counts as something there.
    return !path.empty() &&
           std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}
