// The sprite editor as a whole program: started headless in a fresh folder,
// driven by a script, judged by the pictures it shoots, the files it leaves
// and how it ends.
#include <sys/stat.h>

#include <cstdio>

#include "colours.h"
#include "editorpictures.h"
#include "pixworkflow.h"
#include "kit/editorkit.h"
#include "kit/tempfolder.h"
#include "kit/testkit.h"
#include "scenes/picture.h"

using editor::Script;
using editor::colourAt;
using editor::messageShowing;
using editor::sameIn;
using editor::showsDrawing;
using scenes::Picture;
namespace at = editor::at;

namespace {

constexpr Area wholeScreen{0, 0, machine::screenWidth - 1, machine::screenHeight - 1};
constexpr Area besideNavigator{layout::navigator.right() + 1, 0, wholeScreen.right, wholeScreen.bottom};
// The side windows and the message window.
constexpr Area sideAndMessage{layout::saver.x, layout::saver.y, layout::message.right(), layout::message.bottom()};

// Whether every pixel of aArea is the desktop's grey: no window there.
::testing::AssertionResult bareDesktop(const Picture& aShot, Area aArea) {
    Picture desktop(size_t(machine::screenWidth) * machine::screenHeight, LightGrey);
    return sameIn(aShot, desktop, aArea);
}

// A drawing in every colour, every seventh cell left empty.
std::vector<int> sampleDrawing() {
    std::vector<int> cells(editor::cells, NoColour);
    for (int k = 0; k < editor::cells; ++k)
        if (k % 7 != 3) cells[k] = k % 16;
    return cells;
}

// Drawing -----------------------------------------------------------------------

TEST_F(PixworkFlow, PaletteColoursPaintTheRightButtonEmptiesAndClearEmptiesAll) {
    makeFolder("tarmaq");
    Script s;
    s.press(at::newCar);
    for (int c = 0; c < 16; ++c) {
        s.pick(c);
        s.paint(c % editor::columns, c / editor::columns * 2);
    }
    s.erase(3, 0);
    s.pick(LightRed);
    s.drag(1, {{0, 5}, {1, 5}, {2, 5}, {2, 6}});
    s.drag(2, {{5, 0}, {6, 0}, {7, 0}});
    const std::vector<int> drawn = s.drawing;
    s.shot("drawn.png");
    s.press(at::saveAs);
    s.press(at::saveOrOpen);
    s.clearAll();
    s.shot("cleared.png");
    s.press(at::saveAs);
    s.name("tarmaq\\clear.car");
    s.press(at::saveOrOpen);
    run(s);

    // The drawing the script keeps, pinned where it must hold what the
    // user did, lest it share a fault with the program.
    EXPECT_EQ(drawn[3], NoColour);
    EXPECT_EQ(drawn[2 * editor::columns], White);  // the sixteenth colour, on the third row
    EXPECT_EQ(drawn[5 * editor::columns], NoColour);  // where the drag began
    EXPECT_EQ(drawn[6 * editor::columns + 2], LightRed);
    EXPECT_EQ(drawn[6], NoColour);
    EXPECT_TRUE(showsDrawing(shot("drawn.png"), drawn));
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(drawn));
    EXPECT_TRUE(showsDrawing(shot("cleared.png"), s.drawing));
    EXPECT_EQ(slurp("tarmaq/clear.car"), editor::carText(std::vector<int>(editor::cells, NoColour)));
}

TEST_F(PixworkFlow, NewCarBringsBackTheDrawingThatCloseLeft) {
    makeFolder("tarmaq");
    Script s;
    s.press(at::newCar);
    s.pick(Red);
    s.paint(7, 7);
    s.paint(0, 14);
    s.pick(LightBlue);
    s.paint(14, 0);
    s.press(at::closeButton);
    s.shot("navigator.png");
    s.press(at::newCar);
    s.shot("again.png");
    s.press(at::saveAs);
    s.press(at::saveOrOpen);
    run(s);

    const Picture navigator = shot("navigator.png");
    ASSERT_FALSE(navigator.empty());
    EXPECT_TRUE(bareDesktop(navigator, besideNavigator));  // no editor
    EXPECT_TRUE(showsDrawing(shot("again.png"), s.drawing));
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(s.drawing));
}

// Opening -----------------------------------------------------------------------

