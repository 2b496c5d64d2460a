#include "app/TreeDialog.h"

#include "app/ExePath.h"
#include "util/MyFunc.h"

#include <optional>
#include <utility>

namespace {

// The box of the first input that fails its test, in the order of the boxes.
std::optional<TreeEdit> FirstBadInput(const TreeParams& p)
{
    if (p.p1 < 1 || p.p1 > 15) return TreeEdit::Edit1;
    if (!(p.p3 > 0.0) || p.p3 >= 360.0) return TreeEdit::Edit2;
    // Tested under either length rule, although only the given length uses it.
    if (!(p.p4 > 0.0)) return TreeEdit::Edit3;
    if (!(p.p5 > 0.0)) return TreeEdit::Edit4;
    return std::nullopt;
}

}  // namespace

TreeDialog::TreeDialog(TreeDialogView& view, std::u16string exePath) : View(view), ExePath(std::move(exePath)) {}

void TreeDialog::FormShow()
{
    AppPath = FolderOf(ExePath);
    DatFile = DatFileOf(ExePath);
    OpenDatFile();
    View.SetMessage(u"");
    OKflag = false;

    View.SelectRadio(TreeRadio::RadioButton1);
    if (p2 != 0) View.SelectRadio(TreeRadio::RadioButton2);
    View.SetEditText(TreeEdit::Edit1, IToS(p1));
    View.SetEditText(TreeEdit::Edit2, FToS(p3));
    View.SetEditText(TreeEdit::Edit3, FToS(p4));
    View.SetEditText(TreeEdit::Edit4, FToS(p5));
}

void TreeDialog::LoadHostFile()
{
    if (HostFileRead) return;
    HostFileRead = true;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(TempFilePath());  // a missing file leaves the defaults
    JG->S_Init();
}

void TreeDialog::Button1Click()
{
    // Stored before they are tested: a rejected click's values are what the
    // settings file keeps if the dialog is then cancelled.
    p1 = SToI(View.EditText(TreeEdit::Edit1));
    p3 = SToF(View.EditText(TreeEdit::Edit2));
    p4 = SToF(View.EditText(TreeEdit::Edit3));
    p5 = SToF(View.EditText(TreeEdit::Edit4));
    p2 = View.RadioSelected(TreeRadio::RadioButton2) ? 1 : 0;

    if (const std::optional<TreeEdit> bad = FirstBadInput(Params())) {
        View.FocusEdit(*bad);  // no message: the dialog stays open
        return;
    }

    LoadHostFile();  // the tree is drawn from the host's points and attributes
    OKflag = true;
    View.CloseForm();
}

void TreeDialog::Button2Click()
{
    OKflag = false;
    View.CloseForm();
}

void TreeDialog::FormClose()
{
    LoadHostFile();  // closed before the form asked for it: read, as on any run
    if (OKflag && JG) {
        DrawTreeLine(*JG, Params());
        JG->SaveTempFile(TempFilePath());  // a failed write leaves no file
    }
    JG.reset();
    SaveDatFile();
}

void TreeDialog::OpenDatFile()
{
    const DialogSettings s = ReadDatFile(DatFile);
    View.MoveWindow(ScreenPos{s.Left, s.Top});
    p1 = s.Params.p1;
    p2 = s.Params.p2;
    p3 = s.Params.p3;
    p4 = s.Params.p4;
    p5 = s.Params.p5;
}

void TreeDialog::SaveDatFile()
{
    const ScreenPos pos = View.WindowPos();
    WriteDatFile(DatFile, DialogSettings{pos.Left, pos.Top, Params()});
}

void TreeDialog::Line2(std::int32_t id, std::int32_t n, double s, double x, double y, double l, double a, double b)
{
    if (JG) TreeLine2(*JG, id, n, s, x, y, l, a, b);
}
