// The sprite editor: a navigator, the editor with its palette and pixel
// mask, the save and open windows with their file-name fields, and a
// message window.
#include "../incl/cassert.h"
#include "../incl/cbgi.h"
#include "../incl/cbutton.h"
#include "../incl/clabel.h"
#include "../incl/cmask.h"
#include "../incl/cmouse.h"
#include "../incl/cpalitra.h"
#include "../incl/cstdolw.h"
#include "../incl/ctext.h"
#include "../incl/cwmm.h"
#include "carfile.h"

using R = CRect<int>;

void CLOSE_NAVIGATOR(CSTDOLW* p);
void CLOSE_EDITOR(CSTDOLW* p);

CRect<int> FULL(0, 0, 0, 0);
CPoint<int> START(0, 0);

CSTDOLW* win_navigator = new CSTDOLW(R(10, 10, 150, 300), "Pixwork:", CLOSE_NAVIGATOR, 1);
CSTDOLW* win_editor = new CSTDOLW(R(10, 10, 350, 390), "Editor:", CLOSE_EDITOR, 0);
CSTDOLW* win_saver = new CSTDOLW(R(370, 10, 250, 200), "Save as:", nullptr, 0);
CSTDOLW* win_open = new CSTDOLW(R(370, 10, 250, 200), "Open file:", nullptr, 0);
CSTDOLW* win_msg = new CSTDOLW(R(370, 220, 250, 120), "Message:", nullptr, 0);

CMask* aMask = nullptr;
CText* aSText = nullptr;
CText* aOText = nullptr;
CLabel* aMsg = nullptr;

static bool isOpen(CWindow* w) { return w->status() == 1; }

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

void EDITOR_BUTTON_CLOSE(CButton* b) { b->parent()->close(); }

void EDITOR_BUTTON_OPEN(CButton*) {
    if (isOpen(win_saver)) win_saver->close();
    win_open->open();
}

void EDITOR_BUTTON_SAVE(CButton*) {
    if (isOpen(win_open)) win_open->close();
    win_saver->open();
}

void EDITOR_BUTTON_CLEAR(CButton*) { aMask->setarrey(nullptr); }

void WIN_SAVER_SAVE(CButton* b) {
    switch (writeCarFile(aSText->text(), aMask->getarrey())) {
    case CarResult::Ok: b->parent()->close(); break;
    case CarResult::CantSave: WIN_MSG_USE("Can't save this file."); break;
    default: WIN_MSG_USE("Can't open this file."); break;
    }
}

void WIN_SAVER_CLOSE(CButton* b) { b->parent()->close(); }

void WIN_OPEN_OPEN(CButton* b) {
    int aMaskMass[CAR_CELLS];
    switch (readCarFile(aOText->text(), aMaskMass)) {
    case CarResult::Ok: break;
    case CarResult::BadFormat: WIN_MSG_USE("Bad file format."); return;
    default: WIN_MSG_USE("Can't open this file."); return;
    }
    CWindow* manager = b->parent()->parent();
    // Directly through the manager: the navigator's close callback would end the program.
    if (isOpen(win_navigator)) manager->closewindow(win_navigator);
    if (!isOpen(win_editor)) win_editor->open();
    aMask->setarrey(aMaskMass);
    b->parent()->close();
}

void WIN_OPEN_CLOSE(CButton* b) { b->parent()->close(); }
void WIN_MSG_CLOSE(CButton* b) { b->parent()->close(); }

void initallwindows() {
    win_navigator->add(new CButton(R(10, 40, 100, 20), "New car", NAVIGATOR_BUTTON_NEWCAR, nullptr));
    win_navigator->add(new CButton(R(10, 70, 100, 20), "Open car...", NAVIGATOR_BUTTON_OPEN, nullptr));
    win_navigator->add(new CButton(R(10, 265, 100, 20), "Exit", NAVIGATOR_BUTTON_EXIT, nullptr));

    win_editor->add(new CPalitra(R(10, 30, 288, 20), 16, EDITOR_PALITRA_CHANGE));
    aMask = static_cast<CMask*>(win_editor->add(new CMask(R(10, 60, 255, 255), CPoint<int>(300, 60), 15, 15)));
    win_editor->add(new CButton(R(120, 360, 100, 20), "Close", EDITOR_BUTTON_CLOSE, nullptr));
    win_editor->add(new CButton(R(10, 330, 100, 20), "Open file...", EDITOR_BUTTON_OPEN, nullptr));
    win_editor->add(new CButton(R(10, 360, 100, 20), "Save as...", EDITOR_BUTTON_SAVE, nullptr));
    win_editor->add(new CButton(R(230, 360, 100, 20), "Clear", EDITOR_BUTTON_CLEAR, nullptr));

    aSText = static_cast<CText*>(win_saver->add(new CText(R(10, 25, 200, 20), "tarmaq\\car00.car", 0, 1, nullptr)));
    win_saver->add(new CButton(R(10, 170, 100, 20), "Save", WIN_SAVER_SAVE, nullptr));
    win_saver->add(new CButton(R(120, 170, 100, 20), "Cancel", WIN_SAVER_CLOSE, nullptr));

    win_open->add(new CButton(R(10, 170, 100, 20), "Open", WIN_OPEN_OPEN, nullptr));
    win_open->add(new CButton(R(120, 170, 100, 20), "Cancel", WIN_OPEN_CLOSE, nullptr));
    aOText = static_cast<CText*>(win_open->add(new CText(R(10, 25, 200, 20), "tarmaq\\car00.car", 0, 1, nullptr)));

    aMsg = static_cast<CLabel*>(win_msg->add(new CLabel(R(10, 40, 220, 20), "Label", 7, 0, 0, 1, nullptr)));
    win_msg->add(new CButton(R(120, 80, 100, 20), "Ok", WIN_MSG_CLOSE, nullptr));
}

int main() {
    CMouse* ms = new CMouse();
    CBGIScreen* dc = new CBGIScreen(0, 0);
    CWMM* wmm = new CWMM(dc, ms, nullptr);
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
    wmm->add(win_navigator);
    wmm->add(win_editor);
    wmm->add(win_saver);
    wmm->add(win_open);
    wmm->add(win_msg);
    wmm->run();
    delete wmm;
    return 0;
}
