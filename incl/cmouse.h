// The mouse driver, with the state of the last two queries kept so that
// every window can ask what changed at the event it is handling.
#pragma once
#include <cstdint>

#include "crect.h"

// A graphics cursor shape as the driver takes it: 16 screen-mask words, 16
// cursor-mask words, and the hot spot.
class CCursor {
public:
    std::int16_t myMass[32];
    CPoint<int> myHot;

    CCursor(const int* aMass, CPoint<int> aHot);
    explicit CCursor(const int* aMass);
    CCursor();
    CCursor(const CCursor&) = default;

    CCursor operator=(CCursor aCur);
    void mask(const int* aMass);
    std::int16_t* mask();
    CPoint<int> hotspot();
    void hotspot(CPoint<int> aHot);

    // The cursor file: 32 words in hex, then the hot spot; 0 when the file
    // cannot be opened.
    int save(const char* aFile);
    int load(const char* aFile);
};

class CMouse {
public:
    std::int16_t oldButtons = 0;
    std::int16_t newButtons = 0;
    CPoint<int> oldLoc;
    CPoint<int> msLoc;

    CMouse() {}

    int init();
    void show();
    void hide();
    void location(CPoint<int> aLoc);
    void HorRang(int minX, int maxX);
    void VertRang(int minY, int maxY);
    void shap(CCursor aCur);
    void speed(int spdX, int spdY);
    void hiderect(CRect<int> aLoc);
    void rect(CRect<int> aLoc);

    int ask();
    int buttons();
    CPoint<int> location();
    int whatnew();
    int whatOn();
    int whatOff();
    int move();
    int click();

private:
    void myAsk();
};
