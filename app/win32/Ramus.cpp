// Ramus.exe: the tree-line tool on Windows. The host CAD program starts it
// after writing its temp file beside the executable; the tool shows its one
// dialog and ends when the dialog closes, after which the host reads the
// temp file back.
#include "app/win32/Unit1.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// One line on the error stream, where there is one: a program of the GUI
// subsystem has none unless its starter handed one over (a console, a pipe,
// a file).
void WriteErrorLine(std::string line)
{
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
    line += "\r\n";
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The visual styles of common controls version 6 (the manifest asks
    // for them) for the buttons, radio buttons and edit boxes.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // The tool takes no command-line arguments.
    TForm1 Form1;
    if (!Form1.Create(instance)) return 1;
    Form1.Show(showCommand == SW_HIDE ? SW_SHOWNORMAL : showCommand);
#ifdef RAMUS_STARTUP_PROBE
    ExitProcess(0);  // the start-up measurement ends at the first painted frame, as its baseline does
#endif

    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        if (Form1.HandleDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // WM_QUIT carries the dialog's exit status: 1 when an accepted OK's
    // answer never reached the host file, which the host must not take its
    // own request, read back, for.
    const std::string note = Form1.ExitNote();
    if (!note.empty()) WriteErrorLine(note);
    return static_cast<int>(msg.wParam);
}
