/*
 * Turns mouse requests into driver calls through one register block, and loads and saves cursor
 * shapes as text. ask() moves the current buttons and position into the old fields before it reads
 * new ones; whatnew(), whatOn(), whatOff(), move() and click() only compare the two sets and never
 * reach the driver. They therefore answer for the latest ask(), and a second ask() drops the
 * change they described.
 */
#include "cmouse.h"

#include <cstdio>

#include "dosfile.h"
#include "mousedrv.h"
#include "safefile.h"

namespace {

MouseRegs call(int function, int bx = 0, int cx = 0, int dx = 0, int si = 0, int di = 0) {
    MouseRegs r{function, bx, cx, dx, si, di, nullptr};
    mousedriver(r);
    return r;
}

// The click detector is one for the program, whichever mouse object asks.
struct ClickState {
    int armed = 0;
    int mask = 0;
    CPoint<int> where;
};
ClickState clickState;

}  // namespace

// The cast sign-extends the 16-bit answer: 0xFFFF comes back as -1.
int CMouse::init() { return std::int16_t(call(MouseReset).ax); }
void CMouse::show() { call(MouseShow); }
void CMouse::hide() { call(MouseHide); }
// msLoc keeps the old position until the next ask().
void CMouse::location(CPoint<int> aLoc) { call(MouseSetPosition, 0, aLoc.x, aLoc.y); }
void CMouse::HorRang(int minX, int maxX) { call(MouseHorizontalLimits, 0, minX, maxX); }
void CMouse::VertRang(int minY, int maxY) { call(MouseVerticalLimits, 0, minY, maxY); }
void CMouse::speed(int spdX, int spdY) { call(MouseSpeed, 0, spdX, spdY); }

void CMouse::shap(CCursor aCur) {
    MouseRegs r{MouseCursorShape, aCur.myHot.x, aCur.myHot.y, 0, 0, 0, aCur.myMass};
    mousedriver(r);
}

void CMouse::hiderect(CRect<int> aLoc) { call(MouseHideArea, 0, aLoc.x(), aLoc.y(), aLoc.x2(), aLoc.y2()); }

void CMouse::rect(CRect<int> aLoc) {
    HorRang(aLoc.x(), aLoc.x2());
    VertRang(aLoc.y(), aLoc.y2());
}

void CMouse::myAsk() {
    oldLoc = msLoc;
    oldButtons = newButtons;
    MouseRegs r = call(MouseQuery);
    newButtons = std::int16_t(r.bx);
    msLoc.x = r.cx;
    msLoc.y = r.dx;
}

// -1 means that no button changed, because 0 is a real state: all released.
int CMouse::ask() {
    myAsk();
    return oldButtons == newButtons ? -1 : newButtons;
}

int CMouse::buttons() { return newButtons; }
CPoint<int> CMouse::location() { return msLoc; }
int CMouse::whatnew() { return oldButtons ^ newButtons; }
// Buttons going from 1 to 3 give whatnew() 2, whatOn() 2 and whatOff() 0.
int CMouse::whatOn() { return whatnew() & newButtons; }
int CMouse::whatOff() { return whatnew() & oldButtons; }
int CMouse::move() { return msLoc != oldLoc ? 1 : 0; }

// Works over two calls: the one that sees a press stores its buttons and position, and a later one
// answers them if exactly those are released at the same point. A press at (10,5) released at
// (11,5) disarms the detector and gives 0. It has to be called after each ask(), or a press goes
// unseen.
int CMouse::click() {
    ClickState& s = clickState;
    if (!s.armed) {
        if (whatOn() == 0) return 0;
        s.mask = whatOn();
        s.where = msLoc;
        s.armed = 1;
        return 0;
    }
    int t = whatOff();
    if (t == 0 || t != s.mask) return 0;
    s.armed = 0;
    return msLoc == s.where ? t : 0;
}

CCursor::CCursor(const int* aMass, CPoint<int> aHot) : myHot(aHot) { mask(aMass); }
CCursor::CCursor(const int* aMass) { mask(aMass); }
CCursor::CCursor() {
    for (std::int16_t& w : myMass) w = 0;
}

CCursor CCursor::operator=(CCursor aCur) {
    myHot = aCur.myHot;
    for (int i = 0; i < 32; ++i) myMass[i] = aCur.myMass[i];
    return aCur;
}

void CCursor::mask(const int* aMass) {
    for (int i = 0; i < 32; ++i) myMass[i] = std::int16_t(aMass[i]);
}

std::int16_t* CCursor::mask() { return myMass; }
CPoint<int> CCursor::hotspot() { return myHot; }
void CCursor::hotspot(CPoint<int> aHot) { myHot = aHot; }

int CCursor::save(const char* aFile) {
    std::FILE* f = dosfopen(aFile, "w");
    if (!f) return 0;
    // A full disk shows only in a write or in the close.
    bool good = true;
    // Through uint16_t a word of -1 prints as ffff, not as ffffffff.
    for (std::int16_t w : myMass) good = good && std::fprintf(f, "%x\n", unsigned(std::uint16_t(w))) > 0;
    good = good && std::fprintf(f, "%d\n", myHot.x) > 0;
    good = good && std::fprintf(f, "%d\n", myHot.y) > 0;
    // fclose stands first so that the file is closed even after a failed write.
    good = std::fclose(f) == 0 && good;
    return good ? 1 : 0;
}

int CCursor::load(const char* aFile) {
    // Only a regular file: a folder opens for reading here, where DOS
    // refused it, and a named pipe would wait for a writer.
    std::FILE* f = openRegularFile(hostpath(aFile));
    if (!f) return 0;
    // Short or broken files keep what they do not give, word by word.
    for (std::int16_t& w : myMass) {
        unsigned value;
        if (std::fscanf(f, "%x", &value) == 1) w = std::int16_t(value);
        else break;
    }
    int x, y;
    if (std::fscanf(f, "%d", &x) == 1) {
        myHot.x = x;
        if (std::fscanf(f, "%d", &y) == 1) myHot.y = y;
    }
    std::fclose(f);
    // 1 says that the file was opened, even if it was short.
    return 1;
}
