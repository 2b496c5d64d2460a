// The Win32 form as a real window: its layout at several DPIs, the keyboard
// of the dialog manager (Tab, arrows, Enter, Escape, Alt keys), the first
// frame before the host file, the settings file's position and the colours,
// an answer that cannot be written and the exit status.
// Keys go through the same IsDialogMessageW path as in the program's loop.
#include "app/win32/Unit1.h"

#include "app/win32/Dpi.h"
#include "app/win32/FormLayout.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_support::kBom;
using test_support::ReadFile;
using test_support::SettingsFile;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kHostFile = kBom + "hp1 0 0\r\nhp2 100 0\r\n";

class Form1WinTest : public ::testing::Test {
protected:
    std::u16string Exe() const { return ramus::PathName(Dir.Path("Ramus.exe")); }
    std::filesystem::path Settings() const { return Dir.Path("Ramus.dat"); }

    // A form on the screen, its first frame painted, the host file read.
    std::unique_ptr<TForm1> Open()
    {
        auto form = std::make_unique<TForm1>(Exe());
        EXPECT_TRUE(form->Create(GetModuleHandleW(nullptr)));
        form->Show();
        SetForegroundWindow(form->Handle());
        TForm1& f = *form;
        Pump(f, [&f] { return f.HostFileLoaded(); });
        return form;
    }

    // Handles the queued messages as the program's loop does, until `done`
    // holds or two seconds have passed.
    void Pump(
        TForm1& form, const std::function<bool()>& done = [] { return false; })
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        MSG msg;
        for (;;) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    QuitCode = static_cast<int>(msg.wParam);
                    continue;
                }
                if (form.HandleDialogKey(msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (done() || std::chrono::steady_clock::now() > until) return;
            // The queue is empty: a short wait lets posted work arrive.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // One key through the dialog manager, to the focused control.
    void Key(TForm1& form, WPARAM vk, bool shift = false)
    {
        BYTE keys[256] = {};
        if (shift) keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            MSG msg{GetFocus(), message, vk, message == WM_KEYUP ? LPARAM{static_cast<LONG>(0xC0000001)} : 1, 0, {}};
            if (!form.HandleDialogKey(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        Pump(form, [] { return true; });
    }

    // Alt and a letter, as a menu key through the dialog manager.
    void AltKey(TForm1& form, wchar_t letter)
    {
        MSG msg{GetFocus(), WM_SYSCHAR, letter, LPARAM{1} | (LPARAM{1} << 29), 0, {}};
        if (!form.HandleDialogKey(msg)) DispatchMessageW(&msg);
        Pump(form, [&] { return form.Handle() == nullptr; });
    }

    void SetText(HWND edit, const wchar_t* text) { SetWindowTextW(edit, text); }

    // The name in kControls of the control that has the focus.
    std::string FocusName(const TForm1& form) const
    {
        const HWND focus = GetFocus();
        for (std::size_t row = 0; row < kControls.size(); ++row) {
            if (focus != nullptr && form.Windows[row] == focus) return std::string(kControls[row].Name);
        }
        return "other";
    }

    TempDir Dir;
    int QuitCode = -1;
};

RECT ClientRectOf(HWND control, HWND form)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int TextWidthIn(HWND control, const std::wstring& text)
{
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    // The "&" of an Alt key takes no room.
    std::erase(text, L'&');
    return text;
}

TEST_F(Form1WinTest, FixedFrameWithAMinimiseButtonOnly)
{
    auto form = Open();
    const LONG_PTR style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    wchar_t caption[64] = {};
    GetWindowTextW(form->Handle(), caption, 64);
    EXPECT_EQ(std::wstring(caption), L"Ramus－ツリー線");
}

TEST_F(Form1WinTest, ControlsSitWhereDesignedAt96Dpi)
{
    auto form = Open();
    form->LayOut(96);
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    // Every control but the panels, which the form draws itself, and the
    // captioned labels, which may widen for their caption.
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlDesign& design = kControls[row];
        if (design.Kind == ControlKind::Panel) continue;
        if (design.Kind == ControlKind::Label && !design.Text.empty()) continue;
        const std::string_view name = design.Name;
        const LayoutRect want = FormRect(design);
        const RECT got = ClientRectOf(form->Windows[row], form->Handle());
        EXPECT_EQ((LayoutRect{got.left, got.top, got.right - got.left, got.bottom - got.top}), want) << name;
    }
}

// The layout at 125 % to 200 %: the client area, the font and every control
// scaled, and no caption cut off by its control or by the form.
TEST_F(Form1WinTest, NothingIsClippedAtAnyScale)
{
    auto form = Open();
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
        form->LayOut(dpi);
        RECT client;
        GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.right, ScalePixels(kClientWidth, static_cast<std::int32_t>(dpi))) << dpi;
        EXPECT_EQ(client.bottom, ScalePixels(kClientHeight, static_cast<std::int32_t>(dpi))) << dpi;

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Edit1, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -ScalePixels(kFontPixels, static_cast<std::int32_t>(dpi))) << dpi;

        const int check = SystemMetricForDpi(SM_CXMENUCHECK, dpi);
        // Every label, radio button and push button with a caption.
        for (std::size_t row = 0; row < kControls.size(); ++row) {
            const ControlDesign& design = kControls[row];
            const ControlKind kind = design.Kind;
            if (design.Text.empty()) continue;
            if (kind != ControlKind::Label && kind != ControlKind::Radio && kind != ControlKind::Button) continue;
            const HWND control = form->Windows[row];
            const RECT r = ClientRectOf(control, form->Handle());
            const bool radio = kind == ControlKind::Radio;
            const int needed = TextWidthIn(control, TextOf(control)) + (radio ? check + ScalePixels(4, dpi) : 0);
            EXPECT_LE(needed, r.right - r.left) << "\"" << testing::PrintToString(TextOf(control)) << "\" at " << dpi;
            EXPECT_LE(r.right, client.right) << dpi;
        }
    }
}

