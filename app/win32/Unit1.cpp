// TForm1 on Windows: the controls made from the layout table and scaled to
// the monitor's DPI, the panels drawn by the form, and the window messages
// passed on to the dialog's run sequence (TreeDialog).
#include "app/win32/Unit1.h"

#include "app/win32/DialogFont.h"
#include "app/win32/Dpi.h"
#include "app/win32/FormLayout.h"

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr wchar_t kCaption[] = L"Ramus－ツリー線";
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);
// A fixed single border, a system menu and a minimise button, no maximise.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// Posted after the first frame: read the host file.
constexpr UINT kLoadHostFile = WM_APP + 1;
// Before the read, the window system's own messages for the new window
// (activation, the keyboard focus that a window manager hands over) are
// handled until none has come for kSettleQuietMs, for kSettleAtMostMs at
// most. Until the keyboard is this window's, keys pressed go elsewhere and
// are lost; once it is, keys wait in the queue during the read.
constexpr DWORD kSettleQuietMs = 50;
constexpr DWORD kSettleAtMostMs = 500;
// Everything but input: keys and mouse stay queued, in order.
constexpr UINT kSettleWakeMask = QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT;
constexpr UINT kSettlePeekFlags = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT;

constexpr WORD kRadio1Id = 101;
constexpr WORD kRadio2Id = 102;
constexpr WORD kFirstOtherId = 200;

const wchar_t* Wide(std::u16string_view s, std::wstring& buffer)
{
    buffer.assign(s.begin(), s.end());  // UTF-16 code units on both sides
    return buffer.c_str();
}

WORD ControlId(const ControlDesign& design, WORD index)
{
    if (design.Name == "Button1") return IDOK;      // Enter: the dialog manager's default command
    if (design.Name == "Button2") return IDCANCEL;  // Escape
    if (design.Name == "RadioButton1") return kRadio1Id;
    if (design.Name == "RadioButton2") return kRadio2Id;
    return static_cast<WORD>(kFirstOtherId + index);
}

// Window class and styles of one control. Each control that the Tab key
// stops at starts a group of its own, except the second radio button, which
// shares the first one's: the arrow keys move between the two.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassOf(const ControlDesign& design)
{
    switch (design.Kind) {
        case ControlKind::Edit:
            return {L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::GroupBox:
            return {L"BUTTON", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, WS_EX_TRANSPARENT};
        case ControlKind::Radio:
            return {L"BUTTON",
                    WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (design.Name == "RadioButton1" ? WS_GROUP : 0u), 0};
        case ControlKind::Button:
            return {L"BUTTON",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP |
                        static_cast<DWORD>(design.Name == "Button1" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                    0};
        case ControlKind::Label:
            return {L"STATIC",
                    WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX |
                        static_cast<DWORD>(design.Name == "LabelM" ? SS_CENTER : SS_LEFT),
                    0};
        case ControlKind::Panel:
            break;
    }
    return {nullptr, 0, 0};
}

// The width that `text` takes in the window's font, pixels.
int TextWidth(HWND window, HFONT font, const std::wstring& text)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

// The focus to `edit` with all its text selected, as the dialog manager
// does on Tab: what the user types next replaces it.
void FocusAndSelect(HWND edit)
{
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<ScreenRect>*>(data)->push_back(
            ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return TRUE;
}

}  // namespace

TForm1::TForm1(std::u16string exePath) : Logic(*this, std::move(exePath)) {}

TForm1::~TForm1()
{
    if (Form != nullptr) {
        SetWindowLongPtrW(Form, GWLP_USERDATA, 0);  // no more events reach this object
        DestroyWindow(Form);
    }
    if (Font != nullptr) DeleteObject(Font);
    if (Background != nullptr) DeleteObject(Background);
}

bool TForm1::Create(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, kClassName, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TForm1::WindowProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.lpszClassName = kClassName;
        if (RegisterClassExW(&wc) == 0) return false;
    }
    Background = CreateSolidBrush(kMoneyGreen);

    Form = CreateWindowExW(kFormExStyle, kClassName, kCaption, kFormStyle, 0, 0, kClientWidth, kClientHeight, nullptr,
                           nullptr, instance, this);
    if (Form == nullptr) return false;

    // Every control of the dialog table, in its order, which is the tab
    // order (the dialog manager follows the order of creation).
    std::wstring text;
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlDesign& design = kControls[row];
        const ControlClass cls = ClassOf(design);
        if (cls.className == nullptr) continue;  // the panels are drawn by the form
        const auto index = static_cast<WORD>(row + 1);
        HWND control = CreateWindowExW(cls.exStyle, cls.className, Wide(design.Text, text), cls.style, 0, 0, 0, 0, Form,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ControlId(design, index))),
                                       instance, nullptr);
        if (control == nullptr) return false;
        Windows[row] = control;
    }
    LayOut(WindowDpi(Form));
    return true;
}

