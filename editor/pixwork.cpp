// The sprite editor: a navigator, the editor with its palette and pixel
// mask, the save and open windows with their file-name fields, and a
// message window.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bioskbd.h"
#include "bioskeys.h"
#include "cassert.h"
#include "cbgi.h"
#include "cbutton.h"
#include "ccmdline.h"
#include "clabel.h"
#include "cmask.h"
#include "cmouse.h"
#include "cpalitra.h"
#include "cshown.h"
#include "cstdolw.h"
#include "ctext.h"
#include "cwmm.h"
#include "dosfile.h"
#include "carfile.h"
#include "cargrid.h"
#include "dosnote.h"
#include "drawingmask.h"
#include "givencar.h"
#include "keptcar.h"
#include "layout.h"
#include "undohistory.h"
#include "windowtitle.h"

void CLOSE_NAVIGATOR(CSTDOLW* p);
void CLOSE_EDITOR(CSTDOLW* p);

CRect<int> FULL(0, 0, 0, 0);
CPoint<int> START(0, 0);

CSTDOLW* win_navigator = new CSTDOLW(layout::navigator.rect(), "Pixwork:", CLOSE_NAVIGATOR, StatusOpen);
CSTDOLW* win_editor = new CSTDOLW(layout::editor.rect(), "Editor:", CLOSE_EDITOR, StatusClosed);
CSTDOLW* win_saver = new CSTDOLW(layout::saver.rect(), "Save as:", nullptr, StatusClosed);
CSTDOLW* win_open = new CSTDOLW(layout::opener.rect(), "Open file:", nullptr, StatusClosed);
CSTDOLW* win_msg = new CSTDOLW(layout::message.rect(), "Message:", nullptr, StatusClosed);

DrawingMask* aMask = nullptr;
CText* aSText = nullptr;
CText* aOText = nullptr;
CLabel* aMsg = nullptr;
// The host path of the car the editor was started with, or of the file last
// dropped on its window; empty for none.
std::string givenCar;
// The drawing's changes, for taking them back (Ctrl+Z) and doing them
// again (Ctrl+Y), from the empty mask the editor starts with.
static UndoHistory history;
// The car being edited as the window's title names it: the file last
// opened or saved, at first the name the save window offers; empty for a
// file that has no DOS name.
static std::string carName;
// The editor's palette, whose mark a colour picked off the drawing moves.
static CPalitra* palette = nullptr;

static bool isOpen(CWindow* w) { return w->status() == StatusOpen; }

// The tool and the mirror, as the title names them when they are not the
// plain pen: " [fill, mirror]", "" for the pen alone.
static std::string toolNames() {
    std::string names;
    if (aMask->tool() == DrawingMask::Tool::Fill) names = "fill";
    if (aMask->tool() == DrawingMask::Tool::Pick) names = "pick";
    if (aMask->mirror()) names += names.empty() ? "mirror" : ", mirror";
    return names.empty() ? "" : " [" + names + "]";
}

// After anything that may have changed the drawing or the tool: the title
// names the car, marks work not saved and names the tool, and the window's
// close asks before losing work.
static void showDrawingState() {
    const bool unsaved = history.unsaved(aMask->getarrey());
    windowtitle(((carName.empty() ? "pixwork" : "pixwork - " + carName) + (unsaved ? " *" : "") + toolNames()).c_str());
    closequestion(unsaved ? "The drawing is not saved. Close anyway?" : nullptr);
}

// Puts aCells (null: every cell empty) in the mask as one step of its own,
// after a stroke of the pointer that is not yet taken.
static void replaceDrawing(int* aCells) {
    history.record(aMask->getarrey());
    aMask->setarrey(aCells);
    history.record(aMask->getarrey());
}

// The drawing in the mask is the one in the file aName now.
static void keptAs(const std::string& aName) {
    history.record(aMask->getarrey());
    history.kept(aMask->getarrey());
    carName = aName;
}

void WIN_MSG_USE(const char* aCap) {
    if (!isOpen(win_msg)) win_msg->open();
    aMsg->caption(aCap);
}

void CLOSE_NAVIGATOR(CSTDOLW* p) { p->parent()->close(); }

void CLOSE_EDITOR(CSTDOLW* p) {
    p->parent()->closewindow(win_editor);
    win_navigator->open();
}

