// The Escape key's current state, whichever window has the focus.
#include "util/MyFunc.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>

#include <mutex>
#endif

namespace {

std::atomic<ramus::EscKeyProbe> g_probe{nullptr};

#ifdef _WIN32

bool PlatformEscDown()
{
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

#else

// The X11 key map of the display named by the environment. The client
// library is loaded at run time, so the core has no build or link dependency
// on it; without the library, a display or a keycode for Escape the key reads
// as up. The display is opened once, on first use, and kept for the process.
class X11Keyboard {
public:
    static X11Keyboard& Instance()
    {
        static X11Keyboard keyboard;
        return keyboard;
    }

    bool EscDown()
    {
        if (display_ == nullptr || escKeycode_ == 0) return false;
        char keys[32] = {};
        {
            std::lock_guard<std::mutex> lock(mutex_);  // one connection, not thread-safe itself
            queryKeymap_(display_, keys);
        }
        return (keys[escKeycode_ / 8] & (1 << (escKeycode_ % 8))) != 0;
    }

private:
    using OpenDisplayFn = void* (*)(const char*);
    using KeysymToKeycodeFn = unsigned char (*)(void*, unsigned long);
    using QueryKeymapFn = int (*)(void*, char*);
    static constexpr unsigned long kEscapeKeysym = 0xff1b;

    X11Keyboard()
    {
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return;
        auto openDisplay = reinterpret_cast<OpenDisplayFn>(dlsym(lib, "XOpenDisplay"));
        auto keysymToKeycode = reinterpret_cast<KeysymToKeycodeFn>(dlsym(lib, "XKeysymToKeycode"));
        queryKeymap_ = reinterpret_cast<QueryKeymapFn>(dlsym(lib, "XQueryKeymap"));
        if (openDisplay == nullptr || keysymToKeycode == nullptr || queryKeymap_ == nullptr) return;
        display_ = openDisplay(nullptr);
        if (display_ != nullptr) escKeycode_ = keysymToKeycode(display_, kEscapeKeysym);
    }

    std::mutex mutex_;
    void* display_ = nullptr;
    unsigned escKeycode_ = 0;
    QueryKeymapFn queryKeymap_ = nullptr;
};

bool PlatformEscDown()
{
    return X11Keyboard::Instance().EscDown();
}

#endif

}  // namespace

bool EscPressed()
{
    if (const ramus::EscKeyProbe probe = g_probe.load()) return probe();
    return PlatformEscDown();
}

ramus::EscKeyProbe ramus::SetEscKeyProbe(ramus::EscKeyProbe probe)
{
    return g_probe.exchange(probe);
}
