// The monitor DPI functions of Windows 10 (1607 and later), looked up at run
// time so that the program still starts, unscaled, on older systems.
#pragma once

#include <windows.h>

// The DPI of the monitor that `window` is on; 96 where it cannot be told.
UINT WindowDpi(HWND window);

// A system metric (SM_CXMENUCHECK ...) on a monitor of `dpi`.
int SystemMetricForDpi(int index, UINT dpi);
