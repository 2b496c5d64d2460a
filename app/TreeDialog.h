// The tree-line dialog's run sequence, without any GUI type: what happens
// when the dialog is shown, when OK or Cancel is pressed and when it closes.
//
// A form of any GUI toolkit implements TreeDialogView (read and fill the
// boxes, move the focus, show a message, close, place the window) and calls
// the steps of TreeDialog from its own events: FormShow from its show event,
// before the window first appears; LoadHostFile once its first frame is on
// the screen; KeepOnScreen again when it learns its real frame size; the two
// clicks; FormClose from its close event; ExitStatus when the event loop has
// ended.
#pragma once

#include "app/DatFile.h"
#include "app/DialogTable.h"
#include "app/ScreenPlacement.h"
#include "app/TreeLine.h"
#include "app/TreeParams.h"
#include "jww/JwwGaibu.h"
#include "util/TextFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The dialog's boxes are the rows of kTreeBoxes (DialogTable.h).
// The two radio buttons of the first segment's length rule (one group).
enum class TreeRadio { RadioButton1, RadioButton2 };

// What the run sequence needs of a form.
class TreeDialogView {
public:
    virtual ~TreeDialogView() = default;
    virtual std::u16string BoxText(const TreeBox& box) const = 0;
    virtual void SetBoxText(const TreeBox& box, std::u16string_view text) = 0;
    virtual bool RadioSelected(TreeRadio button) const = 0;
    // Selects `button`, which clears the other one.
    virtual void SelectRadio(TreeRadio button) = 0;
    // The caption of the message label along the bottom of the upper panel.
    virtual void SetMessage(std::u16string_view text) = 0;
    // Gives `box` the keyboard focus with all its text selected, so that
    // what the user types next replaces it.
    virtual void FocusBox(const TreeBox& box) = 0;
    // Closes the form; its close event then calls TreeDialog::FormClose.
    virtual void CloseForm() = 0;
    // The window's outer frame (title bar and borders included): its
    // top-left corner on the desktop, read and set in the same geometry, and
    // its size as far as the form knows it (before the window manager has
    // framed the window, the client area's).
    virtual ScreenPos WindowPos() const = 0;
    virtual void MoveWindow(ScreenPos pos) = 0;
    virtual ScreenSize WindowSize() const = 0;
    // The work area of every screen, in the coordinates of WindowPos.
    virtual std::vector<ScreenRect> ScreenWorkAreas() const = 0;
};

// The message line's text when an accepted OK could not write its answer:
// one short Japanese sentence naming "JWC_TEMP.TXT" and the reason.
std::u16string_view AnswerNotWrittenMessage(ramus::FileWriteFailure why);
// The message line's text when the host's temp file is there but cannot be
// read (any reason but None and Missing): one short Japanese sentence naming
// "JWC_TEMP.TXT" and the reason.
std::u16string_view HostFileUnreadMessage(ramus::FileReadFailure why);
// The message line's text when the tree's coordinates would not all be
// finite numbers.
inline constexpr std::u16string_view kTreeTooLargeMessage = u"座標が大きすぎて作図できません";
// Every text the message line can show, each once: the forms measure them
// against the line.
std::vector<std::u16string_view> MessageLineTexts();

// Every coordinate of the tree for these parameters, from jg's indicated
// points, is a finite number (with room to spare, so that rounding cannot
// overflow either).
bool TreeStaysFinite(const TJGdata& jg, const TreeParams& params);

class TreeDialog {
public:
    // `exePath` is the executable's full path: the host's temp file lies in
    // its folder and the settings file is named after it.
    TreeDialog(TreeDialogView& view, std::u16string exePath);

    // Show event: settings loaded, window placed on a screen and boxes
    // filled, all the form needs for its first frame.
    void FormShow();
    // The host's temp file read into a new JG, once: the form calls it right
    // after its first frame, before it handles any input, so that a large
    // drawing does not keep the dialog off the screen. Later calls, and
    // calls after FormClose, do nothing. An accepted OK and FormClose call it
    // themselves when the form has not, so they always work on the host's
    // data. A file that is there but cannot be read is no missing one: the
    // message line says why, and OK reads it again before it answers.
    void LoadHostFile();
    // Moves the window onto the work area of the screen nearest to it when
    // no screen shows enough of its title bar to grab it; a window the user
    // can reach stays where it is. Once moved, the window is brought wholly
    // onto that area again as its real frame size becomes known.
    void KeepOnScreen();
    // OK: stores and tests the inputs; the first bad box gets the focus and
    // the dialog stays open. When all pass, the tree is written over the
    // host's temp file and the dialog closes; when that write fails, or the
    // host's file is there and still cannot be read (nothing is written
    // then), the message line says why and the dialog stays open for
    // another try.
    void Button1Click();
    // Cancel: the dialog closes without output.
    void Button2Click();
    // Close event, however the dialog closes: JG is released and the
    // settings file written.
    void FormClose();
    // The program's exit status: 1 when an accepted OK's answer was never
    // written (nor, for an unreadable host file, made), else 0. ExitNote is the one line for the error stream then,
    // else empty.
    int ExitStatus() const { return AnswerPending ? 1 : 0; }
    std::string ExitNote() const;

    // Settings file, read into the window position and the parameters /
    // written from them.
    void OpenDatFile();
    void SaveDatFile();

    // The exchange object, alive from LoadHostFile to FormClose.
    std::unique_ptr<TJGdata> JG;

    // Read-only views of the private state.
    const std::u16string& GetAppPath() const { return AppPath; }
    const std::u16string& GetDatFile() const { return DatFile; }
    bool GetOKflag() const { return OKflag; }
    bool HostFileLoaded() const { return HostFileRead; }
    const TreeParams& GetParams() const { return Params; }
    std::u16string TempFilePath() const { return AppPath + u"JWC_TEMP.TXT"; }

private:
    // Writes the tree for Params over the host's temp file; true when written.
    bool WriteAnswer();
    // A new JG with the host's temp file read into it (again), and the
    // message line set for a file that is there but cannot be read.
    void ReadHostFile();
    // The message line's text between clicks: why the host's file cannot be
    // read, or nothing.
    std::u16string_view StandingMessage() const;

    TreeDialogView& View;
    std::u16string ExePath;

    std::u16string AppPath;                    // folder of the executable, ending in the delimiter
    std::u16string DatFile;                    // the executable's path with ".dat"
    bool OKflag = false;                       // OK accepted and its answer written: the dialog closes
    bool HostFileRead = false;                 // LoadHostFile has run
    bool MovedOntoScreen = false;              // KeepOnScreen moved the window from where it was left
    bool AnswerPending = false;                // an accepted OK's answer could not be written (yet)
    ramus::FileWriteFailure LastFailure{};     // why, when AnswerPending
    ramus::FileReadFailure HostFileFailure{};  // why the host's file, there, could not be read; else None
    TreeParams Params;                         // the fields p1..p5: levels, lengthRule, halfAngle, firstLength, ratio
};