// Every text of the message line, in the form's own font at 96 DPI (under
// wine the installed Japanese UI font), leaves a tenth of the line free:
// the fonts of a Japanese Windows may be a little wider.
TEST_F(Form1WinTest, MessagesLeaveATenthOfTheLineFree)
{
    auto form = Open();
    form->LayOut(96);
    const RECT line = ClientRectOf(form->LabelM, form->Handle());
    ASSERT_EQ(line.right - line.left, 279);
    for (const std::u16string_view m : MessageLineTexts()) {
        const std::wstring text(m.begin(), m.end());
        const int width = TextWidthIn(form->LabelM, text);
        EXPECT_LE(width * 10, (line.right - line.left) * 9)
            << testing::PrintToString(text) << ": " << width << " pixels";
    }
}

// A move onto a monitor of another DPI: the form is laid out anew for it, at
// the place Windows suggests. (Wine sends no such message itself.)
TEST_F(Form1WinTest, DpiChangeLaysTheFormOutAnew)
{
    auto form = Open();
    RECT suggested{200, 150, 200 + 400, 150 + 400};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->Dpi(), 144u);
    RECT frame, client;
    GetWindowRect(form->Handle(), &frame);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(frame.left, 200);
    EXPECT_EQ(frame.top, 150);
    EXPECT_EQ(client.right, ScalePixels(kClientWidth, 144));
    EXPECT_EQ(client.bottom, ScalePixels(kClientHeight, 144));
    const RECT edit3 = ClientRectOf(form->Edit3, form->Handle());
    EXPECT_EQ(edit3.left, ScalePixels(16 + 104, 144));
    EXPECT_EQ(edit3.bottom - edit3.top, ScalePixels(56 + 40 + 24, 144) - ScalePixels(56 + 40, 144));
}