TEST_F(PixworkFlow, OpeningFromTheNavigatorShowsTheEditorWithTheFile) {
    makeFolder("tarmaq");
    const std::vector<int> file = sampleDrawing();
    spit("tarmaq/car00.car", editor::carText(file));
    Script s;
    s.shot("start.png");
    s.press(at::openCar);
    s.shot("beside.png");
    s.press(at::saveOrOpen);
    s.shot("opened.png");
    // Where the navigator's "Exit" was: a cell now. Were the navigator still
    // open under the editor, this would end the program before the shot.
    s.press(at::exitButton);
    s.move(5, 470);
    s.shot("after.png");
    run(s);

    const Picture start = shot("start.png"), beside = shot("beside.png");
    EXPECT_FALSE(sameIn(start, beside, editor::sideWindow));  // the open window came
    EXPECT_TRUE(bareDesktop(start, editor::sideWindow));
    // The navigator stays as it was, but for its caption bar, which lost the focus.
    EXPECT_TRUE(sameIn(start, beside, {editor::navigator.left, editor::navigator.top + 20,
                                       editor::navigator.right, editor::navigator.bottom}));
    const Picture opened = shot("opened.png");
    EXPECT_TRUE(showsDrawing(opened, file));
    EXPECT_TRUE(bareDesktop(opened, editor::sideWindow));  // the open window went
    std::vector<int> after = file;
    after[12 * editor::columns + 2] = Black;
    EXPECT_TRUE(showsDrawing(shot("after.png"), after));
}

TEST_F(PixworkFlow, OpeningFromTheEditorReplacesTheWholeDrawing) {
    makeFolder("tarmaq");
    std::vector<int> file(editor::cells, NoColour);
    file[0] = 16;  // out of the palette, read and kept as it is
    file[editor::cells - 1] = Green;
    spit("tarmaq/car00.car", editor::carText(file));
    Script s;
    s.press(at::newCar);
    s.pick(Magenta);
    for (int i = 0; i < editor::columns; ++i) s.paint(i, 3);
    s.press(at::openFile);
    s.press(at::saveOrOpen);
    s.press(at::saveAs);
    s.name("tarmaq\\copy.car");
    s.press(at::saveOrOpen);
    run(s);

    EXPECT_EQ(slurp("tarmaq/copy.car"), editor::carText(file));
}

