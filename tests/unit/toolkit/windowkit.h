// What the window tests share: a window that writes down every notice it
// gets, and a manager on the headless machine.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cbgi.h"
#include "colours.h"
#include "cstatus.h"
#include "cwmm.h"
#include "headless.h"
#include "kit/testkit.h"

// The notices of all recorders of a test, in the order they came:
// "A.on(15,15) B.on(45,15) A.off".
class Journal {
public:
    void write(const std::string& line) { myText += myText.empty() ? line : " " + line; }
    std::string take() {
        std::string text = myText;
        myText.clear();
        return text;
    }

private:
    std::string myText;
};

// A leaf window that paints its rectangle in one colour and records what it
// is told. Its name is its mark in the journal.
class Recorder : public CWindow {
public:
    Recorder(const char* aName, CRect<int> aLoc, Journal& aJournal, int aColour = Red)
        : myName(aName), myJournal(aJournal), myColour(aColour) {
        myLoc = aLoc;
    }
    ~Recorder() override {
        if (myLogDeath) myJournal.write(myName + ".deleted");
    }

    void onMouse(CPoint<int> aLoc) override {
        note("on(" + std::to_string(aLoc.x) + "," + std::to_string(aLoc.y) + ")");
    }
    void offMouse() override { note("off"); }
    void onKbhit(int aKey) override {
        char code[16];
        std::snprintf(code, sizeof code, "key(%04x)", unsigned(aKey));
        note(code);
        if (myOnKey) myOnKey(aKey);
    }
    void draw() override {
        if (!myDc || myStatus == StatusClosed) return;
        myMouse->hide();
        viewport();
        myDc->rect(myLoc, myColour, myColour);
        myMouse->show();
    }
    void getFocus() override { note("get"); }
    void lostFocus() override { note("lost"); }
    void viewport() override {
        if (myPar) myPar->viewport();
    }

    // Recorders made with focus 0 behave like labels: never focused.
    Recorder* noFocus() {
        myEnableFocus = 0;
        return this;
    }
    Recorder* closed() {
        myStatus = StatusClosed;
        return this;
    }

    std::string myName;
    Journal& myJournal;
    int myColour;
    bool myLogDeath = false;
    std::function<void(int)> myOnKey;

private:
    void note(const std::string& what) { myJournal.write(myName + "." + what); }
};

// A manager on a fresh headless machine; the test adds its windows, plays a
// script and runs the loop.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::play(headless::Script());
        manager = new CWMM(new CBGIScreen(0, 0), new CMouse, nullptr);
    }
    void TearDown() override { delete manager; }

    Recorder* recorder(const char* aName, CRect<int> aLoc, int aColour = Red) {
        return new Recorder(aName, aLoc, journal, aColour);
    }
    void run(headless::Script aScript) {
        headless::play(std::move(aScript));
        EXPECT_EQ(manager->run(), 1);
    }
    // Runs aScript and answers the notices it brought: those after the
    // start of the loop (the first focus) and before the closing F9.
    std::string journalOf(headless::Script aScript) {
        std::string notices;
        headless::Script script;
        script.then([&] { journal.take(); });
        script.steps.insert(script.steps.end(), aScript.steps.begin(), aScript.steps.end());
        script.then([&] { notices = journal.take(); });
        run(std::move(script));
        return notices;
    }

    CWMM* manager = nullptr;
    Journal journal;
};
