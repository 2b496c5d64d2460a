// The dialog's run sequence through a fake form: what the show event fills
// in, when the host's temp file is read, which input each OK click rejects,
// what reaches the host's temp file and the settings file after each way of
// closing, also when the dialog closes before the host file was read; where
// the window comes up, a failed answer and another try, trees too large for
// the doubles, and the exit status.
#include "app/TreeDialog.h"
#include "app/DialogTable.h"
#include "app/ExePath.h"

#include "support/NamedCases.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/MyFunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

using test_support::PrintTo;

using test_support::kBom;
using test_support::ReadFile;
using test_support::SettingsFile;
using test_support::TempDir;
using test_support::WriteFile;

// What the boxes show, by row of kTreeBoxes.
using BoxTexts = std::array<std::u16string, kTreeBoxes.size()>;

BoxTexts Unfilled()
{
    BoxTexts texts;
    texts.fill(u"?");
    return texts;
}

// A form in memory. Closing it runs the close event at once, as a real
// form does, unless CloseAtOnce is cleared.
class FakeForm : public TreeDialogView {
public:
    explicit FakeForm(const std::filesystem::path& exePath) : Dialog(*this, ramus::PathName(exePath)) {}

    std::u16string BoxText(const TreeBox& box) const override { return Edits[BoxIndex(box)]; }
    void SetBoxText(const TreeBox& box, std::u16string_view text) override
    {
        Calls.push_back("SetBoxText");
        Edits[BoxIndex(box)] = text;
    }
    bool RadioSelected(TreeRadio button) const override { return Radio == button; }
    void SelectRadio(TreeRadio button) override
    {
        Calls.push_back("SelectRadio");
        Radio = button;
    }
    void SetMessage(std::u16string_view text) override
    {
        Calls.push_back("SetMessage");
        Message = text;
    }
    void FocusBox(const TreeBox& box) override
    {
        Calls.push_back("FocusBox");
        Focus = box.Control;
    }
    void CloseForm() override
    {
        Calls.push_back("CloseForm");
        CloseRequests++;
        if (CloseAtOnce) Dialog.FormClose();
    }
    ScreenPos WindowPos() const override { return Pos; }
    void MoveWindow(ScreenPos pos) override
    {
        Calls.push_back("MoveWindow");
        Pos = pos;
    }
    ScreenSize WindowSize() const override { return Size; }
    std::vector<ScreenRect> ScreenWorkAreas() const override { return Areas; }

    // What the Qt form does: the show event, then, once the first frame is
    // on the screen, the host file.
    void Show()
    {
        Dialog.FormShow();
        Dialog.LoadHostFile();
    }

    // The user's typing into the first boxes (levels, half angle, first
    // length, ratio); any further box keeps what it shows.
    void Type(std::u16string e1, std::u16string e2, std::u16string e3, std::u16string e4, TreeRadio radio)
    {
        const std::u16string typed[] = {std::move(e1), std::move(e2), std::move(e3), std::move(e4)};
        std::copy(std::begin(typed), std::end(typed), Edits.begin());
        Radio = radio;
    }

    BoxTexts Edits = Unfilled();  // by row of kTreeBoxes
    std::optional<TreeRadio> Radio;
    std::u16string Message = u"design-time text";
    std::optional<std::string_view> Focus;  // the focused box's control
    int CloseRequests = 0;
    bool CloseAtOnce = true;
    ScreenPos Pos{-1, -1};
    ScreenSize Size{283, 259};                          // the dialog with a title bar
    std::vector<ScreenRect> Areas{{0, 0, 1280, 1024}};  // one screen
    std::vector<std::string> Calls;                     // the form's methods, in the order called
    TreeDialog Dialog;                                  // last: it refers to the form
};

const std::string kHostFile = kBom +
                              "hp1 0 0\r\n"
                              "hp2 100 0\r\n"
                              "lg2\r\n"
                              "ly3\r\n"
                              "lc5\r\n"
                              "lt2\r\n"
                              "lw4\r\n";

// The settings file the program writes with every value at its default.
const std::string kDefaultSettings = SettingsFile().Bytes();

class TreeDialogTest : public ::testing::Test {
protected:
    std::filesystem::path Exe() const { return Dir.Path("ramus"); }
    std::filesystem::path TempFile() const { return Dir.Path("JWC_TEMP.TXT"); }
    std::filesystem::path Settings() const { return Dir.Path("ramus.dat"); }

    TempDir Dir;
};

