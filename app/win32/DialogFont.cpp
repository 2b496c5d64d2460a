// Choice of the dialog's font face, once per run.
#include "app/win32/DialogFont.h"

#include "app/win32/FormLayout.h"

#include <cwchar>

namespace {

int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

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
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, &FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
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
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, DialogFontFace().c_str());
}
