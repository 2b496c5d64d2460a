// Holds a file open without sharing it, as another program (an editor, a
// virus scanner) may, for the end-to-end test under wine: the hold is
// another Windows process, so that the tool meets it as it would on Windows.
//
//   hold_file.exe FILE READY RELEASE SECONDS
//
// Opens FILE with no sharing, then creates READY; holds FILE until RELEASE
// exists or SECONDS have passed. Exit status 0 after a hold, 3 when FILE
// could not be opened.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    const HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 3;
    const HANDLE ready = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    const ULONGLONG end = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(std::atoi(argv[4]));
    while (GetTickCount64() < end && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
    CloseHandle(held);
    return 0;
}