TEST(ExePathTest, FolderAndSettingsNameFollowTheExecutable)
{
    struct Case {
        std::u16string exe, folder, dat;
    };
    const Case cases[] = {
        {u"/opt/ramus/ramus", u"/opt/ramus/", u"/opt/ramus/ramus.dat"},
        {u"/opt/ramus/Ramus.exe", u"/opt/ramus/", u"/opt/ramus/Ramus.dat"},
        {u"/opt/v1.2/ramus", u"/opt/v1.2/", u"/opt/v1.2/ramus.dat"},
        {u"/opt/ramus/ramus.tar.gz", u"/opt/ramus/", u"/opt/ramus/ramus.tar.dat"},
        {u"/ツール/ラムス", u"/ツール/", u"/ツール/ラムス.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.exe), c.folder);
        EXPECT_EQ(DatFileOf(c.exe), c.dat);
    }
}

TEST(ExePathTest, ExecutablePathIsThisProgram)
{
    const std::filesystem::path exe(ExecutablePath());
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_EQ(exe.stem(), "TreeDialog_test");  // ".exe" on Windows
}

TEST_F(TreeDialogTest, ShowWithoutFilesFillsTheDefaults)
{
    FakeForm form(Exe());
    form.Show();
    EXPECT_EQ(form.Dialog.GetAppPath(), ramus::PathName(Dir.Root() / ""));  // ends in the platform's delimiter
    EXPECT_EQ(form.Dialog.GetDatFile(), ramus::PathName(Settings()));
    EXPECT_EQ(form.Pos.Left, 50);
    EXPECT_EQ(form.Pos.Top, 50);
    EXPECT_EQ(form.Edits, (BoxTexts{u"4", u"45", u"100", u"1"}));
    EXPECT_EQ(form.Radio, TreeRadio::RadioButton1);
    EXPECT_EQ(form.Message, u"");
    EXPECT_FALSE(form.Dialog.GetOKflag());
    ASSERT_NE(form.Dialog.JG, nullptr);
    EXPECT_FALSE(form.Dialog.JG->IPoints[1].flg);
}

TEST_F(TreeDialogTest, ShowReadsTheHostFile)
{
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.Show();
    ASSERT_NE(form.Dialog.JG, nullptr);
    EXPECT_TRUE(form.Dialog.JG->MojiCode);
    EXPECT_EQ(form.Dialog.JG->IPoints[2].x, 100.0);
    EXPECT_EQ(form.Dialog.JG->CurCol, 5);
}

// The show event fills everything the first frame shows and no more; the
// host file is read afterwards, in a step of its own that leaves the form
// alone.
TEST_F(TreeDialogTest, ShowFillsTheFormThenTheHostFileIsRead)
{
    FakeForm form(Exe());
    form.Dialog.FormShow();
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"MoveWindow", "SetMessage", "SelectRadio", "SetBoxText",
                                                    "SetBoxText", "SetBoxText", "SetBoxText"}));
    EXPECT_EQ(form.Edits, (BoxTexts{u"4", u"45", u"100", u"1"}));
    EXPECT_FALSE(form.Dialog.HostFileLoaded());
    EXPECT_EQ(form.Dialog.JG, nullptr);

    // Written only now: what the next step reads is the file as it is then.
    WriteFile(TempFile(), kHostFile);
    form.Calls.clear();
    form.Dialog.LoadHostFile();
    EXPECT_TRUE(form.Calls.empty());
    EXPECT_TRUE(form.Dialog.HostFileLoaded());
    ASSERT_NE(form.Dialog.JG, nullptr);
    EXPECT_EQ(form.Dialog.JG->IPoints[2].x, 100.0);
    EXPECT_EQ(form.Dialog.JG->CurCol, 5);
    EXPECT_EQ(ReadFile(TempFile()), kHostFile);  // read, not written
    EXPECT_FALSE(std::filesystem::exists(Settings()));
}

TEST_F(TreeDialogTest, HostFileIsReadOnlyOnce)
{
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.Show();
    const TJGdata* first = form.Dialog.JG.get();
    ASSERT_NE(first, nullptr);
    std::filesystem::remove(TempFile());
    form.Dialog.LoadHostFile();  // a second request, e.g. a late timer
    EXPECT_EQ(form.Dialog.JG.get(), first);
    EXPECT_EQ(form.Dialog.JG->IPoints[2].x, 100.0);

    form.Dialog.Button2Click();
    ASSERT_EQ(form.Dialog.JG, nullptr);
    form.Dialog.LoadHostFile();  // after the close: nothing comes back
    EXPECT_EQ(form.Dialog.JG, nullptr);
}

// A form that closes later than asked: an accepted OK has the host's data
// in JG at once, even when it came before the host file was due, and its
// answer is written before the dialog closes, so that a failure could still
// be shown in it.
TEST_F(TreeDialogTest, AcceptedOkBeforeTheHostFileReadsIt)
{
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.CloseAtOnce = false;
    form.Dialog.FormShow();
    form.Type(u"2", u"90", u"100", u"1", TreeRadio::RadioButton1);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_TRUE(form.Dialog.GetOKflag());
    EXPECT_TRUE(form.Dialog.HostFileLoaded());
    ASSERT_NE(form.Dialog.JG, nullptr);
    EXPECT_EQ(form.Dialog.JG->IPoints[2].x, 100.0);
    const std::string answer = kBom + "lg2\r\nly3\r\nlc5\r\nlt2\r\nlw4\r\n0 0 50 0\r\n50 0 50 50\r\n50 0 50 -50\r\n";
    EXPECT_EQ(ReadFile(TempFile()), answer);
    form.Dialog.FormClose();
    EXPECT_EQ(ReadFile(TempFile()), answer);  // the close writes no second time
}

// However the dialog closes, closing before the host file was read gives
// the same files as closing after: OK and the close event read it first.
enum class EndWay { AcceptedOk, RejectedOkThenCancel, Cancel, CloseButton };

struct EndCase {
    const char* name;
    EndWay way;
    std::optional<std::string> temp;  // the host file afterwards
    std::string settings;
};

class TreeDialogEndBeforeHostFile : public ::testing::TestWithParam<EndCase> {
protected:
    struct Result {
        std::optional<std::string> temp, settings;
        bool okflag = false;
        int closeRequests = 0;
    };

    static Result Run(EndWay way, bool hostFileFirst)
    {
        TempDir dir;
        WriteFile(dir.Path("JWC_TEMP.TXT"), kHostFile);
        Result r;
        {
            FakeForm form(dir.Path("ramus"));
            form.Dialog.FormShow();
            if (hostFileFirst) form.Dialog.LoadHostFile();
            switch (way) {
                case EndWay::AcceptedOk:
                    form.Type(u"2", u"90", u"100", u"1", TreeRadio::RadioButton1);
                    form.Dialog.Button1Click();
                    break;
                case EndWay::RejectedOkThenCancel:
                    form.Type(u"2", u"400", u"100", u"1", TreeRadio::RadioButton2);
                    form.Dialog.Button1Click();
                    EXPECT_EQ(form.Focus, "Edit2");
                    form.Dialog.Button2Click();
                    break;
                case EndWay::Cancel:
                    form.Dialog.Button2Click();
                    break;
                case EndWay::CloseButton:
                    form.Dialog.FormClose();
                    break;
            }
            EXPECT_TRUE(form.Dialog.HostFileLoaded());
            EXPECT_EQ(form.Dialog.JG, nullptr);
            r.okflag = form.Dialog.GetOKflag();
            r.closeRequests = form.CloseRequests;
        }
        r.temp = ReadFile(dir.Path("JWC_TEMP.TXT"));
        r.settings = ReadFile(dir.Path("ramus.dat"));
        return r;
    }
};

