// The tree-line dialog's run sequence, without any GUI type: what happens
// when the dialog is shown, when OK or Cancel is pressed and when it closes.
//
// A form of any GUI toolkit implements TreeDialogView (read and fill the
// boxes, move the focus, close, get and set the window position) and calls
// the steps of TreeDialog from its own events: FormShow from its show event,
// LoadHostFile once its first frame is on the screen, the two clicks and
// FormClose from its close event.
#pragma once

#include "app/DatFile.h"
#include "app/TreeLine.h"
#include "jww/JwwGaibu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The dialog's four edit boxes, in the order in which their inputs are tested.
enum class TreeEdit { Edit1, Edit2, Edit3, Edit4 };
// The two radio buttons of the first segment's length rule (one group).
enum class TreeRadio { RadioButton1, RadioButton2 };

struct ScreenPos {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
};

// What the run sequence needs of a form.
class TreeDialogView {
public:
    virtual ~TreeDialogView() = default;
    virtual std::u16string EditText(TreeEdit box) const = 0;
    virtual void SetEditText(TreeEdit box, std::u16string_view text) = 0;
    virtual bool RadioSelected(TreeRadio button) const = 0;
    // Selects `button`, which clears the other one.
    virtual void SelectRadio(TreeRadio button) = 0;
    // The caption of the message label along the bottom of the upper panel.
    virtual void SetMessage(std::u16string_view text) = 0;
    virtual void FocusEdit(TreeEdit box) = 0;
    // Closes the form; its close event then calls TreeDialog::FormClose.
    virtual void CloseForm() = 0;
    // The window's outer position on the screen.
    virtual ScreenPos WindowPos() const = 0;
    virtual void MoveWindow(ScreenPos pos) = 0;
};

class TreeDialog {
public:
    // `exePath` is the executable's full path: the host's temp file lies in
    // its folder and the settings file is named after it.
    TreeDialog(TreeDialogView& view, std::u16string exePath);

    // Show event: settings loaded and boxes filled, all the form needs for
    // its first frame.
    void FormShow();
    // The host's temp file read into a new JG, once: the form calls it right
    // after its first frame, before it handles any input, so that a large
    // drawing does not keep the dialog off the screen. Later calls, and
    // calls after FormClose, do nothing. An accepted OK and FormClose call it
    // themselves when the form has not, so they always work on the host's
    // data.
    void LoadHostFile();
    // OK: stores and tests the inputs; the first bad box gets the focus and
    // the dialog stays open; when all pass, the dialog closes accepted.
    void Button1Click();
    // Cancel: the dialog closes without output.
    void Button2Click();
    // Close event, however the dialog closes: the tree goes into the temp
    // file when OK was accepted; the settings file is always written.
    void FormClose();

    // Settings file, read into the window position and p1..p5 / written from them.
    void OpenDatFile();
    void SaveDatFile();
    // One node's two branches and their subtrees, into JG.
    void Line2(std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a, double b);

    // The exchange object, alive from LoadHostFile to FormClose.
    std::unique_ptr<TJGdata> JG;

    // Read-only views of the private state.
    const std::u16string& GetAppPath() const { return AppPath; }
    const std::u16string& GetDatFile() const { return DatFile; }
    bool GetOKflag() const { return OKflag; }
    bool HostFileLoaded() const { return HostFileRead; }
    TreeParams Params() const { return TreeParams{p1, p2, p3, p4, p5}; }
    std::u16string TempFilePath() const { return AppPath + u"JWC_TEMP.TXT"; }

private:
    TreeDialogView& View;
    std::u16string ExePath;

    std::u16string AppPath;             // folder of the executable, ending in the delimiter
    std::u16string DatFile;             // the executable's path with ".dat"
    bool OKflag = false;                // OK accepted: the tree is written on close
    bool HostFileRead = false;          // LoadHostFile has run
    std::int32_t p1 = TreeParams{}.p1;  // number of levels
    std::int32_t p2 = TreeParams{}.p2;  // length rule: 0 = distance / p1, else p4
    double p3 = TreeParams{}.p3;        // half the spread angle, degrees
    double p4 = TreeParams{}.p4;        // given first length
    double p5 = TreeParams{}.p5;        // length ratio
};
