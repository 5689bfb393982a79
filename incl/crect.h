// Points and rectangles: every position, extent and hit test of the toolkit.
// A rectangle is an origin plus a size, and its far corner (x + width,
// y + height) belongs to it.
#pragma once

template <class T>
class CPoint {
public:
    T x, y, z;

    CPoint(T aX, T aY, T aZ) : x(aX), y(aY), z(aZ) {}
    CPoint(T aX, T aY) : x(aX), y(aY), z(0) {}
    explicit CPoint(T val) : x(val), y(val), z(val) {}
    CPoint() : x(0), y(0), z(0) {}
    CPoint(const CPoint& that) : x(that.x), y(that.y), z(that.z) {}

    CPoint& operator=(const CPoint& that) {
        x = that.x;
        y = that.y;
        z = that.z;
        return *this;
    }
    CPoint& operator-=(const CPoint& that) {
        x -= that.x;
        y -= that.y;
        z -= that.z;
        return *this;
    }
    // The postfix form answers the point itself, already moved on.
    CPoint& operator++(int) {
        ++x;
        ++y;
        ++z;
        return *this;
    }
    int operator==(const CPoint& that) const { return x == that.x && y == that.y && z == that.z; }
    int operator!=(const CPoint& that) const { return !(*this == that); }
    int operator!() const { return x == 0 && y == 0 && z == 0; }
};

template <class T>
class CRect {
public:
    CPoint<T> origin;
    CPoint<T> size;

    CRect(T aX, T aY, T aWidth, T aHeight) : origin(aX, aY), size(aWidth, aHeight) {}
    CRect(T aX, T aY, T aZ, T aWidth, T aHeight, T aDepth)
        : origin(aX, aY, aZ), size(aWidth, aHeight, aDepth) {}
    explicit CRect(T val) : origin(val), size(val) {}
    CRect() {}
    CRect(const CRect& that) : origin(that.origin), size(that.size) {}

    CRect& operator=(const CRect& that) {
        origin = that.origin;
        size = that.size;
        return *this;
    }

    T x() const { return origin.x; }
    T y() const { return origin.y; }
    T width() const { return size.x; }
    T height() const { return size.y; }
    T x2() const { return origin.x + size.x; }
    T y2() const { return origin.y + size.y; }

    void x(T aX) { origin.x = aX; }
    void y(T aY) { origin.y = aY; }
    void x2(T aX) { size.x = aX - origin.x; }
    void y2(T aY) { size.y = aY - origin.y; }

    int operator!() const { return !origin && !size; }

    int contain(CPoint<T> aLoc) const {
        return x() <= aLoc.x && aLoc.x <= x2() && y() <= aLoc.y && aLoc.y <= y2();
    }

    CRect grow(int aBig) const {
        return CRect(x() - aBig, y() - aBig, width() + 2 * aBig, height() + 2 * aBig);
    }

    CRect left() const { return CRect(x(), y(), origin.z, 0, height(), size.z); }
    CRect top() const { return CRect(x(), y(), origin.z, width(), 0, size.z); }
    CRect right() const { return CRect(x2(), y(), origin.z, 0, height(), size.z); }
    CRect bottom() const { return CRect(x(), y2(), origin.z, width(), 0, size.z); }
};

// Writes msg to the standard error stream and aborts: no exit handlers,
// no destructors, graphics mode is not left.
void terminate(const char* msg);
