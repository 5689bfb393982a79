/*
 * Exercises a one-line text field through its public buffers, the codes it answers to keys and the
 * pixels it leaves on a headless screen. A test builds a field, mostly through make(), which
 * connects, draws and focuses it, then sends key codes and compares text, cursor position and
 * screen. Expected cells come from glyph(), which draws the same byte elsewhere on the screen, so
 * the tests need no font data of their own. The callback recordCall() leaves its findings in
 * file-level variables, which SetUp() clears. The last tests run edit(), which takes its keys from
 * a script queued beforehand.
 */
#include <string>
#include <utility>
#include <vector>

#include "bioskeys.h"
#include "colours.h"
#include "cstatus.h"
#include "ctext.h"
#include "graphics.h"
#include "input.h"
#include "keyboard.h"
#include "keymap.h"
#include "controlkit.h"
#include "kit/testkeys.h"
#include "kit/testkit.h"

namespace {


// Where the field under test stands on the screen, and its size.
constexpr int X = 100, Y = 50, W = 200, H = 20;

using Block = std::vector<int>;

// The 8 x 8 pixels whose top-left corner is the screen point (x, y).
Block block(int x, int y) {
    Block b;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) b.push_back(pixel(x + dx, y + dy));
    return b;
}

// Text starts 3 pixels inside the corner and cells are 8 wide, so cell 2 begins at X + 19. Cell 23
// ends at X + 194, while cell 24 would cross the right edge at X + 200; that leaves 24 whole
// cells.
Block cell(int i) { return block(X + 3 + 8 * i, Y + 3); }

// Copies the framebuffer, one byte per pixel, so that a later comparison sees the pixels of this
// moment and not the live screen.
std::vector<std::uint8_t> snapshot() {
    const std::uint8_t* fb = machine::framebuffer();
    return std::vector<std::uint8_t>(fb, fb + machine::screenWidth * machine::screenHeight);
}

// The three text buffers of a field, one after the other.
std::vector<unsigned char> buffers(const CText& f) {
    // 33 bytes are 32 characters and the closing zero. Copying by length and not as a string also
    // catches changes behind a zero.
    std::vector<unsigned char> all(f.veryold, f.veryold + 33);
    all.insert(all.end(), f.oldText, f.oldText + 33);
    all.insert(all.end(), f.newText, f.newText + 33);
    return all;
}

// The field's callback records what the field looked like when it ran.
CText* calledWith = nullptr;
// A copy and not a pointer, since the field's buffer can change again after the callback.
std::string committedThen;
// -1 means the callback has not run; 0 means it ran and found no black pixel in the cursor row.
int cursorInkThen = -1;

class TextTest : public ControlTest {
protected:
    // The recording variables outlive a test, so they are reset here. The light grey fill is the
    // background that the ring and cut-off tests expect around the field.
    void SetUp() override {
        ControlTest::SetUp();
        screen->fillback(LightGrey);
        calledWith = nullptr;
        committedThen.clear();
        cursorInkThen = -1;
    }
    // Deletes the field before the base class cleans up. Tests that use a local field leave the
    // pointer null, which delete accepts.
    void TearDown() override {
        delete field;
        ControlTest::TearDown();
    }

    // A field on the desk, drawn and focused, as its window leaves it.
    CText* make(const std::string& aText, void (*aInputP)(CText*) = nullptr) {
        // connect() has to come before draw() and getFocus(), because a field without a surface
        // edits its buffers but paints nothing. The fixture keeps the pointer and TearDown()
        // deletes it, so a test that calls make() again must first delete the earlier field.
        field = new CText(CRect<int>(X, Y, W, H), aText.c_str(), 0, 1, aInputP);
        connect(field);
        field->draw();
        field->getFocus();
        return field;
    }

    // Characters below 0x100 are typed as on a US keyboard, the rest are codes.
    void press(const std::vector<int>& aKeys) {
        // A code such as 0x1E01 is passed on unchanged and can type the byte 1; given as plain 1
        // it would go through the keyboard lookup instead.
        for (int k : aKeys) field->onKbhit(k < 0x100 ? machine::biosCodeForChar(char(k)) : k);
    }

