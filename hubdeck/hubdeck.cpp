// The launcher: one menu window that starts the game or the sprite editor
// and comes back when they end.
#include "cassert.h"
#include "cbgi.h"
#include "cbutton.h"
#include "ccmdline.h"
#include "cmouse.h"
#include "cstdolw.h"
#include "cwmm.h"
#include "dosproc.h"
#include "layout.h"

CRect<int> FULL(0, 0, 0, 0);
CPoint<int> START(0, 0);

CMouse* mouse = nullptr;

// Runs the program and repaints the menu over whatever it left. The loop
// that called us simply carries on, so starts do not nest loops and one
// "Exit" always ends the launcher.
static void start(CButton* aButton, const char* aProgram) {
    // A program that is not there changes nothing, not even the picture;
    // the note says why nothing happened.
    if (!searchpath(aProgram)) {
        notfound(aProgram);
        return;
    }
    CWindow* manager = aButton->parent()->parent();
    mouse->hide();
    // However the program ended, the menu comes back the same way.
    runprogram(aProgram);
    mouse->show();
    manager->draw();
}

void CLOSE_MENU(CSTDOLW* p) { p->parent()->close(); }
void BUTTON_EXIT(CButton* b) { b->parent()->close(); }
void BUTTON_MANAGER(CButton* b) { start(b, "tarmaq.exe"); }
void BUTTON_EDITOR(CButton* b) { start(b, "pixwork.exe"); }

const char usage[] =
    "Usage: hubdeck [--home] | --help | --version\n"
    "Starts the game (tarmaq) and the sprite editor (pixwork), found in the\n"
    "current folder, else along PATH, else beside hubdeck itself.\n"
    "The game, a DOS program, runs through DOSBox with the current folder as C:.\n"
    "\n"
    "Mouse:\n"
    "  left button   presses the menu's buttons\n"
    "\n"
    "Files: the editor keeps its drawings in the folder tarmaq below the current folder.\n";

int main(int argc, char* argv[]) {
    const int answered = answerCommandLine(argc, argv, "hubdeck", usage);
    if (answered >= 0) return answered;
    mouse = new CMouse();
    STD_ASSERT(mouse, "HUBDECK");
    CWMM wmm(new CBGIScreen(0, 0), mouse, nullptr);
    CSTDOLW* win_menu = new CSTDOLW(layout::launcher::menu.rect(), "Hubdeck", CLOSE_MENU, StatusOpen);
    STD_ASSERT(win_menu, "HUBDECK");
    win_menu->add(new CButton(layout::launcher::tarmaqButton.rect(), "Tarmaq", BUTTON_MANAGER, nullptr));
    win_menu->add(new CButton(layout::launcher::pixworkButton.rect(), "Pixwork", BUTTON_EDITOR, nullptr));
    win_menu->add(new CButton(layout::launcher::exitButton.rect(), "Exit", BUTTON_EXIT, nullptr));
    wmm.add(win_menu);
    wmm.run();
    return 0;
}