TEST_F(PixworkFlow, FileErrorsShowTheirMessageAndChangeNothing) {
    struct Case {
        const char* what;
        const char* folder;   // made first unless null
        const char* content;  // of tarmaq/car00.car, unless null
        const char* message;
    } cases[] = {
        {"no folder", nullptr, nullptr, "Can't open this file."},
        {"no file", "tarmaq", nullptr, "Can't open this file."},
        {"a folder", "tarmaq/car00.car", nullptr, "Can't open this file."},
        {"empty file", "tarmaq", "", "Bad file format."},
        {"other header", "tarmaq", "Ccar 1 2 3", "Bad file format."},
        {"no space after the header", "tarmaq", "CCar1 2 3", "Bad file format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("tarmaq");
        if (c.folder) std::filesystem::create_directories(c.folder);
        if (c.content) spit("tarmaq/car00.car", c.content);
        Script s;
        s.press(at::openCar);
        s.shot("before.png");
        s.press(at::saveOrOpen);
        s.shot("after.png");
        run(s);

        const Picture before = shot("before.png"), after = shot("after.png");
        EXPECT_TRUE(sameIn(before, after, editor::navigator));  // no editor came
        EXPECT_TRUE(sameIn(before, after, editor::sideBelowBar));  // the open window stays
        EXPECT_TRUE(sameIn(after, messageShowing(c.message), editor::messageLabel));
    }
}

TEST_F(PixworkFlow, ASecondMessageReplacesTheFirst) {
    spit("short.car", "CCar");  // the header alone is a good file
    spit("worse.car", "Car 1 2");
    Script s;
    s.press(at::openCar);
    s.press(at::saveOrOpen);  // tarmaq\car00.car: no such file
    s.shot("first.png");
    s.name("worse.car");
    s.press(at::saveOrOpen);
    s.shot("second.png");
    s.name("short.car");
    s.press(at::saveOrOpen);
    s.shot("opened.png");
    run(s);

    EXPECT_TRUE(sameIn(shot("first.png"), messageShowing("Can't open this file."), editor::messageLabel));
    EXPECT_TRUE(sameIn(shot("second.png"), messageShowing("Bad file format."), editor::messageLabel));
    // The message stays with the opened editor until it is closed.
    const Picture opened = shot("opened.png");
    EXPECT_TRUE(showsDrawing(opened, std::vector<int>(editor::cells, NoColour)));
    EXPECT_TRUE(sameIn(opened, messageShowing("Bad file format."), editor::messageLabel));
}

// Windows -----------------------------------------------------------------------

TEST_F(PixworkFlow, SaveAndOpenWindowsNeverShowTogether) {
    makeFolder("tarmaq");
    Script s;
    s.press(at::newCar);
    s.pick(LightMagenta);
    s.paint(8, 8);
    s.press(at::saveAs);
    s.press(at::openFile);
    s.shot("open.png");
    s.press(at::saveAs);
    s.shot("save.png");
    s.press(at::openFile);
    s.shot("open-again.png");
    s.press(at::saveAs);
    s.shot("save-again.png");
    s.press(at::openFile);
    // Both windows have their first button at the same place, and a press
    // there reaches every open window under it. The open window now names a
    // file that is not there: were it still open under the save window, its
    // "Open" would put up a message.
    s.name("missing.car");
    s.press(at::saveAs);
    s.press(at::saveOrOpen);
    s.shot("saved.png");
    // The navigator's "Open car..." closes the save window too. Were the
    // save window still open, its "Save" would write stray.car.
    s.press(at::saveAs);
    s.name("tarmaq\\stray.car");
    s.press(at::closeButton);
    s.press(at::openCar);
    s.shot("open-from-navigator.png");
    s.name("tarmaq\\car00.car");
    s.press(at::saveOrOpen);
    s.shot("opened.png");
    run(s);

    const Picture save = shot("save.png"), open = shot("open.png");
    EXPECT_FALSE(sameIn(save, open, editor::sideWindow));
    EXPECT_TRUE(sameIn(save, shot("save-again.png"), wholeScreen));
    EXPECT_TRUE(sameIn(open, shot("open-again.png"), wholeScreen));
    const Picture saved = shot("saved.png");
    EXPECT_TRUE(bareDesktop(saved, sideAndMessage));
    const Picture fromNavigator = shot("open-from-navigator.png");
    // Above the field and below it, clear of its focus ring.
    const Area inside = editor::sideBelowBar;
    const layout::Box field = layout::nameField.in(layout::saver);
    EXPECT_TRUE(sameIn(open, fromNavigator, {inside.left, inside.top, inside.right, field.y - 2}));
    EXPECT_TRUE(sameIn(open, fromNavigator, {inside.left, field.bottom() + 2, inside.right, inside.bottom}));
    EXPECT_EQ(listing("tarmaq"), "car00.car ");
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(s.drawing));
    const Picture opened = shot("opened.png");
    EXPECT_TRUE(showsDrawing(opened, s.drawing));
    EXPECT_TRUE(bareDesktop(opened, sideAndMessage));
}

TEST_F(PixworkFlow, TheEditorsCloseBoxBringsBackTheNavigatorAsCloseDoes) {
    Picture afterClose;
    for (Spot closing : {at::closeButton, at::editorBox}) {
        Script s;
        s.press(at::newCar);
        s.pick(Cyan);
        s.paint(1, 1);
        s.press(closing);
        s.shot("navigator.png");
        s.press(at::newCar);
        s.shot("editor.png");
        run(s);
        const Picture navigator = shot("navigator.png");
        EXPECT_TRUE(bareDesktop(navigator, besideNavigator));
        EXPECT_TRUE(showsDrawing(shot("editor.png"), s.drawing));
        if (afterClose.empty())
            afterClose = navigator;
        else
            EXPECT_TRUE(sameIn(afterClose, navigator, wholeScreen));
    }
}

TEST_F(PixworkFlow, ExitAndTheNavigatorsCloseBoxEndTheProgram) {
    struct Case {
        const char* what;
        Spot spot;
        bool ends;
    } cases[] = {
        {"Exit", at::exitButton, true},
        {"close box", at::navigatorBox, true},
        {"neither", {100, 200}, false},  // the script's own end would end it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("after.png");
        Script s;
        s.press(c.spot);
        // The loop's last turn still asks for a key, which hands over the
        // next input: the shot comes one step later, so that only a program
        // that goes on takes it.
        s.move(5, 470);
        s.shot("after.png");
        const programkit::Ending ending = run(s);
        EXPECT_EQ(ending.out, "");
        EXPECT_EQ(exists("after.png"), !c.ends);
    }
}

