// Starting a program on Windows: CreateProcessW on the path itself, so that
// no shell and no search of Windows' own reads the name.
#include "startprogram.h"

#include <windows.h>

#include <string>

#include "widename.h"

namespace {

// One argument as the C runtime of the started program splits it again:
// quoted, with the backslashes before a quote doubled.
std::wstring quoted(const std::wstring& aArgument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : aArgument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Waits for the process to end while the launcher's windows, hidden or
// not, go on answering what Windows sends every window: a program that
// sends to them all as it starts (DOSBox does, several times) would wait
// seconds on each answer otherwise.
bool waitAnswering(HANDLE aProcess) {
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &aProcess, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

}  // namespace

namespace machine {

int spawnAndWait(const char* path, char* const argv[]) {
    std::wstring commandLine;
    for (int i = 0; argv[i]; ++i) commandLine += (i ? L" " : L"") + quoted(wideName(argv[i]));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The launcher is a window program with no console, and a console
    // program it starts (DOSBox) gets none shown, as a program started
    // from a Linux desktop gets no terminal; window programs are unchanged.
    if (!CreateProcessW(wideName(path).c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    int result = -1;
    DWORD status;
    if (waitAnswering(process.hProcess) && GetExitCodeProcess(process.hProcess, &status))
        result = int(status);
    CloseHandle(process.hProcess);
    return result;
}

}  // namespace machine