void TForm1::LayOut(UINT dpi)
{
    CurrentDpi = dpi;
    const HFONT font = MakeDialogFont(dpi);
    const auto scale = [dpi](const LayoutRect& r) { return ScaleRect(r, static_cast<std::int32_t>(dpi)); };
    const LayoutRect client = scale(LayoutRect{0, 0, kClientWidth, kClientHeight});

    std::wstring text;
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlDesign& design = kControls[row];
        HWND control = Windows[row];
        if (control == nullptr) continue;
        LayoutRect r = scale(FormRect(design));
        if (design.Kind == ControlKind::Label && !design.Text.empty()) {
            // The designed width where the caption fits, wider where this
            // system's font needs more room, so that no caption is cut off.
            r.Width = std::max(r.Width, TextWidth(Form, font, Wide(design.Text, text)));
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(control, nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (Font != nullptr) DeleteObject(Font);
    Font = font;

    // The frame as it is (title bar and border at the window's own DPI)
    // around the new client area.
    RECT outer, inner;
    GetWindowRect(Form, &outer);
    GetClientRect(Form, &inner);
    const int frameWidth = (outer.right - outer.left) - inner.right;
    const int frameHeight = (outer.bottom - outer.top) - inner.bottom;
    SetWindowPos(Form, nullptr, 0, 0, client.Width + frameWidth, client.Height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Form, nullptr, TRUE);
}

void TForm1::Show(int showCommand)
{
    if (!Shown) {
        // Before the window first appears, so that it is never seen at a
        // place it then leaves. Its frame is known already (the window
        // exists, hidden, at its full size); a move onto a monitor of another
        // DPI lays it out anew, and a window of a new size is kept on the
        // screen once more.
        Shown = true;
        const ScreenSize before = WindowSize();
        Logic.FormShow();
        const ScreenSize after = WindowSize();
        if (after.Width != before.Width || after.Height != before.Height) Logic.KeepOnScreen();
    }
    ShowWindow(Form, showCommand);
    SavedFocus = Edit1;     // first control in tab order, also for an activation that comes later
    FocusAndSelect(Edit1);  // its text ready to be typed over
    // The whole frame, children included, painted now: only then is the
    // host file read (posted, so it runs before any input is handled).
    RedrawWindow(Form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    if (!FirstPainted) {
        FirstPainted = true;
        PostMessageW(Form, kLoadHostFile, 0, 0);
    }
}

bool TForm1::HandleDialogKey(MSG& msg)
{
    if (Form == nullptr) return false;
    FollowFocus();  // where the last message dispatched (a click) put it
    const bool used = IsDialogMessageW(Form, &msg) != FALSE;
    if (Form != nullptr) FollowFocus();
    return used;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<TForm1*>(create->lpCreateParams)->Form = window;
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return form->Handle(message, wParam, lParam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(Form, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, Background);
            return 1;
        }
        case WM_PAINT:
            Paint();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, kMoneyGreen);
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(Background);
        }
        case DM_GETDEFID:
            return MAKELRESULT(DefaultId, DC_HASDEFID);
        case DM_SETDEFID:
            SetDefaultId(LOWORD(wParam));
            return TRUE;
        case WM_ACTIVATE:
            // Not the default handling, which would focus the form itself:
            // then no box gets what is typed.
            OnActivate(LOWORD(wParam), HIWORD(wParam) != 0);
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();  // the form itself, e.g. restored from the taskbar: on to its control
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            FollowFocus();
            return 0;
        case kLoadHostFile:
            LetTheWindowSettle();
            Logic.LoadHostFile();  // nothing when a close while settling has read it already
            return 0;
        case WM_DPICHANGED: {
            // The window moved to a monitor of another DPI: the new layout,
            // at the place that Windows suggests.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Form, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut(HIWORD(wParam));
            return 0;
        }
        case WM_CLOSE:
            CloseOnce();
            DestroyWindow(Form);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(Logic.ExitStatus());
            return 0;
        case WM_NCDESTROY: {
            const LRESULT result = DefWindowProcW(Form, message, wParam, lParam);
            SetWindowLongPtrW(Form, GWLP_USERDATA, 0);  // the last message this object gets
            Form = nullptr;
            return result;
        }
        default:
            break;
    }
    return DefWindowProcW(Form, message, wParam, lParam);
}

