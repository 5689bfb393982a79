// The editor under a storm of input: thousands of clicks and key presses
// sent as fast as xdotool sends them. None may be lost, and the program
// must go back to next to no processor time once the storm is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <thread>

#include "desktop.h"
#include "pixworkspots.h"

namespace {

using namespace pixwork;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 20;
// Each round paints with a colour of its own, never the empty cell's grey.
constexpr std::array<int, 15> roundColours = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 0};
// 31 characters: the field's 32 less the one that each extra key adds for a moment.
const std::string typedName = "tarmaq\\Storm_of-keys.123456.car";
const std::string storedName = "Storm_of-keys.123456.car";
constexpr int extrasPerCharacter = 7;  // "x" and BackSpace pairs after each character
// A program that waits for input instead of spinning stays far below this
// share of one processor while nothing happens.
constexpr double idleShare = 0.25;

double seconds(Clock::time_point aFrom) {
    return std::chrono::duration<double>(Clock::now() - aFrom).count();
}

// The cells that do not show aColour, with their preview pixels.
int unpainted(const RgbImage& aShot, int aColour) {
    int count = 0;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            if (colourAt(aShot, cell(i, j)) != aColour || colourAt(aShot, previewPixel(i, j)) != aColour)
                ++count;
    return count;
}

class PixworkUnderLoad : public EditorOnDesktop {
protected:
    void SetUp() override {
        EditorOnDesktop::SetUp();
        ASSERT_TRUE(openEditor());
    }

    // The program's processor time over a second in which nothing happens.
    double idleSecond() {
        const double before = cpuSeconds(myPixwork.program->pid());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return cpuSeconds(myPixwork.program->pid()) - before;
    }
};

TEST_F(PixworkUnderLoad, TakesEveryClickAndKeyOfAStormAndIdlesAfterIt) {
    const pid_t pid = myPixwork.program->pid();
    const double idleBefore = idleSecond();

    // Every round clicks all the cells, in an order of its own, after a new
    // colour: a click lost anywhere leaves its cell in the colour before.
    const Clock::time_point stormStart = Clock::now();
    const double cpuStart = cpuSeconds(pid);
    std::mt19937 random(20240607);
    std::array<int, cells * cells> order;
    std::iota(order.begin(), order.end(), 0);
    int clicks = 0, keys = 0, lost = 0;
    double sending = 0;
    for (int r = 0; r < rounds; ++r) {
        const int colour = roundColours[r % roundColours.size()];
        std::shuffle(order.begin(), order.end(), random);
        Gestures round = gestures();
        round.click(swatch(colour));
        for (int k : order) round.click(cell(k % cells, k / cells));
        const Clock::time_point sent = Clock::now();
        ASSERT_TRUE(perform(round)) << "xdotool failed in round " << r;
        sending += seconds(sent);
        clicks += round.clicks();
        RgbImage shot;
        const bool whole = comesTo([&](const RgbImage& s) { return unpainted(s, colour) == 0; }, &shot);
        EXPECT_TRUE(whole) << "round " << r << ": " << unpainted(shot, colour) << " cells not painted "
                           << colour;
        if (!whole) lost += unpainted(shot, colour);
    }
    const int lastColour = roundColours[(rounds - 1) % roundColours.size()];

    // Keys: each character of the name, then pairs of "x" and BackSpace. A
    // lost "x" lets its BackSpace take a character of the name; a lost
    // BackSpace leaves an "x" in it.
    Gestures typing = gestures();
    typing.click(saveAs).click(nameField).key("End");
    for (int k = 0; k < 16; ++k) typing.key("BackSpace");
    for (char c : typedName) {
        typing.type(std::string(1, c));
        for (int e = 0; e < extrasPerCharacter; ++e) typing.key("x").key("BackSpace");
    }
    typing.click(saveOrOpen);
    const Clock::time_point sent = Clock::now();
    ASSERT_TRUE(perform(typing)) << "xdotool failed while typing";
    sending += seconds(sent);
    clicks += typing.clicks();
    keys += typing.keys();
    const std::string saved = myFolder + "/tarmaq/" + storedName;
    EXPECT_TRUE(comesTo([&](const RgbImage& s) {
        return std::filesystem::exists(saved) && colourAt(s, saveWindowBar) == LightGrey;
    })) << "nothing saved under the typed name";
    const double stormSeconds = seconds(stormStart);
    const double stormCpu = cpuSeconds(pid) - cpuStart;

    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(myFolder + "/tarmaq"))
        names += entry.path().filename().string() + " ";
    EXPECT_EQ(names, storedName + " ");
    std::string drawing = "CCar ";
    for (int k = 0; k < cells * cells; ++k) drawing += std::to_string(lastColour) + " ";
    EXPECT_EQ(slurp(saved), drawing);

    const double idleAfter = idleSecond();
    EXPECT_LT(idleBefore, idleShare) << "processor seconds in an idle second before the storm";
    EXPECT_LT(idleAfter, idleShare) << "processor seconds in an idle second after the storm";
    EXPECT_EQ(lost, 0);
    std::printf("[  figures ] %d clicks and %d keys; xdotool sent them in %.2f s; storm %.2f s with "
                "its checks, %.2f s of processor time; idle second before %.3f s, after %.3f s\n",
                clicks, keys, sending, stormSeconds, stormCpu, idleBefore, idleAfter);
    RecordProperty("clicks", clicks);
    RecordProperty("keys", keys);
    RecordProperty("storm_ms", int(stormSeconds * 1000));
    RecordProperty("storm_cpu_ms", int(stormCpu * 1000));
    RecordProperty("idle_cpu_ms_before", int(idleBefore * 1000));
    RecordProperty("idle_cpu_ms_after", int(idleAfter * 1000));
}

}  // namespace
