// Run-time lookup of the per-monitor DPI functions of user32.
#include "app/win32/Dpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

struct DpiFunctions {
    GetDpiForWindowFn getDpiForWindow = nullptr;
    GetSystemMetricsForDpiFn getSystemMetricsForDpi = nullptr;

    // Where user32 is not loaded or lacks an export, the pointer stays null, and callers test for
    // that before each call.
    DpiFunctions()
    {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (user32 == nullptr) return;
        // GetProcAddress returns a generic function pointer; each is cast to its true type.
        getDpiForWindow =
            reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
        getSystemMetricsForDpi = reinterpret_cast<GetSystemMetricsForDpiFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")));
    }
};

const DpiFunctions& Functions()
{
    // Looked up on the first call only; later calls reuse the same pointers.
    static const DpiFunctions functions;
    return functions;
}

UINT ScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    // The fallback also keeps the divisor in SystemMetricForDpi from being zero.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT WindowDpi(HWND window)
{
    if (Functions().getDpiForWindow != nullptr) {
        const UINT dpi = Functions().getDpiForWindow(window);
        // Zero means the window handle was not valid; the screen's DPI then stands in.
        if (dpi != 0) return dpi;
    }
    return ScreenDpi();
}

int SystemMetricForDpi(int index, UINT dpi)
{
    if (Functions().getSystemMetricsForDpi != nullptr) return Functions().getSystemMetricsForDpi(index, dpi);
    // GetSystemMetrics answers for the screen's DPI, so its value is rescaled from that: 13 pixels
    // on a 96-DPI screen become 20 at 144, as MulDiv rounds 19.5 up.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
}