TEST_F(Form1WinTest, TabEntersTheRadioGroupAtTheSelectedButton)
{
    struct Case {
        const char* lengthRule;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"0", {"Edit2", "RadioButton1", "Edit3", "Edit4", "Button1", "Button2", "Edit1"}},
        {"1", {"Edit2", "RadioButton2", "Edit3", "Edit4", "Button1", "Button2", "Edit1"}},
    };
    for (const Case& c : cases) {
        WriteFile(Settings(), SettingsFile().LengthRule(c.lengthRule).Bytes());
        auto form = Open();
        ASSERT_EQ(FocusName(*form), "Edit1");
        std::vector<std::string> order;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            Key(*form, VK_TAB);
            order.push_back(FocusName(*form));
        }
        EXPECT_EQ(order, c.order) << "length rule " << c.lengthRule;
    }
}

TEST_F(Form1WinTest, ArrowKeysMoveAndSelectInsideTheGroup)
{
    auto form = Open();
    Key(*form, VK_TAB);
    Key(*form, VK_TAB);
    ASSERT_EQ(FocusName(*form), "RadioButton1");
    Key(*form, VK_DOWN);
    EXPECT_EQ(FocusName(*form), "RadioButton2");
    EXPECT_EQ(SendMessageW(form->RadioButton2, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(form->RadioButton1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The group is left and entered again at the newly selected button.
    Key(*form, VK_TAB);
    EXPECT_EQ(FocusName(*form), "Edit3");
    Key(*form, VK_TAB, true);
    EXPECT_EQ(FocusName(*form), "RadioButton2");
}

TEST_F(Form1WinTest, EnterWithABadInputKeepsTheDialogOpenAtThatBox)
{
    WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
    auto form = Open();
    SetText(form->Edit2, L"360");
    Key(*form, VK_RETURN);
    ASSERT_NE(form->Handle(), nullptr);
    EXPECT_EQ(FocusName(*form), "Edit2");
    EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile);

    SetText(form->Edit2, L"30");
    Key(*form, VK_RETURN);
    Pump(*form, [&] { return form->Handle() == nullptr; });
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_EQ(QuitCode, 0);
    const std::optional<std::string> answer = ReadFile(Dir.Path("JWC_TEMP.TXT"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->find("0 0 25 0\r\n"), std::string::npos);  // the trunk: 100 / 4 levels
}

// A box that gets the focus at start, by Tab or after a refused OK has its
// text selected: a digit typed then replaces it.
TEST_F(Form1WinTest, TypingReplacesTheFocusedBox)
{
    struct Case {
        std::string how, box;
    };
    for (const Case& c : {Case{"start", "Edit1"}, Case{"tab", "Edit2"}, Case{"refused", "Edit2"}}) {
        SCOPED_TRACE(c.how);
        auto form = Open();
        if (c.how == "tab") {
            Key(*form, VK_TAB);
        } else if (c.how == "refused") {
            SetText(form->Edit2, L"400");
            Key(*form, VK_RETURN);
        }
        ASSERT_EQ(FocusName(*form), c.box);
        const HWND edit = GetFocus();
        DWORD from = 1, to = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLengthW(edit)));
        SendMessageW(edit, WM_CHAR, L'3', 1);
        EXPECT_EQ(TextOf(edit), L"3");
        Key(*form, VK_ESCAPE);
        Pump(*form, [&] { return form->Handle() == nullptr; });
    }
}

// Full-width digits and full stop, as an input method types them: accepted,
// and the settings file holds them in ASCII.
TEST_F(Form1WinTest, FullWidthInputIsAccepted)
{
    WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
    auto form = Open();
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    SetText(form->Edit1, L"２");
    SetText(form->Edit4, L"０．５");
    Key(*form, VK_RETURN);
    Pump(*form, [&] { return form->Handle() == nullptr; });
    ASSERT_EQ(form->Handle(), nullptr);
    const std::optional<std::string> answer = ReadFile(Dir.Path("JWC_TEMP.TXT"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->find("0 0 50 0\r\n"), std::string::npos);  // the trunk: 100 / 2 levels
    EXPECT_EQ(ReadFile(Settings()), SettingsFile().Position(frame.left, frame.top).Levels("2").Ratio("0.5").Bytes());
}

TEST_F(Form1WinTest, EscapeAndAltNCloseWithoutWriting)
{
    for (const bool escape : {true, false}) {
        WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
        std::filesystem::remove(Settings());
        auto form = Open();
        if (escape) {
            Key(*form, VK_ESCAPE);
        } else {
            AltKey(*form, L'n');
        }
        Pump(*form, [&] { return form->Handle() == nullptr; });
        EXPECT_EQ(form->Handle(), nullptr) << escape;
        EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile) << escape;
        EXPECT_TRUE(std::filesystem::exists(Settings())) << escape;
    }
}

TEST_F(Form1WinTest, AltYAccepts)
{
    WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
    auto form = Open();
    AltKey(*form, L'y');
    Pump(*form, [&] { return form->Handle() == nullptr; });
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_NE(ReadFile(Dir.Path("JWC_TEMP.TXT")), kHostFile);
}

// "JWC_TEMP.TXT" has become a folder when OK is pressed: the dialog stays open and
// its message line says why; Cancel then ends it with status 1 (and the
// note for the error stream), while OK once the folder is gone writes the
// tree and ends with 0.
TEST_F(Form1WinTest, UnwrittenAnswerKeepsTheDialogOpenWithItsReason)
{
    struct Case {
        const char* name;
        bool retry;  // the folder removed and OK pressed again, else Cancel
        int status;
    };
    for (const Case& c : {Case{"cancel", false, 1}, Case{"retry", true, 0}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path temp = Dir.Path("JWC_TEMP.TXT");
        std::filesystem::remove_all(temp);
        std::filesystem::remove(Settings());
        QuitCode = -1;
        WriteFile(temp, kHostFile);
        auto form = Open();
        std::filesystem::remove(temp);
        ASSERT_TRUE(std::filesystem::create_directory(temp));
        Key(*form, VK_RETURN);
        Pump(*form, [&] { return form->Handle() == nullptr; });  // it must not close
        ASSERT_NE(form->Handle(), nullptr);
        const std::u16string_view why = AnswerNotWrittenMessage(ramus::FileWriteFailure::NotAFile);
        EXPECT_EQ(TextOf(form->LabelM), std::wstring(why.begin(), why.end()));
        EXPECT_EQ(form->ExitStatus(), 1);

        if (c.retry) {
            std::filesystem::remove(temp);
            Key(*form, VK_RETURN);
        } else {
            Key(*form, VK_ESCAPE);
        }
        Pump(*form, [&] { return form->Handle() == nullptr && QuitCode != -1; });
        EXPECT_EQ(form->Handle(), nullptr);
        EXPECT_EQ(QuitCode, c.status);
        EXPECT_EQ(form->ExitStatus(), c.status);
        EXPECT_EQ(form->ExitNote().empty(), c.status == 0) << form->ExitNote();
        EXPECT_EQ(std::filesystem::is_directory(temp), !c.retry);
        if (c.retry) {
            EXPECT_NE(ReadFile(temp).value_or("").find("0 0 25 0\r\n"), std::string::npos);  // the trunk
        }
        EXPECT_TRUE(std::filesystem::exists(Settings()));
    }
}

// Another window active for a while, then the form again: the control that
// had the focus has it back, and what is typed lands in it.
TEST_F(Form1WinTest, FocusComesBackAfterAnotherWindowWasActive)
{
    struct Case {
        int tabs;
        const char* focus;
    };
    const Case cases[] = {{0, "Edit1"}, {1, "Edit2"}, {2, "RadioButton1"}, {6, "Button2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto form = Open();
        for (int i = 0; i < c.tabs; ++i) Key(*form, VK_TAB);
        ASSERT_EQ(FocusName(*form), c.focus);

        const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        SetActiveWindow(other);
        Pump(*form, [] { return true; });
        EXPECT_NE(GetActiveWindow(), form->Handle());
        SetForegroundWindow(form->Handle());
        SetActiveWindow(form->Handle());
        Pump(*form, [] { return true; });
        DestroyWindow(other);
        EXPECT_EQ(FocusName(*form), c.focus);

        // Minimised to the taskbar and restored: the same.
        ShowWindow(form->Handle(), SW_MINIMIZE);
        Pump(*form, [] { return true; });
        ShowWindow(form->Handle(), SW_RESTORE);
        SetForegroundWindow(form->Handle());
        Pump(*form, [] { return true; });
        EXPECT_EQ(FocusName(*form), c.focus) << "after a minimise";
        // The form itself focused: the focus goes on to its control.
        SetFocus(form->Handle());
        EXPECT_EQ(FocusName(*form), c.focus) << "after focusing the form";
    }
}

TEST_F(Form1WinTest, DigitsTypedAfterReactivationLandInTheBox)
{
    auto form = Open();
    SetText(form->Edit1, L"");
    SendMessageW(GetFocus(), WM_CHAR, L'1', 1);
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    SetActiveWindow(form->Handle());
    DestroyWindow(other);
    Pump(*form, [] { return true; });
    SendMessageW(GetFocus(), WM_CHAR, L'2', 1);
    EXPECT_EQ(TextOf(form->Edit1), L"12");
}

// The default frame is on the push button that has the focus, else on OK;
// the form's default stays OK, and Enter presses the framed button.
TEST_F(Form1WinTest, DefaultFrameFollowsTheFocus)
{
    struct Case {
        int tabs;
        const char* focus;
        bool okFramed;
        bool enterWrites;
    };
    const Case cases[] = {
        {0, "Edit1", true, true},     {2, "RadioButton1", true, true}, {5, "Button1", true, true},
        {6, "Button2", false, false}, {7, "Edit1", true, true},
    };
    const auto framed = [](HWND button) {
        return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
        auto form = Open();
        for (int i = 0; i < c.tabs; ++i) Key(*form, VK_TAB);
        ASSERT_EQ(FocusName(*form), c.focus);
        EXPECT_EQ(framed(form->Button1), c.okFramed);
        EXPECT_EQ(framed(form->Button2), !c.okFramed);
        EXPECT_EQ(SendMessageW(form->Handle(), DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

        Key(*form, VK_RETURN);
        Pump(*form, [&] { return form->Handle() == nullptr; });
        ASSERT_EQ(form->Handle(), nullptr);
        EXPECT_EQ(ReadFile(Dir.Path("JWC_TEMP.TXT")) != kHostFile, c.enterWrites);
    }
}

TEST_F(Form1WinTest, DefaultIdSetByTheDialogMessageMovesTheFrame)
{
    auto form = Open();
    SendMessageW(form->Handle(), DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageW(form->Handle(), DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(GetWindowLongPtrW(form->Button2, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(form->Button1, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// Keys pressed as the window appears, before the host file is read: none is
// lost, they are handled in order, and OK works on the host's data.
TEST_F(Form1WinTest, KeysBeforeTheHostFileIsReadAreHandledAfterItInOrder)
{
    std::string host = kHostFile;
    for (int i = 0; i < 20000; ++i) host += std::to_string(i) + " 0 " + std::to_string(i + 1) + " 10\r\n";
    WriteFile(Dir.Path("JWC_TEMP.TXT"), host);
    TForm1 form(Exe());
    ASSERT_TRUE(form.Create(GetModuleHandleW(nullptr)));
    form.Show();
    SetForegroundWindow(form.Handle());
    ASSERT_FALSE(form.HostFileLoaded());

    // Edit1 emptied by End and Backspace, then 2 levels and Enter.
    std::vector<INPUT> keys;
    for (const WORD vk : {WORD{VK_END}, WORD{VK_BACK}, WORD{'2'}, WORD{VK_RETURN}}) {
        for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.dwFlags = flags;
            keys.push_back(in);
        }
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
    Pump(form, [&] { return form.Handle() == nullptr; });
    ASSERT_EQ(form.Handle(), nullptr);
    const std::optional<std::string> answer = ReadFile(Dir.Path("JWC_TEMP.TXT"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->find("0 0 50 0\r\n"), std::string::npos);  // the trunk: 100 / 2 levels
}

TEST_F(Form1WinTest, HostFileIsReadAfterTheFirstFrame)
{
    WriteFile(Dir.Path("JWC_TEMP.TXT"), kHostFile);
    TForm1 form(Exe());
    ASSERT_TRUE(form.Create(GetModuleHandleW(nullptr)));
    form.Show();
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_FALSE(form.HostFileLoaded());  // painted, not yet read
    Pump(form, [&] { return form.HostFileLoaded(); });
    EXPECT_TRUE(form.HostFileLoaded());
    ASSERT_NE(form.JG(), nullptr);
    EXPECT_EQ(form.JG()->IPoints[2].x, 100.0);
}

// The outer frame's top-left is what the settings file holds, applied and
// read back alike: opening and closing leaves the position as it was.
TEST_F(Form1WinTest, SettingsPositionIsTheFramesAndDoesNotCreep)
{
    const std::string settings = SettingsFile().Position(120, 90).Bytes();
    WriteFile(Settings(), settings);
    for (int run = 0; run < 3; ++run) {
        auto form = Open();
        RECT frame;
        GetWindowRect(form->Handle(), &frame);
        EXPECT_EQ(frame.left, 120);
        EXPECT_EQ(frame.top, 90);
        Key(*form, VK_ESCAPE);
        Pump(*form, [&] { return form->Handle() == nullptr; });
        EXPECT_EQ(ReadFile(Settings()), settings) << "run " << run;
    }
}

// A saved position off every screen (another screen layout, a hand edit):
// the window is shown fully on the work area nearest to it, and that place
// is what the settings file keeps.
TEST_F(Form1WinTest, PositionOffEveryScreenIsBroughtBackAndSaved)
{
    // The last two at the ends of the int32 range: bounded when read, before
    // any rectangle is made of them.
    const std::pair<int, int> saved[] = {
        {5000, 5000}, {-100000, -100000}, {-100000, 300}, {2147483647, -2147483647 - 1}, {-2147483647 - 1, 2147483647}};
    for (const auto& [left, top] : saved) {
        SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
        WriteFile(Settings(), SettingsFile().Position(left, top).Bytes());
        auto form = Open();
        RECT frame;
        GetWindowRect(form->Handle(), &frame);
        const std::vector<ScreenRect> areas = form->ScreenWorkAreas();
        ASSERT_FALSE(areas.empty());
        const bool inside = std::any_of(areas.begin(), areas.end(), [&](const ScreenRect& a) {
            return frame.left >= a.Left && frame.top >= a.Top && frame.right <= a.Left + a.Width &&
                   frame.bottom <= a.Top + a.Height;
        });
        EXPECT_TRUE(inside) << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom;
        Key(*form, VK_ESCAPE);
        Pump(*form, [&] { return form->Handle() == nullptr; });
        EXPECT_EQ(ReadFile(Settings()), SettingsFile().Position(frame.left, frame.top).Bytes());
    }
}

TEST_F(Form1WinTest, PanelsAndCaptionsAreMoneyGreen)
{
    auto form = Open();
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const HWND control : {form->Label1, form->RadioButton1, form->GroupBox1}) {
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        LOGBRUSH lb{};
        ASSERT_NE(GetObjectW(brush, sizeof lb, &lb), 0);
        EXPECT_EQ(lb.lbColor, RGB(192, 220, 192));
    }
    DeleteDC(dc);
}

TEST_F(Form1WinTest, ScreenAndWindowGeometry)
{
    auto form = Open();
    const std::vector<ScreenRect> areas = form->ScreenWorkAreas();
    ASSERT_FALSE(areas.empty());
    EXPECT_GT(areas.front().Width, 0);
    const ScreenSize size = form->WindowSize();
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    EXPECT_EQ(size.Width, frame.right - frame.left);
    EXPECT_EQ(size.Height, frame.bottom - frame.top);
    EXPECT_GT(size.Height, kClientHeight);  // the title bar and the border
}

}  // namespace
