/*
 * Checks the rectangle and point templates, the functions that name types and choose printf
 * formats, and terminate(). The tests stand alone and share just all(), which writes out a
 * rectangle as origin x, y, z and size x, y, z.
 */
#include <gtest/gtest.h>

#include <string>

#include "cformat.h"
#include "crect.h"

using R = CRect<int>;
using P = CPoint<int>;

namespace {
std::string all(const R& r) {
    return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + "," +
           std::to_string(r.origin.z) + "," + std::to_string(r.size.x) + "," +
           std::to_string(r.size.y) + "," + std::to_string(r.size.z);
}
}  // namespace

TEST(Geometry, ContainIncludesTheFarCornerAndIgnoresZ) {
    struct Case {
        // Both corners count as inside, so a size of 10 covers 11 columns, 0 to 10. Size 0 still
        // contains its own origin, and a negative size contains nothing.
        R r;
        P p;
        int inside;
    } cases[] = {
        {R(0, 0, 10, 10), P(0, 0), 1},   {R(0, 0, 10, 10), P(10, 10), 1},
        {R(0, 0, 10, 10), P(10, 0), 1},  {R(0, 0, 10, 10), P(11, 10), 0},
        {R(0, 0, 10, 10), P(-1, 0), 0},  {R(0, 0, 10, 10), P(5, 5, 99), 1},
        {R(3, 4, 0, 0), P(3, 4), 1},     {R(3, 4, 0, 0), P(4, 4), 0},
        {R(3, 4, -1, 5), P(3, 4), 0},    {R(3, 4, 5, -1), P(3, 4), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r.contain(c.p), c.inside) << all(c.r) << " point " << c.p.x << "," << c.p.y;
}

TEST(Geometry, FarCornerAndSetters) {
    EXPECT_EQ(R(5, 5, 10, 10).x2(), 15);
    EXPECT_EQ(R(5, 5, 10, 10).y2(), 15);
    R moved(10, 0, 5, 5);
    // x() moves the rectangle and keeps its width, so the far side goes to 20 + 5.
    moved.x(20);
    EXPECT_EQ(moved.x2(), 25);
    R stretched(10, 0, 5, 5);
    // x2() keeps the origin and changes the width instead: 40 - 10 = 30.
    stretched.x2(40);
    EXPECT_EQ(stretched.width(), 30);
    EXPECT_EQ(stretched.x(), 10);
    stretched.y2(7);
    EXPECT_EQ(stretched.height(), 7);
}

TEST(Geometry, DerivedRectangles) {
    R r(1, 2, 3, 4, 5, 6);
    // Growing by 2 moves the origin by -2 and adds 4 to width and height; both z values become 0.
    EXPECT_EQ(all(r.grow(2)), "-1,0,0,8,9,0");
    EXPECT_EQ(all(r.grow(-1)), "2,3,0,2,3,0");
    EXPECT_EQ(all(r.left()), "1,2,3,0,5,6");
    EXPECT_EQ(all(r.top()), "1,2,3,4,0,6");
    // The sides keep their z values. The right one stands at 1 + 4 = 5 with no width.
    EXPECT_EQ(all(r.right()), "5,2,3,0,5,6");
    EXPECT_EQ(all(r.bottom()), "1,7,3,4,0,6");
}

TEST(Geometry, NotAndComparisons) {
    const R full(0, 0, 0, 0);
    EXPECT_EQ(!full, 1);
    EXPECT_EQ(!R(0, 0, 0, 1), 0);
    // A single nonzero value is enough, even the z size.
    EXPECT_EQ(!R(0, 0, 0, 0, 0, 1), 0);
    EXPECT_EQ(!P(), 1);
    EXPECT_EQ(!P(0, 0, 1), 0);
    EXPECT_EQ(P(1, 2) == P(1, 2, 0), 1);
    EXPECT_EQ(P(1, 2) != P(1, 2, 5), 1);
    EXPECT_EQ(P(1, 2) != P(1, 2), 0);
}

TEST(Geometry, PostfixIncrementYieldsThePointItself) {
    P p(1, 2, 3);
    // Unlike the usual postfix form, this yields the point after the increment.
    EXPECT_EQ((p++) == P(2, 3, 4), 1);
    EXPECT_EQ(p == P(2, 3, 4), 1);
    // Increments p once more, but just the address matters here.
    P* self = &(p++);
    EXPECT_EQ(self, &p);
}

TEST(Geometry, SubtractionIncludesZ) {
    P p(5, 6, 7);
    p -= P(1, 2, 3);
    EXPECT_EQ(p == P(4, 4, 4), 1);
}

TEST(TypeNames, FormatsAndNames) {
    // Null will do, since the argument's type selects the answer.
    char* text = nullptr;
    EXPECT_STREQ(formatStr(1), "%d");
    EXPECT_STREQ(formatStr(1u), "%u");
    EXPECT_STREQ(formatStr(1L), "%ld");
    EXPECT_STREQ(formatStr(short(1)), "%hd");
    EXPECT_STREQ(formatStr(1.0f), "%lf");
    EXPECT_STREQ(formatStr(1.0L), "%lf");
    EXPECT_STREQ(formatStr(text), "%s");
    EXPECT_STREQ(formatStr('a'), "%d");
    EXPECT_STREQ(typeStr(1L), "long int");
    EXPECT_STREQ(typeStr(short(1)), "short int");
    EXPECT_STREQ(typeStr(text), "char*");
    EXPECT_STREQ(typeStr(1u), "unsigned int");
    EXPECT_STREQ(typeOf(CPoint<long>()), "CPoint<long int>");
    EXPECT_STREQ(typeOf(CRect<short>()), "CRect<short int>");
    EXPECT_STREQ(typeOf(CRect<long double>()), "CRect<long double>");
    EXPECT_STREQ(typeOf(CPoint<char>()), "CPoint<char>");
}

TEST(Terminate, WritesTheMessageUnchangedAndAborts) {
    // EXPECT_DEATH runs the call in a child process and looks for the text on its error output.
    EXPECT_DEATH(terminate("fatal: no line break"), "fatal: no line break");
}
