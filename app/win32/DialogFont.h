// The dialog's font: Tahoma, 13 pixels high at 96 DPI, with a Japanese font
// for the captions.
#pragma once

#include <windows.h>

#include <string>

// The face the dialog uses on this system. Tahoma where Windows links it to
// an installed Japanese UI font (MS UI Gothic, as on every Japanese system),
// so that Latin text is Tahoma and the Japanese captions come from the
// linked font; otherwise the first installed Japanese UI face, which then
// draws Latin and Japanese alike; Tahoma when there is none.
const std::wstring& DialogFontFace();

// True when a font family named `face` is installed.
bool FontInstalled(const wchar_t* face);

// The dialog's font at `dpi`. The caller owns it.
HFONT MakeDialogFont(UINT dpi);
