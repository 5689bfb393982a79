// A fresh folder that a test works in: made current while the test runs,
// removed with everything in it afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/files.h"

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char before[PATH_MAX];
        ASSERT_NE(getcwd(before, sizeof before), nullptr);
        myBefore = before;
        char name[] = "/tmp/pixworkXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        ASSERT_EQ(chdir(name), 0);
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        root = here;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(myBefore.c_str()), 0);
        std::filesystem::remove_all(root);
    }

    // The names in a folder, sorted, hidden ones too, each followed by a space.
    static std::string listing(const std::string& aFolder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(aFolder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names) text += name + " ";
        return text;
    }

    std::string root;  // the folder's full name

private:
    std::string myBefore;
};

// A fresh folder for tests that start programs: PATH is restored afterwards.
class PathTest : public TempFolderTest {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        myHadPath = path != nullptr;
        if (path) myPath = path;
        TempFolderTest::SetUp();
    }
    void TearDown() override {
        if (myHadPath)
            setenv("PATH", myPath.c_str(), 1);
        else
            unsetenv("PATH");
        TempFolderTest::TearDown();
    }

    // PATH with each "@" standing for the test's folder.
    void setPath(const std::string& aEntries) {
        std::string path;
        for (char c : aEntries) path += c == '@' ? root : std::string(1, c);
        setenv("PATH", path.c_str(), 1);
    }

private:
    bool myHadPath = false;
    std::string myPath;
};
