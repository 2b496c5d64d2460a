// Ramus.exe: the tree-line tool on Windows. The host CAD program starts it
// after writing its temp file beside the executable; the tool shows its one
// dialog and ends when the dialog closes, after which the host reads the
// temp file back.
#include "app/win32/Unit1.h"

#include <windows.h>

#include <commctrl.h>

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
    return Form1.ExitStatus();
}