TEST_P(TreeDialogEndBeforeHostFile, SameFilesAsAfter)
{
    const EndCase& c = GetParam();
    const Result early = Run(c.way, false);
    const Result late = Run(c.way, true);
    EXPECT_EQ(early.temp, c.temp);
    EXPECT_EQ(early.settings, c.settings);
    EXPECT_EQ(late.temp, c.temp);
    EXPECT_EQ(late.settings, c.settings);
    EXPECT_EQ(early.okflag, c.way == EndWay::AcceptedOk);
    EXPECT_EQ(early.okflag, late.okflag);
    EXPECT_EQ(early.closeRequests, late.closeRequests);
}

INSTANTIATE_TEST_SUITE_P(Ways, TreeDialogEndBeforeHostFile,
                         ::testing::Values(
                             // The tree from the host's points, in the host's encoding and with its attributes.
                             EndCase{
                                 "AcceptedOk", EndWay::AcceptedOk,
                                 kBom + "lg2\r\nly3\r\nlc5\r\nlt2\r\nlw4\r\n0 0 50 0\r\n50 0 50 50\r\n50 0 50 -50\r\n",
                                 SettingsFile().Levels("2").HalfAngle("90").Bytes()},
                             EndCase{"RejectedOkThenCancel", EndWay::RejectedOkThenCancel, kHostFile,
                                     SettingsFile().Levels("2").LengthRule("1").HalfAngle("400").Bytes()},
                             EndCase{"Cancel", EndWay::Cancel, kHostFile, kDefaultSettings},
                             EndCase{"CloseButton", EndWay::CloseButton, kHostFile, kDefaultSettings}),
                         test_support::CaseName);

struct SettingsShownCase {
    const char* name;
    std::string file;
    ScreenPos pos;
    BoxTexts edits;
    TreeRadio radio;
};

class TreeDialogShowSettings : public TreeDialogTest, public ::testing::WithParamInterface<SettingsShownCase> {};

TEST_P(TreeDialogShowSettings, FillsTheForm)
{
    const SettingsShownCase& c = GetParam();
    WriteFile(Settings(), c.file);
    FakeForm form(Exe());
    form.Show();
    EXPECT_EQ(form.Pos.Left, c.pos.Left);
    EXPECT_EQ(form.Pos.Top, c.pos.Top);
    EXPECT_EQ(form.Edits, c.edits);
    EXPECT_EQ(form.Radio, c.radio);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TreeDialogShowSettings,
    ::testing::Values(
        SettingsShownCase{
            "ThreeLines", kBom + "10\r\n20\r\n6\r\n", {10, 20}, {u"6", u"45", u"100", u"1"}, TreeRadio::RadioButton1},
        SettingsShownCase{"LettersOnTheAngleLine",
                          SettingsFile().HalfAngle("xyz").Bytes(),
                          {50, 50},
                          {u"4", u"0", u"100", u"1"},
                          TreeRadio::RadioButton1},
        SettingsShownCase{"RuleTwoSelectsGivenLength",
                          SettingsFile().LengthRule("2").Bytes(),
                          {50, 50},
                          {u"4", u"45", u"100", u"1"},
                          TreeRadio::RadioButton2},
        SettingsShownCase{
            "OutOfRangeShownUnchanged",
            SettingsFile().Position(-5000, 7).Levels("99").HalfAngle("720").FirstLength("0.8").Ratio("123.456").Bytes(),
            {0, 7},  // the window is brought onto the screen
            {u"99", u"720", u"0.8", u"123.456"},
            TreeRadio::RadioButton1},
        SettingsShownCase{"InfinitiesReadAsZero",
                          SettingsFile().HalfAngle("1e999").FirstLength("INF").Ratio("-1e999").Bytes(),
                          {50, 50},
                          {u"4", u"0", u"0", u"0"},
                          TreeRadio::RadioButton1}),
    test_support::CaseName);

// One OK click with the boxes as typed.
struct InputCase {
    const char* name;
    std::u16string e1, e2, e3, e4;
    TreeRadio radio;
    std::optional<std::string_view> focus;  // the box then focused; none: accepted
    TreeParams stored;                      // p1..p5 after the click, accepted or not
};

class TreeDialogInput : public TreeDialogTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(TreeDialogInput, OkClick)
{
    const InputCase& c = GetParam();
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.Show();
    form.Type(c.e1, c.e2, c.e3, c.e4, c.radio);
    form.Dialog.Button1Click();

    const TreeParams p = form.Dialog.GetParams();
    EXPECT_EQ(p.levels, c.stored.levels);
    EXPECT_EQ(p.lengthRule, c.stored.lengthRule);
    EXPECT_EQ(p.halfAngle, c.stored.halfAngle);
    EXPECT_EQ(p.firstLength, c.stored.firstLength);
    EXPECT_EQ(p.ratio, c.stored.ratio);
    EXPECT_EQ(form.Focus, c.focus);
    if (c.focus) {
        EXPECT_EQ(form.CloseRequests, 0);
        EXPECT_FALSE(form.Dialog.GetOKflag());
        EXPECT_NE(form.Dialog.JG, nullptr);  // still shown
        EXPECT_EQ(ReadFile(TempFile()), kHostFile);
        EXPECT_FALSE(std::filesystem::exists(Settings()));
    } else {
        EXPECT_EQ(form.CloseRequests, 1);
        EXPECT_TRUE(form.Dialog.GetOKflag());
        EXPECT_EQ(form.Dialog.JG, nullptr);  // released on close
        EXPECT_NE(ReadFile(TempFile()), kHostFile);
        EXPECT_TRUE(std::filesystem::exists(Settings()));
    }
}

constexpr auto R1 = TreeRadio::RadioButton1;
constexpr auto R2 = TreeRadio::RadioButton2;
// The edit boxes of the levels, the half angle, the first length and the ratio.
constexpr std::string_view E1 = "Edit1";
constexpr std::string_view E2 = "Edit2";
constexpr std::string_view E3 = "Edit3";
constexpr std::string_view E4 = "Edit4";