    // What cell i should show for the byte c: its glyph, black on white.
    Block glyph(unsigned char c) {
        // Works in a scratch square at (600, 440), clear of the field, and paints it light grey
        // again at the end so that it leaves no trace in later snapshots. For the byte 0 the
        // string is empty and the block stays plain white, which is how an unused cell looks.
        desk.viewport();
        screen->rect(CRect<int>(600, 440, 20, 20), White, NoColour);
        const char one[2] = {char(c), 0};
        screen->text(CPoint<int>(602, 442), one, Black, NoColour);
        Block b = block(602, 442);
        screen->rect(CRect<int>(600, 440, 20, 20), LightGrey, NoColour);
        return b;
    }

    // The first and last black pixel of the cursor row, relative to the
    // field, inside its edges; (-1, -1) when the row has none.
    std::pair<int, int> cursorSpan() {
        std::pair<int, int> span(-1, -1);
        // Column 0 is the field's black left edge and would be taken for cursor. Row Y + 14 lies
        // below the glyph rows, Y + 3 to Y + 10, so letters do not disturb the search.
        for (int x = 1; x < W; ++x) {
            if (pixel(X + x, Y + 14) != Black) continue;
            if (span.first < 0) span.first = x;
            span.second = x;
        }
        return span;
    }
    // The cursor is 9 pixels wide and starts two pixels left of its cell: position 3 gives 25 to
    // 33, while cell 3 begins at 27.
    static std::pair<int, int> cursorFor(int aPos) { return {aPos * 8 + 1, aPos * 8 + 9}; }

    // Every whole cell shows the byte the field holds there.
    void expectCellsShowBuffer() {
        // Goes on past the end of the text, so a character left on the screen after a deletion
        // shows up as a mismatch.
        for (int i = 0; i < 24; ++i) EXPECT_EQ(cell(i), glyph(field->newText[i])) << "cell " << i;
    }

    CText* field = nullptr;
};

// Runs in the middle of the field's handling of Enter and so records what is committed and visible
// at that point. The sum adds one per black pixel and starts at X + 1 to leave out the left edge.
void recordCall(CText* aField) {
    calledWith = aField;
    committedThen = reinterpret_cast<char*>(aField->veryold);
    cursorInkThen = 0;
    for (int x = X + 1; x < X + W; ++x) cursorInkThen += pixel(x, Y + 14) == Black;
}

// Construction and setting the text

TEST_F(TextTest, ConstructionCommitsTheTextAndDrawsNothing) {
    const auto before = snapshot();
    CText f(CRect<int>(X, Y, W, H), "name", 3, 2, recordCall);
    EXPECT_STREQ(f.text(), "name");
    EXPECT_STREQ(reinterpret_cast<char*>(f.veryold), "name");
    for (unsigned char b : f.oldText) EXPECT_EQ(b, 0);
    EXPECT_EQ(f.myPos, 4);
    EXPECT_EQ(f.myLong, 4);
    EXPECT_EQ(f.myIns, 0);
    EXPECT_EQ(f.myShift, 0);
    EXPECT_EQ(f.myFont, 3);
    EXPECT_EQ(f.myFontSize, 2);
    EXPECT_EQ(f.myInputP, recordCall);
    // The arguments 3 and 2 are stored, yet the cell stays 8 x 8: its size comes from the text
    // style in force and not from these arguments.
    EXPECT_EQ(f.myWidth, 8);
    EXPECT_EQ(f.myHeight, 8);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TextTest, CellSizeComesFromTheTextStyleCurrentAtConstruction) {
    settextstyle(0, HORIZ_DIR, 2);
    CText f(CRect<int>(X, Y, W, H), "", 0, 1, nullptr);
    // Going back to size 1 before the checks shows that the field kept what it measured while
    // being built, and leaves the global style as other tests expect it. Size 2 doubles the 8 x 8
    // font to 16 x 16.
    settextstyle(0, HORIZ_DIR, 1);
    EXPECT_EQ(f.myWidth, 16);
    EXPECT_EQ(f.myHeight, 16);
}

