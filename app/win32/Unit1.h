// TForm1: the tree-line dialog as a native Win32 window. The form creates its
// controls from the designed layout, scaled to its monitor's DPI, and
// forwards its events to the run sequence in TreeDialog, which holds no
// window-system type; the form is only the view that TreeDialog reads and
// fills. The keyboard is the dialog manager's (IsDialogMessageW): Tab, the
// arrow keys in the radio group, Enter, Escape and the Alt keys.
#pragma once

#include "app/DialogTable.h"
#include "app/ExePath.h"
#include "app/ScreenPlacement.h"
#include "app/TreeDialog.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TForm1 : private TreeDialogView {
public:
    // `exePath`: the executable whose folder holds the host's temp file and
    // whose name gives the settings file. The program passes its own.
    explicit TForm1(std::u16string exePath = ExecutablePath());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Creates the window and its controls, hidden. False when the window
    // system refuses.
    bool Create(HINSTANCE instance);
    // FormShow (settings, position kept on a screen, boxes filled) while the
    // window is still hidden, then the window on the screen with Edit1
    // focused and painted completely; the host file is read right after,
    // from the message queue, once the window system has finished
    // activating the window. Input that comes meanwhile is handled after
    // the read, in order.
    void Show(int showCommand = SW_SHOWNORMAL);
    // The dialog manager's keys for this window; true when `msg` was used.
    // Every message of the loop passes here, so the default button also
    // follows a focus that the mouse moved.
    bool HandleDialogKey(MSG& msg);
    // The program's exit status once the window is gone (also posted with
    // WM_QUIT), and the line for the error stream that goes with a non-zero
    // one.
    int ExitStatus() const { return Logic.ExitStatus(); }
    std::string ExitNote() const { return Logic.ExitNote(); }

    HWND Handle() const { return Form; }
    // The window's DPI and the font's height in pixels at it.
    UINT Dpi() const { return CurrentDpi; }
    // Lays the controls out again for `dpi` and sizes the window to match.
    void LayOut(UINT dpi);

    // The exchange object while the dialog is shown, else null.
    TJGdata* JG() const { return Logic.JG.get(); }
    bool HostFileLoaded() const { return Logic.HostFileLoaded(); }

    // Every control's window, by row of kControls (null for the panels,
    // which the form draws itself), and those the form and its tests use by
    // name.
    std::array<HWND, kControls.size()> Windows{};
    HWND& LabelM = Windows[ControlRow("LabelM")];
    HWND& Label1 = Windows[ControlRow("Label1")];
    HWND& Edit1 = Windows[ControlRow("Edit1")];
    HWND& Label4 = Windows[ControlRow("Label4")];
    HWND& Label2 = Windows[ControlRow("Label2")];
    HWND& Edit2 = Windows[ControlRow("Edit2")];
    HWND& Label3 = Windows[ControlRow("Label3")];
    HWND& GroupBox1 = Windows[ControlRow("GroupBox1")];
    HWND& RadioButton1 = Windows[ControlRow("RadioButton1")];
    HWND& RadioButton2 = Windows[ControlRow("RadioButton2")];
    HWND& Edit3 = Windows[ControlRow("Edit3")];
    HWND& Label6 = Windows[ControlRow("Label6")];
    HWND& Label7 = Windows[ControlRow("Label7")];
    HWND& Edit4 = Windows[ControlRow("Edit4")];
    HWND& Label8 = Windows[ControlRow("Label8")];
    HWND& Label5 = Windows[ControlRow("Label5")];
    HWND& Button1 = Windows[ControlRow("Button1")];
    HWND& Button2 = Windows[ControlRow("Button2")];

    // TreeDialogView: the work areas of all monitors and the window's outer
    // size, in virtual-desktop pixels (what keeps the window on a screen).
    std::vector<ScreenRect> ScreenWorkAreas() const override;
    ScreenSize WindowSize() const override;

private:
    // TreeDialogView
    std::u16string BoxText(const TreeBox& box) const override;
    void SetBoxText(const TreeBox& box, std::u16string_view text) override;
    bool RadioSelected(TreeRadio button) const override;
    void SelectRadio(TreeRadio button) override;
    void SetMessage(std::u16string_view text) override;
    void FocusBox(const TreeBox& box) override;
    void CloseForm() override;
    ScreenPos WindowPos() const override;
    void MoveWindow(ScreenPos pos) override;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void OnCommand(WORD id, WORD code);
    void CloseOnce();
    // Only the selected radio button is a Tab stop: Tab enters the group at it.
    void UpdateRadioTabStops();
    HWND BoxWindow(const TreeBox& box) const;
    // Handles the window system's messages, not input, until it has
    // finished showing and activating the window (see Unit1.cpp).
    void LetTheWindowSettle();
    // Activation as in a dialog: the focused control is kept while another
    // window is active and gets the focus back when this one is activated.
    void OnActivate(WORD state, bool minimised);
    void RestoreFocus();
    // The default frame as in a dialog: on the push button that has the
    // focus, else on the default button (OK unless DM_SETDEFID said other).
    void FollowFocus();
    void SetDefaultId(WORD id);

    TreeDialog Logic;
    HWND Form = nullptr;
    HFONT Font = nullptr;
    HBRUSH Background = nullptr;
    UINT CurrentDpi = 96;
    bool Shown = false;         // FormShow has run
    bool Closed = false;        // FormClose has run
    bool FirstPainted = false;  // the first frame is on the screen
    HWND SavedFocus = nullptr;  // the control to focus when the form is activated
    WORD DefaultId = IDOK;      // the button that Enter presses outside a push button
};