INSTANTIATE_TEST_SUITE_P(
    Tests, TreeDialogInput,
    ::testing::Values(
        InputCase{"Levels0", u"0", u"45", u"100", u"1", R1, E1, {0, 0, 45, 100, 1}},
        InputCase{"Levels16", u"16", u"45", u"100", u"1", R1, E1, {16, 0, 45, 100, 1}},
        InputCase{"LevelsLetters", u"abc", u"45", u"100", u"1", R1, E1, {0, 0, 45, 100, 1}},
        InputCase{"LevelsTrailingBlank", u"4 ", u"45", u"100", u"1", R1, E1, {0, 0, 45, 100, 1}},
        InputCase{"LevelsEmpty", u"", u"45", u"100", u"1", R1, E1, {0, 0, 45, 100, 1}},
        InputCase{"LevelsLeadingBlank", u" 4", u"45", u"100", u"1", R1, std::nullopt, {4, 0, 45, 100, 1}},
        InputCase{"LevelsHexadecimal", u"$A", u"45", u"100", u"1", R1, std::nullopt, {10, 0, 45, 100, 1}},
        InputCase{"Levels1", u"1", u"45", u"100", u"1", R1, std::nullopt, {1, 0, 45, 100, 1}},
        InputCase{"Levels15", u"15", u"45", u"100", u"1", R1, std::nullopt, {15, 0, 45, 100, 1}},
        InputCase{"Angle360", u"4", u"360", u"100", u"1", R1, E2, {4, 0, 360, 100, 1}},
        InputCase{"Angle0", u"4", u"0", u"100", u"1", R1, E2, {4, 0, 0, 100, 1}},
        InputCase{"AngleNegative", u"4", u"-10", u"100", u"1", R1, E2, {4, 0, -10, 100, 1}},
        InputCase{"AngleJustBelow360", u"4", u"359.9", u"100", u"1", R1, std::nullopt, {4, 0, 359.9, 100, 1}},
        InputCase{"LengthZeroUnderDistanceRule", u"4", u"45", u"0", u"1", R1, E3, {4, 0, 45, 0, 1}},
        InputCase{"LengthZeroUnderGivenRule", u"4", u"45", u"0", u"1", R2, E3, {4, 1, 45, 0, 1}},
        InputCase{"GivenLength", u"4", u"45", u"12.5", u"1", R2, std::nullopt, {4, 1, 45, 12.5, 1}},
        InputCase{"RatioZero", u"4", u"45", u"100", u"0", R1, E4, {4, 0, 45, 100, 0}},
        InputCase{"RatioNegative", u"4", u"45", u"100", u"-0.5", R1, E4, {4, 0, 45, 100, -0.5}},
        InputCase{"AllWrongFocusesTheFirst", u"0", u"0", u"0", u"0", R1, E1, {0, 0, 0, 0, 0}},
        InputCase{"AngleAndRatioWrong", u"4", u"400", u"100", u"x", R2, E2, {4, 1, 400, 100, 0}},
        // Two neighbours wrong at once: the earlier box gets the focus.
        InputCase{"AngleAndLengthWrong", u"4", u"0", u"0", u"1", R2, E2, {4, 1, 0, 0, 1}},
        InputCase{"LengthAndRatioWrong", u"4", u"45", u"-1", u"0", R1, E3, {4, 0, 45, -1, 0}},
        // No finite number: rejected as if it were no number, stored as 0.
        InputCase{"AngleInfinite", u"4", u"1e999", u"100", u"1", R1, E2, {4, 0, 0, 100, 1}},
        InputCase{"AngleMinusInfinite", u"4", u"-1e999", u"100", u"1", R1, E2, {4, 0, 0, 100, 1}},
        InputCase{"LengthInfinite", u"4", u"45", u"1e999", u"1", R2, E3, {4, 1, 45, 0, 1}},
        InputCase{"LengthInfiniteUnderDistanceRule", u"4", u"45", u"1e999", u"1", R1, E3, {4, 0, 45, 0, 1}},
        InputCase{"RatioInfinite", u"4", u"45", u"100", u"1e999", R1, E4, {4, 0, 45, 100, 0}},
        InputCase{"LargeButFinite", u"15", u"45", u"1e300", u"1e-300", R2, std::nullopt, {15, 1, 45, 1e300, 1e-300}},
        // Full-width digits, full stop and signs, as an input method types
        // them, read as their ASCII forms in every box.
        InputCase{"FullWidthLevels", u"５", u"45", u"100", u"1", R1, std::nullopt, {5, 0, 45, 100, 1}},
        InputCase{"FullWidthLevelsOutOfRange", u"１６", u"45", u"100", u"1", R1, E1, {16, 0, 45, 100, 1}},
        InputCase{"FullWidthReals",
                  u"＋4",
                  u"３０．５",
                  u"１２．２５",
                  u"０．５",
                  R2,
                  std::nullopt,
                  {4, 1, 30.5, 12.25, 0.5}},
        InputCase{"FullWidthMinus", u"4", u"45", u"100", u"－０．５", R1, E4, {4, 0, 45, 100, -0.5}}),
    test_support::CaseName);

TEST_F(TreeDialogTest, AcceptedOkWritesTheTreeInTheHostsEncoding)
{
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.Show();
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    EXPECT_EQ(ReadFile(TempFile()), kBom +
                                        "lg2\r\nly3\r\nlc5\r\nlt2\r\nlw4\r\n"
                                        "0 0 50 0\r\n"
                                        "50 0 50 50\r\n"
                                        "50 0 50 -50\r\n");
    EXPECT_EQ(ReadFile(Settings()), SettingsFile().Levels("2").HalfAngle("90").Bytes());
}

TEST_F(TreeDialogTest, AcceptedOkWithoutHostFileCreatesOne)
{
    FakeForm form(Exe());
    form.Show();
    form.Type(u"3", u"30", u"100", u"1", R1);
    form.Dialog.Button1Click();
    // No points: the trunk has length 0 and no segment is written; the host
    // still gets its attribute lines, in the ANSI code page.
    EXPECT_EQ(ReadFile(TempFile()), "lg0\r\nly0\r\nlc1\r\nlt1\r\n");
}

// The ways of closing without output: Cancel (also Escape and Alt+N, which
// the form turns into the Cancel click) and the window's close button, which
// runs only the close event.
enum class CloseWay { Cancel, CloseButton };

void PrintTo(CloseWay way, std::ostream* os)
{
    *os << (way == CloseWay::Cancel ? "Cancel" : "CloseButton");
}