void NAVIGATOR_BUTTON_NEWCAR(CButton* b) {
    b->parent()->parent()->closewindow(win_navigator);
    win_editor->open();
}

void NAVIGATOR_BUTTON_OPEN(CButton*) {
    if (isOpen(win_saver)) win_saver->close();
    win_open->open();
}

void NAVIGATOR_BUTTON_EXIT(CButton* b) { b->parent()->close(); }

void EDITOR_PALITRA_CHANGE(CPalitra* p) { aMask->setcolor(p->getcolor()); }

// A colour taken off the drawing becomes the current one as a click on its
// swatch makes it.
void EDITOR_MASK_PICKED(int aColour) { palette->newcolor(aColour); }

void EDITOR_BUTTON_CLOSE(CButton* b) { b->parent()->close(); }

void EDITOR_BUTTON_OPEN(CButton*) {
    if (isOpen(win_saver)) win_saver->close();
    win_open->open();
}

void EDITOR_BUTTON_SAVE(CButton*) {
    if (isOpen(win_open)) win_open->close();
    win_saver->open();
}

void EDITOR_BUTTON_CLEAR(CButton*) {
    replaceDrawing(nullptr);
    showDrawingState();
}

// Every pointer event the mask handled: a click's cell, or a drag from
// press to release, is one step once the buttons are up. A drag released
// off the mask is taken at the next step or key.
void EDITOR_MASK_MOUSE(CPoint<int>, CButton* b) {
    if (b->myMouse->buttons() == 0) history.record(aMask->getarrey());
    showDrawingState();
}

// Whether the keys go to the file-name field aField: its window holds the
// manager's focus and the field its window's.
static bool typesInto(CWMM* aWmm, CSTDOLW* aWindow, CText* aField) {
    return isOpen(aWindow) && aWmm->myWins[aWmm->myFCounter] == aWindow &&
           aWindow->myWins[aWindow->myFCounter] == aField;
}

// What a key does to the drawing.
enum class DrawingKey { None, Undo, Redo, FlipLeftRight, FlipTopBottom, Turn, ShiftLeft, ShiftRight, ShiftUp, ShiftDown,
                        Mirror, Fill, Pen, Pick };

// Letters go by what they type, so that each is where the user's own
// layout has it, and take Shift by their case, which Caps Lock swaps: the
// case is the key's own, where the shift flags are as they are when the
// key is read. The arrows have only the flags to tell Shift by.
static DrawingKey drawingKey(int aKey, int aFlags) {
    const bool shift = aFlags & AnyShift;
    if (aKey == KeyCtrlZ) return shift ? DrawingKey::Redo : DrawingKey::Undo;
    if (aKey == KeyCtrlY) return DrawingKey::Redo;
    if (shift) {
        switch (aKey) {
        case KeyLeft: return DrawingKey::ShiftLeft;
        case KeyRight: return DrawingKey::ShiftRight;
        case KeyUp: return DrawingKey::ShiftUp;
        case KeyDown: return DrawingKey::ShiftDown;
        default: break;
        }
    }
    const int typed = charOf(aKey);
    const int letter = std::tolower(typed);
    if (letter < 'a' || letter > 'z') return DrawingKey::None;
    if ((std::isupper(typed) != 0) != ((aFlags & CapsLockOn) != 0)) {
        if (letter == 'h') return DrawingKey::FlipLeftRight;
        if (letter == 'v') return DrawingKey::FlipTopBottom;
        if (letter == 'r') return DrawingKey::Turn;
        return DrawingKey::None;
    }
    if (letter == 'm') return DrawingKey::Mirror;
    if (letter == 'g') return DrawingKey::Fill;
    if (letter == 'b') return DrawingKey::Pen;
    if (letter == 'i') return DrawingKey::Pick;
    return DrawingKey::None;
}