// Saving ------------------------------------------------------------------------

TEST_F(PixworkFlow, SavesUnderTheNameInTheField) {
    struct Case {
        const char* name;     // typed over the field's text, unless null
        const char* old;      // tarmaq/car00.car beforehand, unless null
        const char* listing;  // of tarmaq/ afterwards
        const char* written;
    } cases[] = {
        {nullptr, nullptr, "car00.car ", "tarmaq/car00.car"},
        {nullptr, "CCar 1 2 3", "car00.car ", "tarmaq/car00.car"},
        {"tarmaq\\mine.car", nullptr, "mine.car ", "tarmaq/mine.car"},
        {"TARMAQ\\CAR00.CAR", "old", "car00.car ", "tarmaq/car00.car"},
        {"TARMAQ\\NEW.CAR", nullptr, "NEW.CAR ", "tarmaq/NEW.CAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "default name");
        std::filesystem::remove_all("tarmaq");
        makeFolder("tarmaq");
        if (c.old) spit("tarmaq/car00.car", c.old);
        Script s;
        s.press(at::newCar);
        s.pick(Brown);
        s.paint(4, 9);
        s.press(at::saveAs);
        if (c.name) s.name(c.name);
        s.press(at::saveOrOpen);
        s.shot("saved.png");
        run(s);

        EXPECT_EQ(listing("tarmaq"), c.listing);
        EXPECT_EQ(slurp(c.written), editor::carText(s.drawing));
        EXPECT_TRUE(bareDesktop(shot("saved.png"), editor::sideWindow));
    }
}

TEST_F(PixworkFlow, AFailedSaveShowsTheMessageAndKeepsTheWindowAndTheDrawing) {
    struct Case {
        const char* what;
        const char* folder;  // made first unless null
        const char* listing;  // of the test's folder afterwards
    } cases[] = {
        {"no folder", nullptr, "after.png before.png "},
        {"the name is a folder", "tarmaq/car00.car", "after.png before.png tarmaq "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("tarmaq");
        if (c.folder) std::filesystem::create_directories(c.folder);
        // The save says why too, where the folder is missing.
        alsoSaid = c.folder ? "" : noCarFolder(root);
        Script s;
        s.press(at::newCar);
        s.pick(LightGreen);
        s.paint(2, 2);
        s.press(at::saveAs);
        s.shot("before.png");
        s.press(at::saveOrOpen);
        s.shot("after.png");
        run(s);

        const Picture after = shot("after.png");
        EXPECT_TRUE(sameIn(shot("before.png"), after, editor::sideBelowBar));
        EXPECT_TRUE(sameIn(after, messageShowing("Can't open this file."), editor::messageLabel));
        EXPECT_TRUE(showsDrawing(after, s.drawing));
        EXPECT_EQ(listing(root), c.listing);
        if (c.folder) {
            EXPECT_EQ(listing(c.folder), "");
        }
    }
}

// Ctrl with a letter types its control character into a field; a name
// that holds one names no file to save or to open.
TEST_F(PixworkFlow, ANameWithAControlCharacterIsNoFileToSaveOrOpen) {
    makeFolder("tarmaq");
    spit("tarmaq/car00.car", "CCar 4");
    for (const std::uint16_t control : {std::uint16_t(0x2C1A), std::uint16_t(0x1A1B), std::uint16_t(0x2205)}) {
        SCOPED_TRACE(control);
        Script s;
        s.press(at::newCar);
        s.pick(LightGreen);
        s.paint(2, 2);
        s.press(at::saveAs);
        s.press(at::field);
        s.key(KeyEnd);
        s.key(control);
        s.press(at::saveOrOpen);
        s.shot("saved.png");
        s.record("title.txt");
        s.press(at::openFile);
        s.press(at::field);
        s.key(KeyEnd);
        s.key(control);
        s.press(at::saveOrOpen);
        s.shot("opened.png");
        run(s);

        EXPECT_EQ(listing("tarmaq"), "car00.car ");
        EXPECT_EQ(slurp("tarmaq/car00.car"), "CCar 4");
        EXPECT_TRUE(sameIn(shot("saved.png"), messageShowing("Can't open this file."), editor::messageLabel));
        EXPECT_EQ(slurp("title.txt"), "title: pixwork - tarmaq\\car00.car *\n");
        const Picture opened = shot("opened.png");
        EXPECT_TRUE(sameIn(opened, messageShowing("Can't open this file."), editor::messageLabel));
        EXPECT_TRUE(showsDrawing(opened, s.drawing));
    }
}

// Started with a file --------------------------------------------------------

// The editor given a car on its command line shows it in the editor, and
// "Save as..." then "Save", with nothing typed, writes that same file.
TEST_F(PixworkFlow, StartsWithTheGivenCarAndSavesItUnderItsName) {
    const std::string deep = root + "/a-folder-with-a-long-name/and-another-one";
    struct Case {
        const char* what;
        std::string argument;  // as given on the command line
        std::string file;      // the same file from the test's folder
    } cases[] = {
        {"a relative path", "cars/mine.car", "cars/mine.car"},
        {"a path through ./", "./cars//mine.car", "cars/mine.car"},
        {"an absolute path below the folder", root + "/cars/mine.car", "cars/mine.car"},
        {"an absolute path elsewhere", "/tmp/" + root.substr(5) + "-out.car", "/tmp/" + root.substr(5) + "-out.car"},
        {"a name too long for the fields", deep + "/mine.car", deep + "/mine.car"},
        {"a letter of code page 437", "cars/b\xC3\xA4r.car", "cars/b\xC3\xA4r.car"},
    };
    std::filesystem::create_directories(deep);
    makeFolder("cars");
    const std::vector<int> file = sampleDrawing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(c.file, editor::carText(file));
        Script s;
        s.shot(root + "/start.png");
        s.pick(White);
        s.paint(3, 3);
        s.press(at::saveAs);
        s.press(at::saveOrOpen);
        s.shot(root + "/saved.png");
        run(s, {c.argument});

        EXPECT_TRUE(showsDrawing(shot("start.png"), file));
        std::vector<int> changed = file;
        changed[3 * editor::columns + 3] = White;
        EXPECT_EQ(slurp(c.file), editor::carText(changed));
        EXPECT_TRUE(bareDesktop(shot("saved.png"), editor::sideWindow));  // saved, the window went
        EXPECT_FALSE(exists("tarmaq"));
        std::remove(c.file.c_str());
    }
}

// Drawings kept when the system ended the editor at once are told of at
// every start, until the user takes them away.
TEST_F(PixworkFlow, TheStartTellsWhereDrawingsWereKept) {
    makeFolder("tarmaq");
    const std::string kept = root + "/state/pixwork";
    const std::vector<std::string> env{"XDG_STATE_HOME=" + root + "/state"};
    const std::string said[] = {
        "",
        "pixwork: an unsaved drawing was kept in " + kept + "/car00.car\n",
        "pixwork: 2 unsaved drawings were kept in " + kept + "\n",
    };
    for (int cars = 0; cars < 3; ++cars) {
        SCOPED_TRACE(cars);
        if (cars == 1) {
            std::filesystem::create_directories(kept);
            spit(kept + "/car00.car", "CCar 1");
            spit(kept + "/notes.txt", "not a car");
        }
        if (cars == 2) spit(kept + "/car00-2.car", "CCar 2");
        const programkit::Ending ending = programkit::run({PIXWORK_HEADLESS}, root, Script().text(), env);
        EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
        EXPECT_EQ(ending.err, said[cars]);
    }
    EXPECT_EQ(listing(root), "state tarmaq ");
}

// A car whose name no field can hold still opens; the fields keep the
// default name, so a save goes there and the file given stays as it was.
TEST_F(PixworkFlow, AGivenCarWithANameNoFieldHoldsOpensAndTheFieldsKeepTheirs) {
    const std::string name = "\xE6\x97\xA5.car";  // no DOS form
    const std::vector<int> file = sampleDrawing();
    spit(name, editor::carText(file));
    makeFolder("tarmaq");
    Script s;
    s.shot("start.png");
    s.press(at::saveAs);
    s.press(at::saveOrOpen);
    const programkit::Ending ending = programkit::run({PIXWORK_HEADLESS, name}, root, s.text());
    EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
    EXPECT_NE(ending.err.find("does not fit"), std::string::npos) << ending.err;

    EXPECT_TRUE(showsDrawing(shot("start.png"), file));
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(file));
    EXPECT_EQ(slurp(name), editor::carText(file));
}