class TreeDialogCloseWithoutOutput : public TreeDialogTest, public ::testing::WithParamInterface<CloseWay> {
protected:
    void Close(FakeForm& form)
    {
        if (GetParam() == CloseWay::Cancel) {
            form.Dialog.Button2Click();
            EXPECT_EQ(form.CloseRequests, 1);
        } else {
            form.Dialog.FormClose();
        }
        EXPECT_FALSE(form.Dialog.GetOKflag());
        EXPECT_EQ(form.Dialog.JG, nullptr);
    }
};

TEST_P(TreeDialogCloseWithoutOutput, AtOnceWritesTheDefaultSettings)
{
    WriteFile(TempFile(), kHostFile);
    FakeForm form(Exe());
    form.Show();
    Close(form);
    EXPECT_EQ(ReadFile(TempFile()), kHostFile);
    EXPECT_EQ(ReadFile(Settings()), kDefaultSettings);
}

TEST_P(TreeDialogCloseWithoutOutput, AfterRejectedOkKeepsTheRejectedValuesForTheNextStart)
{
    WriteFile(TempFile(), kHostFile);
    {
        FakeForm form(Exe());
        form.Show();
        form.Type(u"20", u"30", u"7.5", u"0.5", R2);
        form.Dialog.Button1Click();
        ASSERT_EQ(form.Focus, E1);
        form.MoveWindow(ScreenPos{300, 140});  // the user moved the window
        Close(form);
    }
    EXPECT_EQ(ReadFile(TempFile()), kHostFile);
    EXPECT_EQ(ReadFile(Settings()), SettingsFile()
                                        .Position(300, 140)
                                        .Levels("20")
                                        .LengthRule("1")
                                        .HalfAngle("30")
                                        .FirstLength("7.5")
                                        .Ratio("0.5")
                                        .Bytes());

    FakeForm next(Exe());
    next.Show();
    EXPECT_EQ(next.Pos.Left, 300);
    EXPECT_EQ(next.Pos.Top, 140);
    EXPECT_EQ(next.Edits, (BoxTexts{u"20", u"30", u"7.5", u"0.5"}));
    EXPECT_EQ(next.Radio, R2);
}

TEST_P(TreeDialogCloseWithoutOutput, KeepsRuleTwoAndDropsLinesAfterTheSeventh)
{
    const std::string saved = SettingsFile()
                                  .Position(60, 70)
                                  .Levels("5")
                                  .LengthRule("2")
                                  .HalfAngle("30")
                                  .FirstLength("0.8")
                                  .Ratio("123.456")
                                  .Bytes();
    WriteFile(Settings(), saved + "extra\r\nmore\r\n");
    FakeForm form(Exe());
    form.Show();
    Close(form);
    EXPECT_EQ(ReadFile(Settings()), saved);
    EXPECT_FALSE(std::filesystem::exists(TempFile()));  // no host file, none made
}

INSTANTIATE_TEST_SUITE_P(Ways, TreeDialogCloseWithoutOutput, ::testing::Values(CloseWay::Cancel, CloseWay::CloseButton),
                         [](const auto& info) { return info.param == CloseWay::Cancel ? "Cancel" : "CloseButton"; });

TEST_F(TreeDialogTest, AcceptedOkAfterRuleTwoStoresOne)
{
    WriteFile(Settings(), SettingsFile().LengthRule("2").Bytes());
    FakeForm form(Exe());
    form.Show();
    ASSERT_EQ(form.Radio, R2);
    form.Dialog.Button1Click();
    ASSERT_TRUE(form.Dialog.GetOKflag());
    EXPECT_EQ(ReadFile(Settings()), SettingsFile().LengthRule("1").Bytes());
}

// A settings file from another screen layout, or edited by hand: the window
// comes up on the work area nearest to it, and that is the position kept.
struct PlacementCase {
    const char* name;
    ScreenPos saved;
    std::vector<ScreenRect> areas;
    ScreenPos shown;
};

class TreeDialogPlacement : public TreeDialogTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TreeDialogPlacement, ShownOnAScreenAndSavedThere)
{
    const PlacementCase& c = GetParam();
    WriteFile(Settings(), SettingsFile().Position(c.saved.Left, c.saved.Top).Bytes());
    {
        FakeForm form(Exe());
        form.Areas = c.areas;
        form.Show();
        EXPECT_EQ(form.Pos.Left, c.shown.Left);
        EXPECT_EQ(form.Pos.Top, c.shown.Top);
        form.Dialog.Button2Click();
    }
    EXPECT_EQ(ReadFile(Settings()), SettingsFile().Position(c.shown.Left, c.shown.Top).Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TreeDialogPlacement,
    ::testing::Values(
        PlacementCase{"OnTheScreen", {300, 200}, {{0, 0, 1280, 1024}}, {300, 200}},
        PlacementCase{"FromALargerScreen", {5000, 5000}, {{0, 0, 1280, 1024}}, {997, 765}},
        PlacementCase{"FarLeftAndAbove", {-100000, -100000}, {{0, 0, 1280, 1024}}, {0, 0}},
        // The second monitor was unplugged; its position now lies off the first.
        PlacementCase{"UnpluggedMonitor", {2000, 100}, {{0, 0, 1920, 1040}}, {1637, 100}},
        PlacementCase{"SecondMonitorStillThere", {2000, 100}, {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}}, {2000, 100}},
        // Straddling two screens, or partly past an edge, it can be grabbed.
        PlacementCase{"StraddlingTwoScreens", {1800, 100}, {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}}, {1800, 100}},
        PlacementCase{"PartlyPastTheRightEdge", {1100, 100}, {{0, 0, 1280, 1024}}, {1100, 100}},
        // Without any screen known the saved position stays.
        PlacementCase{"NoScreenKnown", {5000, 5000}, {}, {5000, 5000}}),
    test_support::CaseName);