void TForm1::Paint()
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(Form, &ps);
    // The two panels: raised edges on the form's money green.
    for (const char* name : {"Panel1", "Panel2"}) {
        const LayoutRect r = ScaleRect(FormRect(*FindControl(name)), static_cast<std::int32_t>(CurrentDpi));
        RECT edge{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    EndPaint(Form, &ps);
}

void TForm1::OnCommand(WORD id, WORD code)
{
    switch (id) {
        case IDOK:
            if (code == BN_CLICKED) Logic.Button1Click();
            break;
        case IDCANCEL:
            if (code == BN_CLICKED) Logic.Button2Click();
            break;
        case kRadio1Id:
        case kRadio2Id:
            if (code == BN_CLICKED) UpdateRadioTabStops();
            break;
        default:
            break;
    }
}

void TForm1::LetTheWindowSettle()
{
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (Form == nullptr || elapsed >= kSettleAtMostMs) return;
        const DWORD wait = std::min(kSettleQuietMs, kSettleAtMostMs - elapsed);
        if (MsgWaitForMultipleObjectsEx(0, nullptr, wait, kSettleWakeMask, 0) == WAIT_TIMEOUT) return;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, kSettlePeekFlags)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void TForm1::OnActivate(WORD state, bool minimised)
{
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Form, focus)) SavedFocus = focus;
        return;
    }
    if (!minimised) RestoreFocus();
}

void TForm1::RestoreFocus()
{
    const bool saved = SavedFocus != nullptr && IsChild(Form, SavedFocus) && IsWindowEnabled(SavedFocus);
    SetFocus(saved ? SavedFocus : Edit1);
    FollowFocus();
}

void TForm1::FollowFocus()
{
    const HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(Form, focus)) return;  // another window's: the frame stays
    const bool onPushButton = focus == Button1 || focus == Button2;
    const int framedId = onPushButton ? GetDlgCtrlID(focus) : DefaultId;
    for (const HWND button : {Button1, Button2}) {
        const bool wanted = GetDlgCtrlID(button) == framedId;
        const bool framed = (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (framed != wanted) SendMessageW(button, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void TForm1::SetDefaultId(WORD id)
{
    DefaultId = id;
    FollowFocus();
}

void TForm1::CloseOnce()
{
    if (Shown && !Closed) {
        Closed = true;
        Logic.FormClose();
    }
}

void TForm1::UpdateRadioTabStops()
{
    for (HWND radio : {RadioButton1, RadioButton2}) {
        const LONG_PTR style = GetWindowLongPtrW(radio, GWL_STYLE);
        const bool selected = SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
        SetWindowLongPtrW(radio, GWL_STYLE, selected ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP}));
    }
}

HWND TForm1::BoxWindow(const TreeBox& box) const
{
    return Windows[ControlIndex(box.Control)];
}

std::u16string TForm1::BoxText(const TreeBox& box) const
{
    const HWND edit = BoxWindow(box);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return std::u16string(text.begin(), text.end());
}

void TForm1::SetBoxText(const TreeBox& box, std::u16string_view text)
{
    std::wstring buffer;
    SetWindowTextW(BoxWindow(box), Wide(text, buffer));
}

bool TForm1::RadioSelected(TreeRadio button) const
{
    const HWND radio = button == TreeRadio::RadioButton2 ? RadioButton2 : RadioButton1;
    return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::SelectRadio(TreeRadio button)
{
    // The two form one group: selecting one clears the other.
    const bool second = button == TreeRadio::RadioButton2;
    SendMessageW(RadioButton1, BM_SETCHECK, second ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageW(RadioButton2, BM_SETCHECK, second ? BST_CHECKED : BST_UNCHECKED, 0);
    UpdateRadioTabStops();
}

void TForm1::SetMessage(std::u16string_view text)
{
    std::wstring buffer;
    SetWindowTextW(LabelM, Wide(text, buffer));
}

void TForm1::FocusBox(const TreeBox& box)
{
    FocusAndSelect(BoxWindow(box));
}

void TForm1::CloseForm()
{
    // After the handler that asked for it has returned, as a close from the
    // title bar would come.
    PostMessageW(Form, WM_CLOSE, 0, 0);
}

ScreenPos TForm1::WindowPos() const
{
    RECT r{};
    GetWindowRect(Form, &r);  // the outer frame, as MoveWindow places it
    return ScreenPos{r.left, r.top};
}

void TForm1::MoveWindow(ScreenPos pos)
{
    SetWindowPos(Form, nullptr, pos.Left, pos.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A move onto a monitor of another DPI lays the form out anew at the
    // place Windows suggests; the place asked for wins.
    if (WindowPos().Left != pos.Left || WindowPos().Top != pos.Top) {
        SetWindowPos(Form, nullptr, pos.Left, pos.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::vector<ScreenRect> TForm1::ScreenWorkAreas() const
{
    std::vector<ScreenRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, &CollectWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

ScreenSize TForm1::WindowSize() const
{
    RECT r{};
    GetWindowRect(Form, &r);
    return ScreenSize{r.right - r.left, r.bottom - r.top};
}