// The drawing as the key aKey changes it; false for a key that changes none.
static bool changedDrawing(DrawingKey aKey, CarCells& aCells) {
    const int* cells = aMask->getarrey();
    switch (aKey) {
    case DrawingKey::FlipLeftRight: aCells = flippedLeftRight(cells); return true;
    case DrawingKey::FlipTopBottom: aCells = flippedTopBottom(cells); return true;
    case DrawingKey::Turn: aCells = turnedClockwise(cells); return true;
    case DrawingKey::ShiftLeft: aCells = shifted(cells, -1, 0); return true;
    case DrawingKey::ShiftRight: aCells = shifted(cells, 1, 0); return true;
    case DrawingKey::ShiftUp: aCells = shifted(cells, 0, -1); return true;
    case DrawingKey::ShiftDown: aCells = shifted(cells, 0, 1); return true;
    default: return false;
    }
}

// Does what the key aKey says to the drawing or the tool.
static void useDrawingKey(DrawingKey aKey) {
    CarCells cells;
    switch (aKey) {
    case DrawingKey::Undo:
    case DrawingKey::Redo:
        cells = carCells(aMask->getarrey());
        if (aKey == DrawingKey::Undo ? history.undo(cells.data()) : history.redo(cells.data()))
            aMask->setarrey(cells.data());
        break;
    case DrawingKey::Mirror: aMask->mirror(!aMask->mirror()); break;
    case DrawingKey::Fill: aMask->tool(DrawingMask::Tool::Fill); break;
    case DrawingKey::Pen: aMask->tool(DrawingMask::Tool::Pen); break;
    case DrawingKey::Pick: aMask->tool(DrawingMask::Tool::Pick); break;
    default:
        if (changedDrawing(aKey, cells)) replaceDrawing(cells.data());
        break;
    }
}

// The manager's key function: the drawing's keys (undo and redo, flips,
// the turn, shifts, the tools and the mirror), while the drawing is shown
// and the keys do not go to a file-name field, which types them as any
// other.
int EDITOR_KEYS(CWMM* aWmm, int aKey) {
    const DrawingKey key = drawingKey(aKey, bioskey(2));
    if (key == DrawingKey::None) return 0;
    if (!isOpen(win_editor) || typesInto(aWmm, win_saver, aSText) || typesInto(aWmm, win_open, aOText)) return 0;
    useDrawingKey(key);
    showDrawingState();
    return 1;
}

// Car files go to tarmaq\ below the folder the editor runs in. Without
// that folder every save under the name offered fails, which the message
// alone does not explain; the start and such a save say why.
static bool namesMissingCarFolder(const std::string& aName) {
    std::string first = aName.substr(0, aName.find('\\'));
    for (char& c : first) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::error_code error;
    return first == "tarmaq" && aName.size() > first.size() &&
           !std::filesystem::is_directory(hostpath("tarmaq"), error);
}

static void tellMissingCarFolder() {
    const char note[] = "there is no folder tarmaq here, which car files are kept in";
    std::error_code error;
    std::fprintf(stderr, "pixwork: %s (%s)\n", note, shown(std::filesystem::current_path(error).u8string()).c_str());
    dosnote(note);
}

void WIN_SAVER_SAVE(CButton* b) {
    const CarResult written = writeCarFile(aSText->text(), aMask->getarrey());
    if (written == CarResult::Ok) {
        keptAs(aSText->text());
        showDrawingState();
        b->parent()->close();
    } else {
        WIN_MSG_USE(carMessage(written));
        if (namesMissingCarFolder(aSText->text())) tellMissingCarFolder();
    }
}

void WIN_SAVER_CLOSE(CButton* b) { b->parent()->close(); }

// After a read for the open window: the message of a bad file, or the
// car of the file aName in the editor in place of the navigator.
static void showOpened(CarResult aRead, int* aCells, const std::string& aName) {
    if (aRead != CarResult::Ok) {
        WIN_MSG_USE(carMessage(aRead));
        return;
    }
    // Directly through the manager: the navigator's close callback would end the program.
    if (isOpen(win_navigator)) win_open->parent()->closewindow(win_navigator);
    if (!isOpen(win_editor)) win_editor->open();
    replaceDrawing(aCells);
    keptAs(aName);
    showDrawingState();
    win_open->close();
}

void WIN_OPEN_OPEN(CButton*) {
    int aMaskMass[CAR_CELLS];
    showOpened(readCarFile(aOText->text(), aMaskMass), aMaskMass, aOText->text());
}

// Why the car given on the command line opens without its name in the
// fields, on the terminal, with the name as a message shows it.
static void tellGivenName(const char* aWhy) {
    std::fprintf(stderr, "pixwork: %s: %s\n", shown(givenCar).c_str(), aWhy);
}