// A given file that does not read is told as "Open" tells it: the message,
// the open window with its name, the navigator. The save window offers the
// name only where no file is there yet, so that a new car can be saved
// under it; a file that is there and is no car (a shopping list, a picture
// the file manager opened with the editor) is never saved over: the save
// goes to the default name.
TEST_F(PixworkFlow, AGivenFileThatDoesNotReadShowsTheMessageAsOpenDoes) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        const char* there;  // the file there, unless null
        std::string content;
        const char* message;
        const char* savedTo;
    } cases[] = {
        {"new.car", nullptr, "", "Can't open this file.", "new.car"},
        {"bad.car", "bad.car", "CBus 1 2 3", "Bad file format.", "tarmaq/car00.car"},
        {"list.txt", "list.txt", "milk\neggs\n", "Bad file format.", "tarmaq/car00.car"},
        {"shot.png", "shot.png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "Bad file format.", "tarmaq/car00.car"},
        {"empty.car", "empty.car", "", "Bad file format.", "tarmaq/car00.car"},
        // The DOS name finds the file in another case, and so would the save.
        {"LIST.TXT", "list.txt", "milk\n", "Bad file format.", "tarmaq/car00.car"},
    };
    Script plain;
    plain.shot("plain.png");
    run(plain);
    const Picture fresh = shot("plain.png");
    const Area belowCaption{editor::navigator.left, editor::navigator.top + 20, editor::navigator.right,
                            editor::navigator.bottom};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("tarmaq");
        makeFolder("tarmaq");
        if (c.there) spit(c.there, c.content);
        const Script s = startedThenSavedAsOffered();
        run(s, {c.name});

        const Picture start = shot("start.png");
        EXPECT_TRUE(sameIn(start, messageShowing(c.message), editor::messageLabel));
        EXPECT_TRUE(sameIn(start, fresh, belowCaption));  // the navigator, and no editor
        EXPECT_FALSE(bareDesktop(start, editor::sideWindow)) << "no open window";
        EXPECT_EQ(slurp(c.savedTo), editor::carText(s.drawing));
        if (c.there) {
            EXPECT_EQ(slurp(c.there), c.content) << "the file given was saved over";
            std::remove(c.there);
        }
        std::remove(c.savedTo);
    }
}

