#include "scenes.h"

#include <utility>

#include "bioskeys.h"
#include "cbgi.h"
#include "colours.h"
#include "cstatus.h"
#include "cstdolw.h"
#include "ctext.h"
#include "cwmm.h"
#include "framebuffer.h"
#include "headless.h"

namespace scenes {

namespace {

Picture framebufferNow() {
    const std::uint8_t* pixels = machine::framebuffer();
    return Picture(pixels, pixels + machine::screenWidth * machine::screenHeight);
}

// Runs the manager's loop over aScript and answers the picture at its end.
Picture runAndShoot(CWMM* aManager, headless::Script aScript) {
    Picture picture;
    aScript.then([&] { picture = framebufferNow(); });
    headless::play(std::move(aScript));
    aManager->run();
    delete aManager;
    return picture;
}

// Two standard windows on the desktop. The editor window holds a label, a
// focused button, a pressed one and a text field with its cursor; clicks
// make it the active window. The second window stays inactive.
}  // namespace

Picture desktopScene() {
    headless::play(headless::Script());
    CWMM* manager = new CWMM(new CBGIScreen(0, 0), new CMouse, nullptr);

    CSTDOLW* editor = new CSTDOLW(CRect<int>(30, 40, 300, 220), "Editor", nullptr, 1);
    editor->add(new CLabel(CRect<int>(10, 30, 220, 20), "Can't open this file.", LightGrey, Black, 0, 1, nullptr));
    editor->add(new CButton(CRect<int>(10, 70, 80, 20), "OK", nullptr, nullptr));
    CButton* cancel = static_cast<CButton*>(
        editor->add(new CButton(CRect<int>(110, 70, 80, 20), "Cancel", nullptr, nullptr)));
    editor->add(new CText(CRect<int>(10, 110, 200, 20), "tarmaq\\car00.car", 0, 1, nullptr));
    manager->add(editor);

    CSTDOLW* other = new CSTDOLW(CRect<int>(360, 120, 240, 160), "Messages", nullptr, 1);
    other->add(new CButton(CRect<int>(20, 40, 100, 20), "Close", nullptr, nullptr));
    manager->add(other);

    headless::Script script;
    script.click(60, 160);  // the text field draws its cursor, which stays when it loses the focus
    script.key(KeyEnd);
    script.click(70, 120);  // "OK": the button takes the focus
    // A press held elsewhere would move the focus, so "Cancel" is shown pressed directly.
    script.then([cancel] { cancel->status(StatusPressed); });
    return runAndShoot(manager, std::move(script));
}

}  // namespace scenes