// The manager's start-up: the car given on the command line opened as if
// its name had been typed into the open window. The save window offers the
// name too when the file is a car, or is not there yet; any other file
// there (a shopping list, a picture that a file manager opened with the
// editor) a save would replace.
void OPEN_GIVEN_CAR() {
    int aMaskMass[CAR_CELLS];
    switch (textTrouble(givenCar)) {
    case TextTrouble::NotUtf8:
        // Read by its bytes, an overlong "/" in it could split it where no
        // separator was written; on Windows it names nothing at all.
        tellGivenName("the name is not UTF-8; no file is opened by it.");
        showOpened(CarResult::CantOpen, aMaskMass, "");
        return;
    case TextTrouble::ControlCharacter:
        tellGivenName(
            "the name holds a control character, which the file-name fields do not take; they keep theirs.");
        showOpened(readCarPath(givenCar, aMaskMass), aMaskMass, dosname(givenCar));
        return;
    case TextTrouble::None: break;
    }
    const std::string name = offeredName(givenCar, TEXT_LONG);
    if (name.empty()) {
        tellGivenName("the name does not fit the file-name fields, which keep theirs.");
        showOpened(readCarPath(givenCar, aMaskMass), aMaskMass, dosname(givenCar));
        return;
    }
    aOText->text(name.c_str(), 0);
    win_open->open();
    const CarResult read = readCarFile(aOText->text(), aMaskMass);
    if (read == CarResult::Ok || namesNothingYet(name)) aSText->text(name.c_str(), 0);
    showOpened(read, aMaskMass, name);
}

// The system ends the editor at once: the unsaved drawing goes where the
// next start tells of it.
void KEEP_DRAWING() {
    const std::string kept = keepCar(carName, aMask->getarrey());
    if (kept.empty())
        std::fprintf(stderr, "pixwork: the unsaved drawing could not be kept\n");
    else
        std::fprintf(stderr, "pixwork: the unsaved drawing is kept in %s\n", shown(kept).c_str());
}

// Said at the start, on the terminal and in the window, until those cars
// go from where they were kept.
static void tellKeptCars() {
    const std::string note = keptCarsNote();
    if (note.empty()) return;
    std::fprintf(stderr, "pixwork: %s\n", note.c_str());
    dosnote(note.c_str());
}

// The manager's drop function: a file dropped on the window opens as the
// car given on the command line does, its drawing a step that Ctrl+Z takes
// back.
void EDITOR_DROP(CWMM*, const char* aPath) {
    givenCar = aPath;
    OPEN_GIVEN_CAR();
}

void WIN_OPEN_CLOSE(CButton* b) { b->parent()->close(); }
void WIN_MSG_CLOSE(CButton* b) { b->parent()->close(); }

void initallwindows() {
    win_navigator->add(new CButton(layout::newCar.rect(), "New car", NAVIGATOR_BUTTON_NEWCAR, nullptr));
    win_navigator->add(new CButton(layout::openCar.rect(), "Open car...", NAVIGATOR_BUTTON_OPEN, nullptr));
    win_navigator->add(new CButton(layout::exitButton.rect(), "Exit", NAVIGATOR_BUTTON_EXIT, nullptr));

    palette = static_cast<CPalitra*>(win_editor->add(new CPalitra(layout::palette.rect(), layout::colours, EDITOR_PALITRA_CHANGE)));
    aMask = static_cast<DrawingMask*>(win_editor->add(
        new DrawingMask(layout::mask.rect(), CPoint<int>(layout::previewX, layout::previewY), EDITOR_MASK_PICKED)));
    if (aMask) aMask->OnMouseP(EDITOR_MASK_MOUSE);
    win_editor->add(new CButton(layout::closeButton.rect(), "Close", EDITOR_BUTTON_CLOSE, nullptr));
    win_editor->add(new CButton(layout::openFile.rect(), "Open file...", EDITOR_BUTTON_OPEN, nullptr));
    win_editor->add(new CButton(layout::saveAs.rect(), "Save as...", EDITOR_BUTTON_SAVE, nullptr));
    win_editor->add(new CButton(layout::clear.rect(), "Clear", EDITOR_BUTTON_CLEAR, nullptr));

    aSText = static_cast<CText*>(win_saver->add(new CText(layout::nameField.rect(), "tarmaq\\car00.car", 0, 1, nullptr)));
    win_saver->add(new CButton(layout::confirm.rect(), "Save", WIN_SAVER_SAVE, nullptr));
    win_saver->add(new CButton(layout::cancel.rect(), "Cancel", WIN_SAVER_CLOSE, nullptr));

    win_open->add(new CButton(layout::confirm.rect(), "Open", WIN_OPEN_OPEN, nullptr));
    win_open->add(new CButton(layout::cancel.rect(), "Cancel", WIN_OPEN_CLOSE, nullptr));
    aOText = static_cast<CText*>(win_open->add(new CText(layout::nameField.rect(), "tarmaq\\car00.car", 0, 1, nullptr)));

    aMsg = static_cast<CLabel*>(win_msg->add(new CLabel(layout::messageLabel.rect(), "Label", LightGrey, Black, 0, 1, nullptr)));
    win_msg->add(new CButton(layout::ok.rect(), "Ok", WIN_MSG_CLOSE, nullptr));
}