// A name that is not UTF-8 names no file: an overlong form of "/" is no
// separator, and no file is opened or saved by a name made of it.
TEST_F(PixworkFlow, AGivenNameThatIsNotUtf8IsRefused) {
    makeFolder("a");
    makeFolder("tarmaq");
    const std::vector<int> file = sampleDrawing();
    spit("a/b.car", editor::carText(file));
    const std::string name = "a\xC0\xAF" "b.car";
    spit(name, editor::carText(file));  // a file of that very name, which Linux allows
    const Script s = startedThenSavedAsOffered();
    const programkit::Ending ending = programkit::run({PIXWORK_HEADLESS, name}, root, s.text());
    EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
    EXPECT_NE(ending.err.find("is not UTF-8"), std::string::npos) << ending.err;
    EXPECT_NE(ending.err.find("\"a\\xC0\\xAFb.car\""), std::string::npos) << ending.err;

    const Picture start = shot("start.png");
    EXPECT_TRUE(sameIn(start, messageShowing("Can't open this file."), editor::messageLabel));
    EXPECT_EQ(slurp("a/b.car"), editor::carText(file));
    EXPECT_EQ(slurp(name), editor::carText(file));
    EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(s.drawing));
}

// A name with control characters opens by its path, but reaches neither
// the fields nor the terminal as it is: the message says why it is left
// out of the fields, and shows the name with its controls escaped.
TEST_F(PixworkFlow, AGivenNameWithControlCharactersIsShownEscaped) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"escapes", "evil\x1B]0;PWNED\a\x1B[2J.car", "\"evil\\x1B]0;PWNED\\x07\\x1B[2J.car\""},
        {"a line break", "two\nlines.car", "\"two\\x0Alines.car\""},
        {"a C1 control, CSI", "csi\xC2\x9B" "2J.car", "\"csi\\xC2\\x9B2J.car\""},
    };
    makeFolder("tarmaq");
    const std::vector<int> file = sampleDrawing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(c.name, editor::carText(file));
        Script s;
        s.shot("start.png");
        s.press(at::saveAs);
        s.press(at::saveOrOpen);
        const programkit::Ending ending = programkit::run({PIXWORK_HEADLESS, c.name}, root, s.text());
        EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
        EXPECT_EQ(ending.err, "pixwork: " + c.shown +
                                  ": the name holds a control character, which the file-name fields do not "
                                  "take; they keep theirs.\n");
        EXPECT_TRUE(showsDrawing(shot("start.png"), file));
        EXPECT_EQ(slurp("tarmaq/car00.car"), editor::carText(file));
        EXPECT_EQ(slurp(c.name), editor::carText(file));
        std::remove(c.name.c_str());
    }
}