// The frame's real size, learnt after the first placement (the title bar a
// window manager adds): a window that was moved comes wholly onto the
// screen with it; one left where the user put it stays there.
TEST_F(TreeDialogTest, TheRealFrameSizeFitsOnlyAWindowThatWasMoved)
{
    struct Case {
        const char* name;
        ScreenPos saved, first, framed;
    };
    const Case cases[] = {
        {"moved from far below and right", {5000, 5000}, {999, 786}, {997, 765}},
        {"left partly past the right edge", {1100, 900}, {1100, 900}, {1100, 900}},
    };
    for (const Case& c : cases) {
        WriteFile(Settings(), SettingsFile().Position(c.saved.Left, c.saved.Top).Bytes());
        FakeForm form(Exe());
        form.Size = {281, 238};  // the client area, before the frame is known
        form.Show();
        EXPECT_EQ(form.Pos.Left, c.first.Left) << c.name;
        EXPECT_EQ(form.Pos.Top, c.first.Top) << c.name;
        form.Size = {283, 259};
        form.Dialog.KeepOnScreen();
        EXPECT_EQ(form.Pos.Left, c.framed.Left) << c.name;
        EXPECT_EQ(form.Pos.Top, c.framed.Top) << c.name;
        form.Dialog.Button2Click();
    }
}

// An accepted OK whose answer cannot be written: "JWC_TEMP.TXT" is a folder
// (a failure this process meets even as root).
class TreeDialogFailedAnswer : public TreeDialogTest {
protected:
    // Shows the dialog on the host's file, then puts a folder in its place.
    void ShowThenBlockTheAnswer(FakeForm& form)
    {
        WriteFile(TempFile(), kHostFile);
        form.Show();
        std::filesystem::remove(TempFile());
        std::filesystem::create_directory(TempFile());
    }
};

const std::string kTwoLevelAnswer =
    kBom + "lg2\r\nly3\r\nlc5\r\nlt2\r\nlw4\r\n0 0 50 0\r\n50 0 50 50\r\n50 0 50 -50\r\n";

TEST_F(TreeDialogFailedAnswer, KeepsTheDialogOpenAndSaysWhy)
{
    FakeForm form(Exe());
    ShowThenBlockTheAnswer(form);
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 0);
    EXPECT_FALSE(form.Dialog.GetOKflag());
    EXPECT_NE(form.Dialog.JG, nullptr);
    EXPECT_EQ(form.Message, AnswerNotWrittenMessage(ramus::FileWriteFailure::NotAFile));
    EXPECT_TRUE(std::filesystem::is_directory(TempFile()));
    EXPECT_EQ(form.Dialog.ExitStatus(), 1);  // were it to end now

    // Cancel: the accepted OK was never written.
    form.Dialog.Button2Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_EQ(form.Dialog.ExitStatus(), 1);
    EXPECT_NE(form.Dialog.ExitNote().find("JWC_TEMP.TXT could not be written (not a file)"), std::string::npos);
    EXPECT_EQ(form.Dialog.ExitNote().find('\n'), std::string::npos);  // one line
    EXPECT_EQ(ReadFile(Settings()), SettingsFile().Levels("2").HalfAngle("90").Bytes());
}

// OK again once the cause is gone writes the same answer as a first OK would,
// for the values then in the boxes: nothing of the failed try remains.
struct RetryCase {
    const char* name;
    std::u16string levels, halfAngle;  // typed for the second try
    std::string answer;
};

class TreeDialogRetry : public TreeDialogFailedAnswer, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(TreeDialogRetry, WritesTheAnswerOfTheSecondClick)
{
    const RetryCase& c = GetParam();
    FakeForm form(Exe());
    ShowThenBlockTheAnswer(form);
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    ASSERT_EQ(form.CloseRequests, 0);
    ASSERT_FALSE(form.Message.empty());

    std::filesystem::remove(TempFile());
    form.Type(c.levels, c.halfAngle, u"100", u"1", R1);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_TRUE(form.Dialog.GetOKflag());
    EXPECT_EQ(form.Message, u"");
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);
    EXPECT_EQ(form.Dialog.ExitNote(), "");
    EXPECT_EQ(ReadFile(TempFile()), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Tries, TreeDialogRetry,
                         ::testing::Values(RetryCase{"SameValues", u"2", u"90", kTwoLevelAnswer},
                                           RetryCase{"ChangedValues", u"1", u"30",
                                                     kBom + "lg2\r\nly3\r\nlc5\r\nlt2\r\nlw4\r\n0 0 100 0\r\n"}),
                         test_support::CaseName);

// Each reason's message names the host file, and no two reasons share one.
template <typename Reason, std::size_t N, typename MessageOf>
void ExpectOneTextPerReasonNamingTheFile(const Reason (&reasons)[N], MessageOf messageOf)
{
    std::vector<std::u16string_view> seen;
    for (Reason why : reasons) {
        const std::u16string_view m = messageOf(why);
        EXPECT_NE(m.find(u"JWC_TEMP.TXT"), std::u16string_view::npos) << static_cast<int>(why);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), m), seen.end()) << "two reasons, one text";
        seen.push_back(m);
    }
}

TEST(AnswerNotWrittenMessageTest, NamesTheFileAndOneReasonEach)
{
    const ramus::FileWriteFailure reasons[] = {ramus::FileWriteFailure::Permission, ramus::FileWriteFailure::InUse,
                                               ramus::FileWriteFailure::NoSpace, ramus::FileWriteFailure::NotAFile,
                                               ramus::FileWriteFailure::Other};
    ExpectOneTextPerReasonNamingTheFile(reasons, AnswerNotWrittenMessage);
    // A file held by another program is not one the user may not write.
    EXPECT_EQ(AnswerNotWrittenMessage(ramus::FileWriteFailure::InUse), u"JWC_TEMP.TXTに書けません（使用中）");
    EXPECT_EQ(AnswerNotWrittenMessage(ramus::FileWriteFailure::None),
              AnswerNotWrittenMessage(ramus::FileWriteFailure::Other));
}

