// Any bytes as a car file: reading never crashes, hangs or writes outside
// the 225 cells, leaves the cells as they were when it refuses the file,
// and reads what fscanf read of it (a word of exactly "CCar", then "%d"
// until a value fails). And whatever cells the bytes stand for, the file the editor writes
// of them reads back to the same cells, with nothing left beside it.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "carfile.h"

namespace {

// Cells with guard cells on both sides; every cell starts as a value of
// its own, so a stray write shows wherever it lands.
struct GuardedCells {
    static constexpr int guard = 32;
    int all[guard + CAR_CELLS + guard];

    GuardedCells() {
        for (int i = 0; i < int(sizeof all / sizeof all[0]); ++i) all[i] = start(i);
    }
    int* cells() { return all + guard; }
    static int start(int aIndex) { return 0x5EED0000 + aIndex; }
    bool guardsIntact() const {
        for (int i = 0; i < guard; ++i)
            if (all[i] != start(i)) return false;
        for (int i = guard + CAR_CELLS; i < 2 * guard + CAR_CELLS; ++i)
            if (all[i] != start(i)) return false;
        return true;
    }
    bool cellsUntouched() const {
        for (int k = 0; k < CAR_CELLS; ++k)
            if (all[guard + k] != start(guard + k)) return false;
        return true;
    }
};

// The scratch folder, in a plain array: it is removed at exit, when
// strings may be gone.
char scratch[32];

void removeScratch() {
    const std::string root = scratch;
    unlink((root + "/tarmaq/car00.car").c_str());
    rmdir((root + "/tarmaq").c_str());
    rmdir(scratch);
}

// The folder the car files go in, "tarmaq" in a scratch folder of our own
// (on tmpfs where there is one: every save syncs its file). Named by full
// path, so that libFuzzer's findings still land in the current folder.
const std::string& folder() {
    static const std::string path = [] {
        std::strcpy(scratch, access("/dev/shm", W_OK) == 0 ? "/dev/shm/carfuzzXXXXXX" : "/tmp/carfuzzXXXXXX");
        if (!mkdtemp(scratch)) std::abort();
        std::string tarmaq = std::string(scratch) + "/tarmaq";
        if (mkdir(tarmaq.c_str(), 0777) != 0) std::abort();
        std::atexit(removeScratch);
        return tarmaq;
    }();
    return path;
}

// The same file by its DOS name.
std::string dosName() {
    std::string name = folder() + "/car00.car";
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// The names in the folder, each followed by a space.
std::string listing() {
    std::string names;
    DIR* dir = opendir(folder().c_str());
    if (!dir) std::abort();
    while (dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names += std::string(entry->d_name) + " ";
    closedir(dir);
    return names;
}

// Whether the file is a car file to fscanf, and the cells it reads of it.
bool scanned(int aCells[CAR_CELLS]) {
    std::FILE* f = std::fopen((folder() + "/car00.car").c_str(), "rb");
    if (!f) std::abort();
    char word[10];
    int from = 0, to = 0;
    const bool car = std::fscanf(f, " %n%9s%n", &from, word, &to) == 1 && to - from == 4 &&
                     std::memcmp(word, "CCar", 4) == 0;
    for (int k = 0; k < CAR_CELLS; ++k) aCells[k] = -1;
    for (int k = 0; car && k < CAR_CELLS && std::fscanf(f, "%d", &aCells[k]) == 1; ++k) {
    }
    std::fclose(f);
    return car;
}

void readAsCarFile(const std::uint8_t* aData, size_t aSize) {
    std::FILE* f = std::fopen((folder() + "/car00.car").c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(aData, 1, aSize, f);
    std::fclose(f);
    GuardedCells read;
    const CarResult result = readCarFile(dosName().c_str(), read.cells());
    if (!read.guardsIntact()) std::abort();
    if (result != CarResult::Ok && !read.cellsUntouched()) std::abort();
    if (result != CarResult::Ok && result != CarResult::BadFormat) std::abort();
    int expected[CAR_CELLS];
    if (scanned(expected) != (result == CarResult::Ok)) std::abort();
    if (result == CarResult::Ok && std::memcmp(read.cells(), expected, sizeof expected) != 0) std::abort();
}

// Cell k from the bytes: mostly what the editor draws (-1 to 15), now and
// then any int at all.
int cellFrom(const std::uint8_t* aData, size_t aSize, int aK) {
    if (aSize == 0) return -1;
    const std::uint8_t b = aData[size_t(aK) % aSize];
    if (b < 0xF0) return b % 17 - 1;
    std::uint32_t value = 0;
    for (size_t i = 1; i <= 4; ++i) value = value << 8 | aData[(size_t(aK) + i) % aSize];
    return int(std::int32_t(value));
}

void writeAndReadBack(const std::uint8_t* aData, size_t aSize) {
    int cells[CAR_CELLS];
    for (int k = 0; k < CAR_CELLS; ++k) cells[k] = cellFrom(aData, aSize, k);
    if (writeCarFile(dosName().c_str(), cells) != CarResult::Ok) std::abort();
    if (listing() != "car00.car ") std::abort();
    GuardedCells read;
    if (readCarFile(dosName().c_str(), read.cells()) != CarResult::Ok) std::abort();
    if (!read.guardsIntact()) std::abort();
    if (std::memcmp(read.cells(), cells, sizeof cells) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    readAsCarFile(data, size);
    writeAndReadBack(data, size);
    return 0;
}