const char usage[] =
    "Usage: pixwork [--home] [FILE] | --help | --version\n"
    "Draws car sprites of 15 x 15 cells in 16 colours and keeps them in car files.\n"
    "FILE, a car file, is opened at the start, and the save window offers its name\n"
    "unless a file that is no car is there. A file dropped on the window opens so.\n"
    "\n"
    "Mouse:\n"
    "  left button   presses buttons, picks a colour, paints a cell (also dragging)\n"
    "  right button  empties a cell (also dragging)\n"
    "\n"
    "Keys:\n"
    "  Ctrl+Z        takes the last change of the drawing back\n"
    "  Ctrl+Y        does it again (also Ctrl+Shift+Z)\n"
    "  Shift+H, V    flips the drawing left-right, top-bottom\n"
    "  Shift+R       turns it a quarter clockwise\n"
    "  Shift+arrows  shift it one cell, round the edges\n"
    "  M             mirror on and off: a cell's twin in the other half follows it\n"
    "  G, B, I       the clicks fill, paint one cell, take a cell's colour (once)\n"
    "  F9            closes the editor, F10 moves between windows\n"
    "\n"
    "Files: names are DOS names; the default tarmaq\\car00.car is the file\n"
    "car00.car in the folder tarmaq below the current folder.\n";

int main(int argc, char* argv[]) {
    const int answered = answerCommandLine(argc, argv, "pixwork", usage, &givenCar);
    if (answered >= 0) return answered;
    CMouse* ms = new CMouse();
    CBGIScreen* dc = new CBGIScreen(0, 0);
    CWMM* wmm = new CWMM(dc, ms, givenCar.empty() ? nullptr : OPEN_GIVEN_CAR);
    STD_ASSERT(wmm, "EDITOR\\PIXWORK");
    STD_ASSERT(win_navigator, "EDITOR\\PIXWORK");
    STD_ASSERT(win_editor, "EDITOR\\PIXWORK");
    STD_ASSERT(win_saver, "EDITOR\\PIXWORK");
    STD_ASSERT(win_open, "EDITOR\\PIXWORK");
    STD_ASSERT(win_msg, "EDITOR\\PIXWORK");
    initallwindows();
    STD_ASSERT(aMask, "EDITOR\\PIXWORK");
    STD_ASSERT(aSText, "EDITOR\\PIXWORK");
    STD_ASSERT(aOText, "EDITOR\\PIXWORK");
    STD_ASSERT(aMsg, "EDITOR\\PIXWORK");
    wmm->myKeyFunction = EDITOR_KEYS;
    suddenend(KEEP_DRAWING);
    wmm->myDropFunction = EDITOR_DROP;
    carName = aSText->text();
    showDrawingState();
    tellKeptCars();
    // Something else by that name is told by the save that fails on it.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(hostpath("tarmaq"), error))) tellMissingCarFolder();
    wmm->add(win_navigator);
    wmm->add(win_editor);
    wmm->add(win_saver);
    wmm->add(win_open);
    wmm->add(win_msg);
    wmm->run();
    delete wmm;
    return 0;
}