// The list that the forms measure against the message line holds every
// text the line can show, each once.
TEST(MessageLineTextsTest, EveryMessageOnce)
{
    std::vector<std::u16string_view> shown{kTreeTooLargeMessage};
    for (auto why :
         {ramus::FileReadFailure::Permission, ramus::FileReadFailure::InUse, ramus::FileReadFailure::NotAFile,
          ramus::FileReadFailure::TooLarge, ramus::FileReadFailure::NoMemory, ramus::FileReadFailure::Other})
        shown.push_back(HostFileUnreadMessage(why));
    for (auto why :
         {ramus::FileWriteFailure::Permission, ramus::FileWriteFailure::InUse, ramus::FileWriteFailure::NoSpace,
          ramus::FileWriteFailure::NotAFile, ramus::FileWriteFailure::Other})
        shown.push_back(AnswerNotWrittenMessage(why));
    std::vector<std::u16string_view> listed = MessageLineTexts();
    std::sort(shown.begin(), shown.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
}

TEST_F(TreeDialogTest, ExitStatusIsZeroAfterAWrittenAnswerOrACancel)
{
    WriteFile(TempFile(), kHostFile);
    {
        FakeForm form(Exe());
        form.Show();
        form.Dialog.Button2Click();
        EXPECT_EQ(form.Dialog.ExitStatus(), 0);
        EXPECT_EQ(form.Dialog.ExitNote(), "");
    }
    FakeForm form(Exe());
    form.Show();
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    ASSERT_EQ(ReadFile(TempFile()), kTwoLevelAnswer);
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);
}

// Inputs that pass their own tests but give a tree beyond the doubles: the
// message line says so, nothing is written, and the dialog stays open.
struct TooLargeCase {
    const char* name;
    std::string host;
    std::u16string levels, length, ratio;
    TreeRadio radio;
};

class TreeDialogTooLarge : public TreeDialogTest, public ::testing::WithParamInterface<TooLargeCase> {};

TEST_P(TreeDialogTooLarge, RejectedWithAMessage)
{
    const TooLargeCase& c = GetParam();
    WriteFile(TempFile(), c.host);
    FakeForm form(Exe());
    form.Show();
    form.Type(c.levels, u"45", c.length, c.ratio, c.radio);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 0);
    EXPECT_EQ(form.Message, kTreeTooLargeMessage);
    EXPECT_EQ(ReadFile(TempFile()), c.host);
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);  // rejected, not accepted

    form.Dialog.Button2Click();
    const std::optional<std::string> settings = ReadFile(Settings());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->find("INF"), std::string::npos);
    EXPECT_EQ(settings->find("NAN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeDialogTooLarge,
    ::testing::Values(TooLargeCase{"HugeRatio", kHostFile, u"15", u"1e308", u"1e308", R2},
                      TooLargeCase{"GrowingPastTheLargestDouble", kHostFile, u"15", u"1e300", u"1e10", R2},
                      TooLargeCase{"LengthNearTheLargestDouble", kHostFile, u"2", u"1.7e308", u"1", R2},
                      TooLargeCase{"HostPointsTooFarApart", kBom + "hp1 -1e308 0\r\nhp2 1e308 0\r\n", u"4", u"100",
                                   u"1", R1}),
    test_support::CaseName);

TEST(TreeStaysFiniteTest, BorderOfTheLargestDouble)
{
    TJGdata jg;
    jg.IPoints[1] = TJwwIndPoint{true, 0.0, 0.0, 0};
    jg.IPoints[2] = TJwwIndPoint{true, 100.0, 0.0, 0};
    EXPECT_TRUE(TreeStaysFinite(jg, TreeParams{15, 1, 45.0, 1e306, 1.0}));
    EXPECT_TRUE(TreeStaysFinite(jg, TreeParams{15, 1, 45.0, 100.0, 100.0}));  // 1e30 and more, finite
    EXPECT_FALSE(TreeStaysFinite(jg, TreeParams{15, 1, 45.0, 1e307, 10.0}));
    EXPECT_FALSE(TreeStaysFinite(jg, TreeParams{1, 1, 45.0, 1.7e308, 1.0}));

    // Far from the origin in y alone: the first point's y counts too.
    jg.IPoints[1] = TJwwIndPoint{true, 0.0, 1.7e308, 0};
    jg.IPoints[2] = TJwwIndPoint{true, 100.0, 1.7e308, 0};
    EXPECT_FALSE(TreeStaysFinite(jg, TreeParams{2, 1, 90.0, 1e307, 1.0}));
}

// What an input method typed is kept in the settings file in ASCII.
TEST_F(TreeDialogTest, FullWidthInputIsSavedInAscii)
{
    FakeForm form(Exe());
    form.Show();
    form.Type(u"５", u"３０", u"１２．５", u"０．８", R2);
    form.Dialog.Button1Click();
    ASSERT_TRUE(form.Dialog.GetOKflag());
    EXPECT_EQ(ReadFile(Settings()),
              SettingsFile().Levels("5").LengthRule("1").HalfAngle("30").FirstLength("12.5").Ratio("0.8").Bytes());
}

// A host file that is there but cannot be read is no missing one: the
// message line says so from the start, and OK, which reads it again, answers
// nothing while it still cannot be read. A folder in its place stands for
// every such reason (a failure this process meets even as root).
TEST_F(TreeDialogTest, UnreadableHostFileIsSaidAndNotAnswered)
{
    std::filesystem::create_directory(TempFile());
    FakeForm form(Exe());
    form.Show();
    const std::u16string_view unread = HostFileUnreadMessage(ramus::FileReadFailure::NotAFile);
    EXPECT_EQ(form.Message, unread);

    form.Type(u"0", u"90", u"100", u"1", R1);  // rejected input: the message stays
    form.Dialog.Button1Click();
    EXPECT_EQ(form.Focus, "Edit1");
    EXPECT_EQ(form.Message, unread);
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);

    form.Type(u"2", u"90", u"100", u"1", R1);  // accepted input: refused all the same
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 0);
    EXPECT_FALSE(form.Dialog.GetOKflag());
    EXPECT_EQ(form.Message, unread);
    EXPECT_TRUE(std::filesystem::is_directory(TempFile()));
    EXPECT_EQ(form.Dialog.ExitStatus(), 1);
    EXPECT_NE(form.Dialog.ExitNote().find("JWC_TEMP.TXT could not be read (not a file)"), std::string::npos)
        << form.Dialog.ExitNote();

    // The host's file readable now: the next OK reads it and answers from it.
    std::filesystem::remove(TempFile());
    WriteFile(TempFile(), kHostFile);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_EQ(form.Message, u"");
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);
    EXPECT_EQ(form.Dialog.ExitNote(), "");
    EXPECT_EQ(ReadFile(TempFile()), kTwoLevelAnswer);
}

