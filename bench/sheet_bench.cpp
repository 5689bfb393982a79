// carpng's sheet of 5,000 cars, run as a user runs it, at the scales a user
// picks: its time, and its peak memory. The run starts as a copy of this
// process, whose own peak the system counts in: the sheet's own peak is at
// most the figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int carCount = 5000;

// A folder of the cars, each of every colour, made once for the run.
const std::string& carFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/sheetbenchXXXXXX";
        if (!mkdtemp(name)) std::abort();
        for (int i = 0; i < carCount; ++i) {
            std::FILE* file = std::fopen((std::string(name) + "/car" + std::to_string(i) + ".car").c_str(), "w");
            if (!file) std::abort();
            std::fputs("CCar ", file);
            for (int k = 0; k < 225; ++k) std::fprintf(file, "%d ", (i + k) % 17 - 1);
            std::fclose(file);
        }
        return std::string(name);
    }();
    return folder;
}

void SheetOfFiveThousandCars(benchmark::State& aState) {
    const std::string scale = std::to_string(aState.range(0));
    const std::string sheet = carFolder() + "/sheet.png";
    long peakKilobytes = 0;
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execl(CARPNG, CARPNG, "sheet", carFolder().c_str(), sheet.c_str(), "--scale", scale.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        aState.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) aState.SkipWithError("carpng failed");
    }
    struct stat st {};
    stat(sheet.c_str(), &st);
    aState.counters["peak_MB"] = double(peakKilobytes) / 1024;
    aState.counters["file_MB"] = double(st.st_size) / (1 << 20);
    unlink(sheet.c_str());
}
BENCHMARK(SheetOfFiveThousandCars)->Arg(1)->Arg(16)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
