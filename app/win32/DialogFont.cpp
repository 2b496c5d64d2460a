// Choice of the dialog's font face, once per run.
#include "app/win32/DialogFont.h"

#include "app/win32/FormLayout.h"

#include <cwchar>

namespace {

std::wstring ChooseFace()
{
    // The Japanese UI font that Windows links to Tahoma on every version.
    if (FontInstalled(L"Tahoma") && FontInstalled(L"MS UI Gothic")) return L"Tahoma";
    for (const wchar_t* face : {L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI", L"IPAPGothic", L"IPAGothic"}) {
        if (FontInstalled(face)) return face;
    }
    return L"Tahoma";
}

}  // namespace

bool FontInstalled(const wchar_t* face)
{
    // The font mapper keeps the face asked for only when it has it; asking
    // it is much quicker than enumerating the installed families.
    const HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    if (font == nullptr) return false;
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, got);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return _wcsicmp(got, face) == 0;
}

const std::wstring& DialogFontFace()
{
    static const std::wstring face = ChooseFace();
    return face;
}

HFONT MakeDialogFont(UINT dpi)
{
    // A negative height is the character height: 13 pixels at 96 DPI.
    return CreateFontW(-ScalePixels(kFontPixels, static_cast<std::int32_t>(dpi)), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, DialogFontFace().c_str());
}