TEST_F(TextTest, LongTextsKeepTheirFirst32Characters) {
    const std::string long40(40, 'q');
    CText f(CRect<int>(X, Y, W, H), long40.c_str(), 0, 1, nullptr);
    EXPECT_EQ(std::string(f.text()), long40.substr(0, 32));
    EXPECT_EQ(f.myPos, 32);
    EXPECT_EQ(f.newText[32], 0);
    EXPECT_EQ(f.veryold[32], 0);

    // The short text in between brings myLong down to 2, so the 32 checked below must come from
    // the second long text.
    f.text("ab", 0);
    f.text((long40 + "r").c_str(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f.veryold)), long40.substr(0, 32));
    EXPECT_EQ(f.myLong, 32);
    EXPECT_EQ(f.newText[32], 0);
}

TEST_F(TextTest, SettingTheTextCommitsItKeepsTheModeAndDrawsOnRequest) {
    make("old");
    field->onKbhit(KeyInsert);
    // Typed at the end in overwrite mode, this gives an uncommitted "oldx". text() must drop that
    // edit but leave myIns at 1.
    press({'x'});
    const auto before = snapshot();
    field->text("new", 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_STREQ(field->text(), "new");
    EXPECT_STREQ(reinterpret_cast<char*>(field->veryold), "new");
    for (unsigned char b : field->oldText) EXPECT_EQ(b, 0);
    EXPECT_EQ(field->myPos, 3);
    EXPECT_EQ(field->myIns, 1);

    field->text("drawn", 1);
    EXPECT_EQ(cell(0), glyph('d'));
    EXPECT_EQ(cell(4), glyph('n'));
}

TEST_F(TextTest, WithoutSurfaceKeysEditTheBuffersAndNothingIsDrawn) {
    const auto before = snapshot();
    field = new CText(CRect<int>(X, Y, W, H), "ab", 0, 1, recordCall);
    field->draw();
    field->getFocus();
    field->lostFocus();
    // The text goes "ab", "abc", then Left and Backspace remove the "b" to give "ac", and Home and
    // Del leave "c". Enter still runs the callback.
    press({'c', KeyLeft, KeyBackspace, KeyHome, KeyDelete, KeyEnter});
    EXPECT_STREQ(field->text(), "c");
    EXPECT_EQ(calledWith, field);
    EXPECT_EQ(snapshot(), before);
}

// Drawing

TEST_F(TextTest, DrawPaintsAWhiteSunkenFaceWithTheCells) {
    const auto before = snapshot();
    make("Ab");
    for (int y = 0; y < H; ++y) EXPECT_EQ(pixel(X, Y + y), Black) << "left edge " << y;
    for (int x = 0; x < W; ++x) EXPECT_EQ(pixel(X + x, Y), Black) << "top edge " << x;
    for (int y = 1; y <= H; ++y) EXPECT_EQ(pixel(X + W, Y + y), White) << "right edge " << y;
    for (int x = 1; x <= W; ++x) EXPECT_EQ(pixel(X + x, Y + H), White) << "bottom edge " << x;

    EXPECT_EQ(cell(0), glyph('A'));
    EXPECT_EQ(cell(1), glyph('b'));
    // Everything inside the edges but the two glyphs and the cursor is face.
    const int inside = (W - 1) * (H - 1);
    // Of the 199 x 19 = 3781 inner pixels the black ones are counted first and the rest must be
    // white, so a stray third colour fails. The second check then confines the black to the two
    // cells, X + 3 to X + 18, plus the 9 pixels of the cursor.
    const int ink = countColour(Black, X + 1, Y + 1, X + W - 1, Y + H - 1);
    EXPECT_EQ(countColour(White, X + 1, Y + 1, X + W - 1, Y + H - 1), inside - ink);
    EXPECT_EQ(ink, countColour(Black, X + 3, Y + 3, X + 18, Y + 10) + 9);

    // Outside the focus ring nothing changed.
    auto after = snapshot();
    // Copies the field and its ring from the old picture, so that a remaining difference must lie
    // outside them. Rows are 640 bytes long, which puts (x, y) at y * 640 + x.
    for (int y = Y - 1; y <= Y + H + 1; ++y)
        for (int x = X - 1; x <= X + W + 1; ++x) after[y * 640 + x] = before[y * 640 + x];
    EXPECT_EQ(after, before);
}

TEST_F(TextTest, CellsBeyondTheRightEdgeAreCutOff) {
    const std::string full(32, 'W');
    make(full);
    EXPECT_EQ(cell(23), glyph('W'));
    // 32 cells would reach X + 258. The scan starts at X + W + 2 because X + W + 1 still belongs
    // to the focus ring.
    for (int y = Y; y <= Y + H; ++y)
        for (int x = X + W + 2; x < X + 3 + 32 * 8; ++x) ASSERT_EQ(pixel(x, y), LightGrey) << x << "," << y;
}

TEST_F(TextTest, ClosedFieldIsNotPainted) {
    const auto before = snapshot();
    field = new CText(CRect<int>(X, Y, W, H), "ab", 0, 1, nullptr);
    connect(field);
    field->status(StatusClosed);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TextTest, FocusRingIsDrawnOutsideAndErasedInGreyLeavingTheCursor) {
    make("abc");
    // The ring has two rows of W + 3 = 203 pixels and two columns of H + 1 = 21, together 448. The
    // corners are counted with the rows, so ring() counts no pixel twice.
    const int ringPixels = 2 * (W + 3) + 2 * (H + 1);
    auto ring = [&](int colour) {
        return countColour(colour, X - 1, Y - 1, X + W + 1, Y - 1) +
               countColour(colour, X - 1, Y + H + 1, X + W + 1, Y + H + 1) +
               countColour(colour, X - 1, Y, X - 1, Y + H) +
               countColour(colour, X + W + 1, Y, X + W + 1, Y + H);
    };
    EXPECT_EQ(ring(0), ringPixels);
    EXPECT_EQ(cursorSpan(), cursorFor(3));

    field->lostFocus();
    // Colour 7 is the light grey of the desk: the ring is erased by painting it in the background
    // colour, while the cursor stays where it was.
    EXPECT_EQ(ring(7), ringPixels);
    EXPECT_EQ(cursorSpan(), cursorFor(3));
}

// Editing

struct EditCase {
    const char* name;
    std::string initial;
    // Sent through press(), so values below 0x100 are typed characters and larger ones are key
    // codes.
    std::vector<int> keys;
    std::string text;
    // Cursor position after the last key. 32, one past the last cell, is a valid position.
    int pos;
};

TEST_F(TextTest, EditingKeys) {
    const std::string x31(31, 'x'), x32(32, 'x');
    // Ins switches between inserting and overwriting. Inserting needs a free cell, so in a full
    // field the key is dropped and the cursor stays. Overwriting advances up to position 32: after
    // 31 x's, "y" fills cell 31 and "z" finds no cell left.
    const EditCase cases[] = {
        {"typing into an empty field", "", {'a', 'b', 'c'}, "abc", 3},
        {"inserting in the middle", "abd", {KeyLeft, 'c'}, "abcd", 3},
        {"inserting at the start", "bc", {KeyHome, 'a'}, "abc", 1},
        {"overwriting in the middle", "abcd", {KeyInsert, KeyHome, 'x', 'y'}, "xycd", 2},
        {"overwriting at the end lengthens", "ab", {KeyInsert, 'c'}, "abc", 3},
        {"Ins twice is insert again", "ac", {KeyInsert, KeyInsert, KeyLeft, 'b'}, "abc", 2},
        {"insert drops a 33rd character", x32, {'y'}, x32, 32},
        {"insert into a full field drops the key", x32, {KeyHome, 'y'}, x32, 0},
        {"overwrite stops after cell 31", x31, {KeyInsert, 'y', 'z'}, x31 + "y", 32},
        {"overwrite in a full field", x32, {KeyInsert, KeyLeft, 'y', 'z'}, x31 + "y", 32},
        {"Backspace at 0", "ab", {KeyHome, KeyBackspace}, "ab", 0},
        {"Backspace in the middle", "abc", {KeyLeft, KeyBackspace}, "ac", 1},
        {"Backspace at the end", "abc", {KeyBackspace}, "ab", 2},
        {"Backspace in a full field", x32, {KeyBackspace}, x31, 31},
        {"Left at 0", "ab", {KeyHome, KeyLeft}, "ab", 0},
        {"Left", "ab", {KeyLeft}, "ab", 1},
        {"Right at the end", "ab", {KeyRight}, "ab", 2},
        {"Right", "ab", {KeyHome, KeyRight}, "ab", 1},
        {"Home and End", "abc", {KeyHome, KeyEnd}, "abc", 3},
        {"Del at the end", "ab", {KeyDelete}, "ab", 2},
        {"Del in the middle", "abc", {KeyHome, KeyDelete}, "bc", 0},
        {"Del in a full field", x32, {KeyHome, KeyDelete}, x31, 0},
        {"a key that types no character leaves a full field", x32, {KeyInsert, KeyHome, KeyAltA, KeyInsert, 'y'}, x32, 0},
        {"control characters are typed", "", {0x1E01, 0x2E03}, "\x01\x03", 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        delete field;
        make(c.initial);
        press(c.keys);
        EXPECT_EQ(std::string(field->text()), c.text);
        EXPECT_EQ(field->myPos, c.pos);
        EXPECT_EQ(field->newText[32], 0);
        // No case presses Enter, so the committed text must still be the initial one.
        EXPECT_STREQ(reinterpret_cast<char*>(field->veryold), c.initial.c_str());
        expectCellsShowBuffer();
        // At position 24 the cursor would span 193 to 201 and pass 199, the last column that
        // cursorSpan() looks at.
        if (c.pos < 24) {
            EXPECT_EQ(cursorSpan(), cursorFor(c.pos));
        }
    }
}

TEST_F(TextTest, TypedCharactersAreAnsweredWithTheirCode) {
    make("");
    EXPECT_EQ(field->myEdit(KeyA), KeyA);
    // Alt+A is answered with its code as well, although it types nothing; an editing key such as
    // Left gives -1.
    EXPECT_EQ(field->myEdit(KeyAltA), KeyAltA);
    EXPECT_EQ(field->myEdit(KeyLeft), -1);
}

TEST_F(TextTest, KeysThatChangeNothing) {
    // 0x3B41 has an "A" in its low byte and must still type nothing, so the low byte alone does
    // not make a code a character.
    std::vector<int> codes = {KeyTab, KeyUp, KeyDown, KeyPageUp, KeyPageDown, 0x4500, 0x4600, 0x3B41};
    for (int f = KeyF1; f <= KeyF10; f += 0x100) codes.push_back(f);
    make("abc");
    // Position 1 of 3 has text on both sides, so a move in either direction, an insertion or a
    // deletion would show.
    press({KeyLeft, KeyLeft});
    for (int code : codes) {
        SCOPED_TRACE(code);
        const auto screenBefore = snapshot();
        const auto buffersBefore = buffers(*field);
        EXPECT_EQ(field->myEdit(code), -1);
        EXPECT_EQ(buffers(*field), buffersBefore);
        EXPECT_EQ(field->myPos, 1);
        EXPECT_EQ(field->myIns, 0);
        EXPECT_EQ(snapshot(), screenBefore);
    }
}

// A zero in the text would cut the file name short, and "Save" would
// replace another file.
TEST_F(TextTest, KeysThatTypeNoCharacterChangeNothing) {
    // The low byte, where a typed character would stand, is zero in these codes. Both modes are
    // tried in mid-text, where a stored zero would cut "abcd" down to "ab".
    const int keys[] = {KeyAltA, 0x5400 /* Shift+F1 */, 0x5E00 /* Ctrl+F1 */, 0x7100 /* Alt+F10 */,
                        0x7300 /* Ctrl+Left */, 0x0F00 /* Shift+Tab */, 0x0300 /* Ctrl+2 */};
    for (int key : keys) {
        for (bool overwrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << key << (overwrite ? " overwriting" : " inserting"));
            delete field;
            make("abcd");
            press({KeyHome, KeyRight, KeyRight});
            if (overwrite) press({KeyInsert});
            press({key});
            EXPECT_STREQ(field->text(), "abcd");
            EXPECT_EQ(field->myPos, 2);
            expectCellsShowBuffer();
            EXPECT_EQ(cursorSpan(), cursorFor(2));
        }
    }
}

TEST_F(TextTest, EscBringsBackTheCommittedText) {
    make("abc");
    // "abcde" loses its "a" to Home and Del, and the "X" typed in overwrite mode then replaces the
    // "b".
    press({'d', 'e', KeyHome, KeyDelete, KeyInsert, 'X'});
    ASSERT_STREQ(field->text(), "Xcde");
    EXPECT_EQ(field->myEdit(KeyEsc), KeyEsc);
    EXPECT_STREQ(field->text(), "abc");
    EXPECT_EQ(field->myPos, 3);
    EXPECT_EQ(field->myLong, 3);
    expectCellsShowBuffer();
    EXPECT_EQ(cursorSpan(), cursorFor(3));
}

TEST_F(TextTest, EnterCommitsHidesTheCursorAndRunsTheCallback) {
    make("abc", recordCall);
    press({'x'});
    EXPECT_EQ(field->myEdit(KeyEnter), KeyEnter);
    EXPECT_EQ(calledWith, field);
    // The order inside Enter matters to callbacks: the text is already committed and the cursor
    // already erased when they run.
    EXPECT_EQ(committedThen, "abcx");
    EXPECT_EQ(cursorInkThen, 0);
    EXPECT_EQ(cursorSpan(), std::make_pair(-1, -1));
    EXPECT_EQ(field->myPos, 4);

    // The next moving key shows the cursor again; Esc now returns to "abcx".
    press({KeyLeft});
    EXPECT_EQ(cursorSpan(), cursorFor(3));
    // Backspace at position 3 removes the "c" and leaves "abx", so Esc has something to undo.
    press({KeyBackspace, KeyEsc});
    EXPECT_STREQ(field->text(), "abcx");
}

TEST_F(TextTest, AKeyRedrawsOnlyTheCellsThatChanged) {
    make("abc");
    desk.viewport();
    // Paints red over some cells without telling the field; a cell that it redraws loses the red.
    // A size of 7 covers 8 pixels because a rectangle includes its far edge, so an untouched
    // marker is 64 pixels of colour 4.
    const int marked[] = {0, 1, 10};
    for (int i : marked) screen->rect(CRect<int>(X + 3 + 8 * i, Y + 3, 7, 7), Red, NoColour);
    const Block marker(64, 4);

    press({'d', KeyHome, KeyRight});
    for (int i : marked) EXPECT_EQ(cell(i), marker) << "cell " << i;
    EXPECT_EQ(cell(3), glyph('d'));

    // Deleting "b" changes cells 1 to 3 only.
    press({KeyDelete});
    EXPECT_EQ(cell(0), marker);
    EXPECT_EQ(cell(10), marker);
    EXPECT_NE(cell(1), marker);
    // "abcd" has become "acd", so the last cell must be cleared and not just left as it was.
    EXPECT_EQ(cell(3), glyph(0));
}

TEST_F(TextTest, ShiftStateIsSampledAtEveryKey) {
    make("");
    machine::HeldKeys held;
    // Left Shift has the value 2 in the BIOS shift flags. The lock keys have bits of their own
    // there, which must not reach myShift.
    held.leftShift = held.scrollLock = held.numLock = held.capsLock = true;
    machine::reportHeldKeys(held);
    press({KeyHome});
    EXPECT_EQ(field->myShift, 2);
    machine::resetKeyboard();
    press({KeyHome});
    EXPECT_EQ(field->myShift, 0);
}

TEST_F(TextTest, EveryKeyCodeKeepsTheFieldInsideItsBuffersAndRectangle) {
    for (int mode = 0; mode <= 1; ++mode) {
        SCOPED_TRACE(mode);
        delete field;
        make("hello");
        // Sets just the starting mode, as the sweep below also contains the code of Ins, which
        // switches it.
        field->myIns = mode;
        const auto before = snapshot();
        // A moving or deleting key, picked at random, before each code keeps
        // the field from settling full, so codes meet every position and
        // length, and bytes left behind a zero.
        const int movers[] = {KeyHome, KeyEnd, KeyLeft, KeyRight, KeyBackspace, KeyDelete, KeyRight, KeyLeft};
        // A fixed seed makes a failure repeatable.
        unsigned pick = 12345;
        for (int code = 0; code <= 0xFFFF; ++code) {
            // The unsigned product wraps around by definition. The index is taken from the upper
            // bits because the low bits of such a generator repeat in short cycles.
            pick = pick * 1103515245u + 12345u;
            field->onKbhit(movers[(pick >> 16) % 8]);
            field->onKbhit(code);
            // Cell 32 must keep its closing zero in the three buffers, or reading them as strings
            // would run past their end.
            ASSERT_TRUE(field->newText[32] == 0 && field->veryold[32] == 0 && field->oldText[32] == 0 &&
                        field->myPos >= 0 && field->myPos <= TEXT_LONG)
                << "after code " << code;
        }
        auto after = snapshot();
        for (int y = Y - 1; y <= Y + H + 1; ++y)
            for (int x = X - 1; x <= X + W + 1; ++x) after[y * 640 + x] = before[y * 640 + x];
        EXPECT_EQ(after, before);
    }
}

TEST_F(TextTest, CursorOutsideTheBuffersStopsTheProgram) {
    make("abc");
    // The backslashes pass through both the C++ string and the regular expression, so four of them
    // match one.
    const char* message = "Assertion failed: myPos >= 0 && myPos <= TEXT_LONG, file INCL\\\\CTEXT, line [0-9]+\n";
    field->myPos = TEXT_LONG + 1;
    // The key is handled in a child process, so the field here survives and can be given the
    // second bad position.
    EXPECT_DEATH(field->onKbhit('a'), message);
    field->myPos = -1;
    EXPECT_DEATH(field->onKbhit(KeyLeft), message);
}

// The modal loop

TEST_F(TextTest, EditReadsKeysUntilEnter) {
    make("xy", recordCall);
    // The script is queued first because edit() does not return before Enter or Esc. "xyac", Left
    // and "b" give "xyabc"; F1 changes nothing.
    headless::play(headless::Script().type("ac").key(KeyLeft).type("b").key(KeyF1).key(KeyEnter));
    char* result = field->edit();
    EXPECT_EQ(result, field->text());
    EXPECT_STREQ(result, "xyabc");
    EXPECT_STREQ(reinterpret_cast<char*>(field->veryold), "xyabc");
    EXPECT_EQ(calledWith, field);
}

TEST_F(TextTest, EditReadsKeysUntilEsc) {
    make("xy");
    headless::play(headless::Script().type("abc").key(KeyEsc));
    char* result = field->edit();
    // After Esc the result points to the committed buffer, after Enter to the one being edited. By
    // then both hold the same text.
    EXPECT_EQ(result, reinterpret_cast<char*>(field->veryold));
    EXPECT_STREQ(result, "xy");
    EXPECT_STREQ(field->text(), "xy");
}

}  // namespace
