// The tree-line dialog's run sequence: show, OK, Cancel, close, and the
// messages and exit status that tell the user and the host what happened.
#include "app/TreeDialog.h"

#include "app/DialogValues.h"
#include "app/ExePath.h"
#include "app/FileFailureWords.h"
#include "jww/TempFileFailure.h"
#include "util/MyFunc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// What the user is told on the message line when the host's file is there
// but cannot be read, or the answer cannot be written, per reason. The last
// row of a table stands for every reason not listed. Each text leaves at
// least a tenth of the message line free in the dialog's Japanese fonts
// (the form tests measure them), so that none is clipped where the fonts
// are a little wider.
template <class Why>
struct FailureMessage {
    Why why;
    std::u16string_view message;
};

constexpr FailureMessage<ramus::FileReadFailure> kUnreadMessages[] = {
    {ramus::FileReadFailure::Permission, u"JWC_TEMP.TXTを読めません（権限なし）"},
    {ramus::FileReadFailure::InUse, u"JWC_TEMP.TXTを読めません（使用中）"},
    {ramus::FileReadFailure::NotAFile, u"JWC_TEMP.TXTを読めません（フォルダ等）"},
    {ramus::FileReadFailure::TooLarge, u"JWC_TEMP.TXTが大きすぎて読めません"},
    {ramus::FileReadFailure::NoMemory, u"JWC_TEMP.TXTを読めません（メモリ不足）"},
    {ramus::FileReadFailure::Other, u"JWC_TEMP.TXTを読めません"},
};

constexpr FailureMessage<ramus::FileWriteFailure> kUnwrittenMessages[] = {
    {ramus::FileWriteFailure::Permission, u"JWC_TEMP.TXTに書けません（権限なし）"},
    {ramus::FileWriteFailure::InUse, u"JWC_TEMP.TXTに書けません（使用中）"},
    {ramus::FileWriteFailure::NoSpace, u"JWC_TEMP.TXTに書けません（容量不足）"},
    {ramus::FileWriteFailure::NotAFile, u"JWC_TEMP.TXTに書けません（フォルダ等）"},
    {ramus::FileWriteFailure::Other, u"JWC_TEMP.TXTに書けません"},
};

template <class Why, std::size_t N>
std::u16string_view MessageOf(const FailureMessage<Why> (&table)[N], Why why)
{
    for (const FailureMessage<Why>& m : table) {
        if (m.why == why) return m.message;
    }
    return table[N - 1].message;
}

// A reason appended to the error stream's line: " (words)", or nothing.
std::string Parenthesised(std::string_view words)
{
    return words.empty() ? std::string() : " (" + std::string(words) + ")";
}

}  // namespace

std::u16string_view HostFileUnreadMessage(ramus::FileReadFailure why)
{
    return MessageOf(kUnreadMessages, why);
}

std::u16string_view AnswerNotWrittenMessage(ramus::FileWriteFailure why)
{
    return MessageOf(kUnwrittenMessages, why);
}

std::vector<std::u16string_view> MessageLineTexts()
{
    std::vector<std::u16string_view> texts;
    for (const auto& m : kUnreadMessages) texts.push_back(m.message);
    for (const auto& m : kUnwrittenMessages) texts.push_back(m.message);
    texts.push_back(kTreeTooLargeMessage);
    return texts;
}

bool TreeStaysFinite(const TJGdata& jg, const TreeParams& params)
{
    const TJwwIndPoint& a = jg.IPoints[1];
    const TJwwIndPoint& b = jg.IPoints[2];
    // The trunk's direction comes from the difference of the two points.
    if (!std::isfinite(b.x - a.x) || !std::isfinite(b.y - a.y)) return false;
    const double trunk = (params.lengthRule != 0) ? params.firstLength : PtDist(a.x, a.y, b.x, b.y) / params.levels;

    // No coordinate lies further from the first point than the sum of one
    // segment's length per level: |cos| and |sin| are at most 1.
    double reach = std::max(std::fabs(a.x), std::fabs(a.y));
    double length = trunk;
    for (std::int32_t level = 1; level <= params.levels; ++level) {
        reach += length;
        length *= params.ratio;
    }
    // Half the largest double: the rounding of a few dozen additions cannot
    // carry the real coordinates past it.
    return std::isfinite(reach) && reach <= std::numeric_limits<double>::max() / 2;
}

TreeDialog::TreeDialog(TreeDialogView& view, std::u16string exePath) : View(view), ExePath(std::move(exePath)) {}

void TreeDialog::FormShow()
{
    AppPath = FolderOf(ExePath);
    DatFile = DatFileOf(ExePath);
    OpenDatFile();
    // A position from another screen layout, or a hand edit, would leave the
    // window where nobody sees it, and the settings file would keep that.
    KeepOnScreen();
    View.SetMessage(u"");
    OKflag = false;

    View.SelectRadio(TreeRadio::RadioButton1);
    if (Params.lengthRule != 0) View.SelectRadio(TreeRadio::RadioButton2);
    for (const TreeBox& box : kTreeBoxes) View.SetBoxText(box, ValueText(Params, box));
}