// The request read at last, but this OK refused (a tree too large): the
// earlier accepted OK, refused for the unreadable file, no longer stands,
// and Cancel then leaves the host's request as an ordinary cancel does.
TEST_F(TreeDialogTest, OkRefusedAfterTheHostFileBecameReadableLeavesNothingPending)
{
    std::filesystem::create_directory(TempFile());
    FakeForm form(Exe());
    form.Show();
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    ASSERT_EQ(form.Dialog.ExitStatus(), 1);

    std::filesystem::remove(TempFile());
    WriteFile(TempFile(), kHostFile);
    form.Type(u"15", u"45", u"1e308", u"1e308", R2);
    form.Dialog.Button1Click();
    EXPECT_EQ(form.CloseRequests, 0);
    EXPECT_EQ(form.Message, kTreeTooLargeMessage);

    form.Dialog.Button2Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_EQ(form.Dialog.ExitStatus(), 0);
    EXPECT_EQ(form.Dialog.ExitNote(), "");
    EXPECT_EQ(ReadFile(TempFile()), kHostFile);
}

TEST_F(TreeDialogTest, CancelAfterARefusedOkExitsWithOne)
{
    std::filesystem::create_directory(TempFile());
    FakeForm form(Exe());
    form.Show();
    form.Type(u"2", u"90", u"100", u"1", R1);
    form.Dialog.Button1Click();
    form.Dialog.Button2Click();
    EXPECT_EQ(form.CloseRequests, 1);
    EXPECT_EQ(form.Dialog.ExitStatus(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(TempFile()));
}

#ifndef _WIN32
// A file the user may not read, as the host's file of another user: the
// true reason, and the file left as it was.
TEST_F(TreeDialogTest, HostFileWithoutReadPermissionIsSaidAndKept)
{
    WriteFile(TempFile(), kHostFile);
    std::filesystem::permissions(TempFile(), std::filesystem::perms::none);
    const std::filesystem::path exe = Exe();
    EXPECT_EQ(
        test_support::RunUnprivileged([&] {
            FakeForm form(exe);
            form.Show();
            if (form.Message != HostFileUnreadMessage(ramus::FileReadFailure::Permission)) return 1;
            form.Type(u"2", u"90", u"100", u"1", R1);
            form.Dialog.Button1Click();
            if (form.CloseRequests != 0 || form.Message != HostFileUnreadMessage(ramus::FileReadFailure::Permission))
                return 2;
            return form.Dialog.ExitStatus() == 1 ? 0 : 3;
        }),
        0);
    std::filesystem::permissions(TempFile(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(TempFile()), kHostFile);
}
#endif

#ifndef _WIN32
// Past a file-size limit (ulimit -f) the answer fails as on a full disk: the
// message line and the error stream name that reason, not another one, and
// the host's request is gone, so that the host cannot take it for the
// answer; Cancel then leaves it gone. The limit is set in a child only after
// the host file was read.
TEST_F(TreeDialogTest, AnswerPastAFileSizeLimitIsSaidAsNoSpace)
{
    WriteFile(TempFile(), kHostFile);
    const std::filesystem::path exe = Exe();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FakeForm form(exe);
        form.Show();
        // The limit's signal would end the child; the program ignores it too.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};  // a ten-level tree needs about 40 KB
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(99);
        form.Type(u"10", u"30", u"100", u"0.8", R1);
        form.Dialog.Button1Click();
        if (form.CloseRequests != 0) ::_exit(1);
        if (form.Message != AnswerNotWrittenMessage(ramus::FileWriteFailure::NoSpace)) ::_exit(2);
        if (form.Message.find(u"容量不足") == std::u16string::npos) ::_exit(3);
        if (form.Dialog.ExitNote().find("could not be written (no space left)") == std::string::npos) ::_exit(4);
        if (std::filesystem::exists(ramus::PathName(form.Dialog.TempFilePath()))) ::_exit(6);
        form.Dialog.Button2Click();
        if (std::filesystem::exists(ramus::PathName(form.Dialog.TempFilePath()))) ::_exit(7);
        ::_exit(form.Dialog.ExitStatus() == 1 ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "no file-size limit can be set here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

// What the user reads about a failed answer is what the test above shows:
// the request removed where the tool can, not left for the host. The guide
// and both languages of the Windows package's README say it.
TEST(FailedAnswerDocsTest, SayTheRequestIsRemoved)
{
    const std::filesystem::path source = std::filesystem::path(RAMUS_TEST_DATA_DIR) / ".." / "..";
    struct Doc {
        std::filesystem::path file;
        std::vector<std::string> sentences;
    };
    const Doc docs[] = {
        {source / "README.md", {"failed answer removes `JWC_TEMP.TXT` where it can"}},
        {source / "app" / "win32" / "README.txt",
         {"答えを書き込めなかったときは JWC_TEMP.TXT をできるかぎり削除します",
          "A failed answer removes JWC_TEMP.TXT where it can"}},
    };
    for (const Doc& doc : docs) {
        const std::optional<std::string> text = ReadFile(doc.file);
        ASSERT_TRUE(text.has_value()) << doc.file;
        // Sentences may be wrapped anywhere between words.
        std::string flat;
        for (char c : *text) {
            if (c == '\r') continue;
            if (c == '\n' || c == ' ') {
                if (!flat.empty() && flat.back() != ' ') flat += ' ';
                continue;
            }
            flat += c;
        }
        for (const std::string& sentence : doc.sentences)
            EXPECT_NE(flat.find(sentence), std::string::npos) << doc.file << ": " << sentence;
    }
}

TEST(HostFileUnreadMessageTest, NamesTheFileAndOneReasonEach)
{
    const ramus::FileReadFailure reasons[] = {ramus::FileReadFailure::Permission, ramus::FileReadFailure::InUse,
                                              ramus::FileReadFailure::NotAFile,   ramus::FileReadFailure::TooLarge,
                                              ramus::FileReadFailure::NoMemory,   ramus::FileReadFailure::Other};
    ExpectOneTextPerReasonNamingTheFile(reasons, HostFileUnreadMessage);
    EXPECT_EQ(HostFileUnreadMessage(ramus::FileReadFailure::InUse), u"JWC_TEMP.TXTを読めません（使用中）");
}

}  // namespace
