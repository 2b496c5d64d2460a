// TForm1: the tree-line dialog on Qt Widgets. The form lays out its controls
// and forwards its events to the run sequence in TreeDialog, which holds no
// GUI type; the form is only the view that TreeDialog reads and fills.
#pragma once

#include "app/ExePath.h"
#include "app/TreeDialog.h"

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <string>

class QCloseEvent;
class QFrame;
class QGroupBox;
class QKeyEvent;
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

    void OpenDatFile() { Logic.OpenDatFile(); }
    void SaveDatFile() { Logic.SaveDatFile(); }
    void Line2(std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a, double b)
    {
        Logic.Line2(id, n, s, x, y, l, a, b);
    }
    void FormShow() { Logic.FormShow(); }
    void LoadHostFile() { Logic.LoadHostFile(); }
    // The host's temp file has been read (and JG made), which happens right
    // after the first frame is painted, or at OK or close if that is sooner.
    bool HostFileLoaded() const { return Logic.HostFileLoaded(); }
    void FormClose() { Logic.FormClose(); }
    void Button1Click() { Logic.Button1Click(); }
    void Button2Click() { Logic.Button2Click(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Watches the panels for the first frame, after which the host file is read.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TreeDialogView
    std::u16string EditText(TreeEdit box) const override;
    void SetEditText(TreeEdit box, std::u16string_view text) override;
    bool RadioSelected(TreeRadio button) const override;
    void SelectRadio(TreeRadio button) override;
    void SetMessage(std::u16string_view text) override;
    void FocusEdit(TreeEdit box) override;
    void CloseForm() override;
    ScreenPos WindowPos() const override;
    void MoveWindow(ScreenPos pos) override;

    QLineEdit* Edit(TreeEdit box) const;
    QRadioButton* Radio(TreeRadio button) const;

    TreeDialog Logic;
    bool Shown = false;         // FormShow has run (a restore after minimising shows again)
    bool Closed = false;        // FormClose has run
    bool FirstPainted = false;  // the first frame has been painted
};
