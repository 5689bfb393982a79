/*
 * Saves a drawing under the first name it can claim in the kept folder, and later counts the .car
 * files there for a one-line note. Both halves ask keptfolder for the same program's folder, so
 * the note covers what was saved. Failures come back as empty strings.
 */
#include "keptcar.h"

#include <filesystem>

#include "carfile.h"
#include "cshown.h"
#include "dosfile.h"
#include "safefile.h"

namespace {

constexpr char program[] = "pixwork";

// The file's own name of the DOS name, as the host names it, with the
// car's ending; a plain one where there is none.
std::string baseName(const std::string& aName) {
    const std::string path = aName.empty() ? "" : hostpath(aName.c_str());
    std::string base = std::filesystem::u8path(path).stem().u8string();
    // An empty aName has an empty stem, so its drawing becomes car.car, then car-2.car.
    return base.empty() ? "car" : base;
}

std::filesystem::path pathOf(const std::string& aUtf8) { return std::filesystem::u8path(aUtf8); }

}  // namespace

std::string keepCar(const std::string& aName, const int* aCells) {
    const std::string folder = keptfolder(program, true);
    if (folder.empty()) return "";
    const std::string base = (pathOf(folder) / pathOf(baseName(aName))).u8string();
    for (int n = 1; n < 1000; ++n) {
        const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".car";
        // The first name claimed settles the answer: a failed write returns empty rather than
        // trying the next number.
        if (claimName(path)) return writeCarPath(path, aCells) == CarResult::Ok ? path : "";
    }
    return "";
}

std::string keptCarsNote() {
    const std::string folder = keptfolder(program, false);
    if (folder.empty()) return "";
    std::error_code error;
    std::string one;
    int count = 0;
    // With the error argument, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder), error))
        if (entry.path().extension() == ".car") {
            one = entry.path().u8string();
            ++count;
        }
    if (count == 0) return "";
    if (count == 1) return "an unsaved drawing was kept in " + shown(one);
    return std::to_string(count) + " unsaved drawings were kept in " + shown(folder);
}