void TreeDialog::LoadHostFile()
{
    if (HostFileRead) return;
    HostFileRead = true;
    ReadHostFile();
}

void TreeDialog::ReadHostFile()
{
    JG = std::make_unique<TJGdata>();
    const bool read = JG->OpenTempFile(TempFilePath());
    JG->S_Init();
    // A missing file leaves the defaults: the host asked for a tree from
    // nothing. One that is there but unreadable holds a request that an
    // answer from the defaults would destroy.
    const ramus::FileReadFailure why = read ? ramus::FileReadFailure::None : JwwRead::LastOpenTempFileFailure();
    HostFileFailure = why == ramus::FileReadFailure::Missing ? ramus::FileReadFailure::None : why;
    if (HostFileFailure != ramus::FileReadFailure::None) View.SetMessage(StandingMessage());
}

std::u16string_view TreeDialog::StandingMessage() const
{
    return HostFileFailure == ramus::FileReadFailure::None ? std::u16string_view()
                                                           : HostFileUnreadMessage(HostFileFailure);
}

void TreeDialog::KeepOnScreen()
{
    const ScreenPos now = View.WindowPos();
    // The place the user left the window is kept while he can reach it; a
    // place of our own choosing lies wholly on the screen, for the frame's
    // real size too.
    const ScreenSize size = View.WindowSize();
    const std::vector<ScreenRect> areas = View.ScreenWorkAreas();
    const ScreenPos placed = MovedOntoScreen ? FitOnScreen(now, size, areas) : PlaceOnScreen(now, size, areas);
    if (placed.Left != now.Left || placed.Top != now.Top) {
        View.MoveWindow(placed);
        MovedOntoScreen = true;
    }
}

void TreeDialog::Button1Click()
{
    // Stored before they are tested: a rejected click's values are what the
    // settings file keeps if the dialog is then cancelled.
    for (const TreeBox& box : kTreeBoxes) StoreTypedText(Params, box, View.BoxText(box));
    Params.lengthRule = View.RadioSelected(TreeRadio::RadioButton2) ? 1 : 0;
    // A message of an earlier click no longer applies; an unreadable host
    // file still does.
    View.SetMessage(StandingMessage());

    if (const TreeBox* refused = FirstRefusedBox(Params)) {
        View.FocusBox(*refused);  // no message: the dialog stays open
        return;
    }

    // The tree is drawn from the host's points and attributes. A file that
    // was there but could not be read is read again: the other program may
    // have let it go since.
    if (HostFileRead && HostFileFailure != ramus::FileReadFailure::None) {
        ReadHostFile();
        if (HostFileFailure == ramus::FileReadFailure::None) {
            AnswerPending = false;  // this click answers as a first one would
            View.SetMessage(u"");
        }
    } else {
        LoadHostFile();
    }
    if (HostFileFailure != ramus::FileReadFailure::None) {
        AnswerPending = true;  // no answer to a request never read
        return;
    }
    if (!TreeStaysFinite(*JG, Params)) {
        View.SetMessage(kTreeTooLargeMessage);
        return;
    }

    if (!WriteAnswer()) {
        // The host would read its own request back, or nothing: the user
        // learns why and may try again or cancel.
        AnswerPending = true;
        LastFailure = ramus::LastFileWriteFailure();
        View.SetMessage(AnswerNotWrittenMessage(LastFailure));
        return;
    }
    AnswerPending = false;
    OKflag = true;
    View.CloseForm();
}

bool TreeDialog::WriteAnswer()
{
    // From the writer's start condition on every try, so that an answer
    // written after a failed one is the same as a first one, for the values
    // of this click.
    JG->StopJwwGaibu();
    JG->S_Init();
    DrawTreeLine(*JG, Params);
    return JG->SaveTempFile(TempFilePath());
}

void TreeDialog::Button2Click()
{
    OKflag = false;
    View.CloseForm();
}

void TreeDialog::FormClose()
{
    LoadHostFile();  // closed before the form asked for it: read, as on any run
    JG.reset();
    SaveDatFile();
}

std::string TreeDialog::ExitNote() const
{
    if (!AnswerPending) return {};
    if (HostFileFailure != ramus::FileReadFailure::None)
        return "ramus: the tree was accepted but JWC_TEMP.TXT could not be read" +
               Parenthesised(ReadFailureWords(HostFileFailure));
    return "ramus: the tree was accepted but JWC_TEMP.TXT could not be written" +
           Parenthesised(WriteFailureWords(LastFailure));
}

void TreeDialog::OpenDatFile()
{
    const DialogSettings s = ReadDatFile(DatFile);
    View.MoveWindow(ScreenPos{s.Left, s.Top});
    Params = s.Params;
}

void TreeDialog::SaveDatFile()
{
    const ScreenPos pos = View.WindowPos();
    WriteDatFile(DatFile, DialogSettings{pos.Left, pos.Top, Params});
}