// "--home", as the desktop's menu starts the editor: the home folder is the
// current one, with tarmaq made there, so the default name saves; a file
// named relative to where it was started is still found.
TEST_F(PixworkFlow, HomeWorksInTheHomeFolderAndMakesTarmaqThere) {
    // Short names: the given file's name fits the fields from the home folder.
    const std::string home = root + "/home", elsewhere = root + "/e";
    makeFolder(home.c_str());
    makeFolder(elsewhere.c_str());
    const std::vector<int> file = sampleDrawing();
    spit(elsewhere + "/g.car", editor::carText(file));
    Script s;
    s.shot("start.png");
    s.press(at::saveAs);
    s.name("tarmaq\\car00.car");
    s.press(at::saveOrOpen);
    run(s, {"--home", "g.car"}, {"HOME=" + home}, elsewhere);

    EXPECT_TRUE(showsDrawing(scenes::readPicture(home + "/start.png"), file));
    EXPECT_EQ(slurp(home + "/tarmaq/car00.car"), editor::carText(file));
    EXPECT_EQ(listing(elsewhere), "g.car ");

    // A folder the names already find, in another case, is not made again.
    std::filesystem::remove_all(home + "/tarmaq");
    makeFolder((home + "/Tarmaq").c_str());
    Script plain;
    plain.press(at::newCar);
    plain.press(at::saveAs);
    plain.press(at::saveOrOpen);
    run(plain, {"--home"}, {"HOME=" + home}, elsewhere);
    EXPECT_EQ(listing(home), "Tarmaq start.png ");
    EXPECT_EQ(listing(home + "/Tarmaq"), "car00.car ");
}

// A tarmaq at home that is no folder is told at the start; the editor runs,
// and a save elsewhere still works.
TEST_F(PixworkFlow, HomeWithATarmaqThatIsNoFolderSaysSoAtTheStart) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to nothing" : "a file");
        const std::string home = root + (link ? "/link-home" : "/file-home");
        makeFolder(home.c_str());
        if (link)
            ASSERT_EQ(symlink("nowhere", (home + "/tarmaq").c_str()), 0);
        else
            spit(home + "/tarmaq", "milk\n");
        Script s;
        s.press(at::newCar);
        s.press(at::saveAs);
        s.name("mine.car");
        s.press(at::saveOrOpen);
        const programkit::Ending ending = programkit::run({PIXWORK_HEADLESS, "--home"}, root, s.text(), {"HOME=" + home});
        EXPECT_TRUE(ending.exitedWith(0)) << ending.how();
        EXPECT_EQ(ending.err,
                  "pixwork: tarmaq in the home folder is not a folder (a file, or a link that leads nowhere); "
                  "the car files can't go there.\n");
        EXPECT_EQ(slurp(home + "/mine.car"), editor::carText(std::vector<int>(editor::cells, NoColour)));
    }
}

TEST_F(PixworkFlow, AHomeThatCannotBeEnteredEndsTheProgramWithTheReason) {
    const programkit::Ending ending =
        programkit::runSelfEnding({PIXWORK_HEADLESS, "--home"}, root, "", {"HOME=" + root + "/none"});
    EXPECT_TRUE(ending.exitedWith(1)) << ending.how();
    EXPECT_NE(ending.err.find("home folder " + root + "/none"), std::string::npos) << ending.err;
    EXPECT_EQ(listing(root), "");
}

}  // namespace
