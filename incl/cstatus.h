// A window's status: whether it is drawn and gets events, and the style of
// its 3-D frame.
#pragma once

enum WindowStatus {
    StatusClosed = 0,    // not drawn, gets no events, skipped by the focus search
    StatusOpen = 1,      // raised
    StatusPressed = 2,   // sunken
    StatusEngraved = 3   // raised with a soft shadow, its text engraved
};
