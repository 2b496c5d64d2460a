// TForm1: the tree-line dialog on Qt Widgets. The form lays out its controls
// and forwards its events to the run sequence in TreeDialog, which holds no
// GUI type; the form is only the view that TreeDialog reads and fills.
#pragma once

#include "app/DialogTable.h"
#include "app/ExePath.h"
#include "app/TreeDialog.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class QCloseEvent;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QMoveEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

class TForm1 : public QWidget, private TreeDialogView {
public:
    // `exePath`: the executable whose folder holds the host's temp file and
    // whose name gives the settings file. The program passes its own.
    explicit TForm1(std::u16string exePath = ExecutablePath(), QWidget* parent = nullptr);
    ~TForm1() override;

    // Tahoma, 13 pixels high, for every control. The program makes it the
    // application's font before the form exists.
    static QFont DialogFont();

    // The controls of the dialog table that the form and its tests use by
    // name; every control, these too, is in Controls.
    QFrame* Panel1;
    QLabel* LabelM;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label4;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit3;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Edit4;
    QLabel* Label8;
    QLabel* Label5;
    QFrame* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;

    // The exchange object while the dialog is shown, else null.
    TJGdata* JG() const { return Logic.JG.get(); }

    void FormShow() { Logic.FormShow(); }
    void LoadHostFile() { Logic.LoadHostFile(); }
    // The host's temp file has been read (and JG made), which happens right
    // after the first frame is painted, or at OK or close if that is sooner.
    bool HostFileLoaded() const { return Logic.HostFileLoaded(); }
    void FormClose() { Logic.FormClose(); }
    void Button1Click() { Logic.Button1Click(); }
    void Button2Click() { Logic.Button2Click(); }
    // What the program returns, and the one line it writes to the error
    // stream when that is not 0 (see TreeDialog).
    int ExitStatus() const { return Logic.ExitStatus(); }
    std::string ExitNote() const { return Logic.ExitNote(); }

    // The show event of the run sequence comes before the window first
    // appears, so that the remembered position is given to the window
    // manager as the frame's, before it frames the window.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The first move with a frame around the window: its real size is known.
    void moveEvent(QMoveEvent* event) override;
    // Watches the panels for the first frame, after which the host file is read.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    ScreenSize WindowSize() const override;
    std::vector<ScreenRect> ScreenWorkAreas() const override;

    QLineEdit* Box(const TreeBox& box) const;
    // The control of row `row` of kControls.
    template <class Widget>
    Widget* As(std::size_t row) const
    {
        return qobject_cast<Widget*>(Controls[row]);  // null for a control of another kind
    }
    QRadioButton* Radio(TreeRadio button) const;
    // As in native dialogs, the group of radio buttons is one Tab stop, at
    // its selected button; the arrow keys move between its buttons.
    void UpdateRadioTabStop();

    std::array<QWidget*, kControls.size()> Controls{};  // by row of kControls
    TreeDialog Logic;
    bool Shown = false;            // FormShow has run
    bool FirstFocusGiven = false;  // a restore after minimising shows again
    bool Closed = false;           // FormClose has run
    bool FirstPainted = false;     // the first frame has been painted
    bool FrameKnown = false;       // the window manager's frame has been seen
};
