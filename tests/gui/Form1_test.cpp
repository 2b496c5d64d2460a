// The dialog as the user meets it: its layout, the first focus, Enter,
// Escape, the Alt accelerators, clicks and the window's close button, and
// what each leaves in the host's temp file and in the settings file; the
// host file read only after the first frame, and the same outcome when the
// dialog is answered before that; Tab and the arrow keys on the radio group,
// the message line on a failed answer, the window kept on the screen.
#include "app/Unit1.h"

#include "support/SettingsFile.h"
#include "support/TempDir.h"

#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using test_support::kBom;
using test_support::ReadFile;
using test_support::SettingsFile;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kHostFile = kBom +
                              "hp1 10 20\r\n"
                              "hp2 110 20\r\n"
                              "lc3\r\n";

const std::string kDefaultSettings = SettingsFile().Bytes();

// One run of the dialog in a folder of its own.
struct Run {
    explicit Run(bool withHostFile = true)
    {
        if (withHostFile) WriteFile(TempFile(), kHostFile);
    }
    std::filesystem::path TempFile() const { return Dir.Path("JWC_TEMP.TXT"); }
    std::filesystem::path Settings() const { return Dir.Path("ramus.dat"); }

    // Shows the dialog and waits until it has the keyboard and has read the
    // host file.
    bool Start()
    {
        Form = std::make_unique<TForm1>(ramus::PathName(Dir.Path("ramus")));
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get()) && QTest::qWaitFor([this] { return Form->HostFileLoaded(); });
    }

    // Shows the dialog without letting Qt handle any event: its show event
    // has run, its first frame and the host file are still to come.
    void ShowOnly()
    {
        Form = std::make_unique<TForm1>(ramus::PathName(Dir.Path("ramus")));
        Form->show();
    }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // What an input method gives a box: the composed text, committed.
    void Commit(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }

    TempDir Dir;
    std::unique_ptr<TForm1> Form;
};

QWidget* Focused()
{
    return QApplication::focusWidget();
}

// Notes, at the first paint of any widget of a form, whether the form had
// read the host file by then.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(TForm1& form) : Form(form)
    {
        Form.installEventFilter(this);
        for (QWidget* w : Form.findChildren<QWidget*>()) w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            LoadedAtFirstPaint = Form.HostFileLoaded();
            EditAtFirstPaint = Form.Edit1->text();
        }
        return false;
    }
    TForm1& Form;
    bool Painted = false;
    bool LoadedAtFirstPaint = false;
    QString EditAtFirstPaint;
};

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void formLook();
    void tabOrderAndRoles();
    void tabEntersTheRadioGroupAtTheSelectedButton_data();
    void tabEntersTheRadioGroupAtTheSelectedButton();
    void arrowKeysMoveWithinTheRadioGroup();
    void messagesFitTheMessageLine();
    void failedAnswerKeepsTheDialogOpen();
    void windowBroughtOntoTheScreen_data();
    void windowBroughtOntoTheScreen();
    void firstFocusAndDefaults();
    void hostFileReadAfterTheFirstFrame();
    void rejectedInput_data();
    void rejectedInput();
    void accept_data();
    void accept();
    void closeWithoutOutput_data();
    void closeWithoutOutput();
    void rejectedThenCancelKeepsTheRejectedValues();
    void missingTempFileIsCreatedOnOk();
    void typingReplacesTheFocusedBox_data();
    void typingReplacesTheFocusedBox();
    void fullWidthInputIsAccepted();
};

// Every control of the dialog table, as the form made it.
void Form1Test::layout_data()
{
    QTest::addColumn<int>("row");  // of kControls
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        QTest::newRow(std::string(kControls[row].Name).c_str()) << static_cast<int>(row);
    }
}

void Form1Test::layout()
{
    QFETCH(int, row);
    const ControlDesign& design = kControls[static_cast<std::size_t>(row)];
    const QString name = QString::fromLatin1(design.Name.data(), static_cast<qsizetype>(design.Name.size()));
    const QString parent =
        design.Parent.empty() ? QStringLiteral("Form1")
                              : QString::fromLatin1(design.Parent.data(), static_cast<qsizetype>(design.Parent.size()));
    const QRect geometry(design.Rect.Left, design.Rect.Top, design.Rect.Width, design.Rect.Height);
    const QString text = QString::fromUtf16(design.Text.data(), static_cast<qsizetype>(design.Text.size()));

    TForm1 form(u"/nowhere/ramus");  // never shown: nothing is read or written
    auto* w = form.findChild<QWidget*>(name);
    QVERIFY2(w != nullptr, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // A widget of the control's kind.
    switch (design.Kind) {
        case ControlKind::Panel:
            QVERIFY(qobject_cast<QFrame*>(w) != nullptr && qobject_cast<QLabel*>(w) == nullptr);
            break;
        case ControlKind::Label:
            QVERIFY(qobject_cast<QLabel*>(w) != nullptr);
            break;
        case ControlKind::Edit:
            QVERIFY(qobject_cast<QLineEdit*>(w) != nullptr);
            break;
        case ControlKind::GroupBox:
            QVERIFY(qobject_cast<QGroupBox*>(w) != nullptr);
            break;
        case ControlKind::Radio:
            QVERIFY(qobject_cast<QRadioButton*>(w) != nullptr);
            break;
        case ControlKind::Button:
            QVERIFY(qobject_cast<QPushButton*>(w) != nullptr);
            break;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QCOMPARE(label->text(), text);
        // A label keeps its place and height and is at least as wide as
        // designed; it widens where the caption needs more room.
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        QVERIFY(w->width() >= geometry.width());
        QVERIFY(w->width() >= label->sizeHint().width());
        QVERIFY(w->geometry().right() < w->parentWidget()->width());
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) QCOMPARE(button->text(), text);
    if (auto* box = qobject_cast<QGroupBox*>(w)) QCOMPARE(box->title(), text);
}

void Form1Test::formLook()
{
    TForm1 form(u"/nowhere/ramus");
    QCOMPARE(form.windowTitle(), QStringLiteral("Ramus－ツリー線"));
    QCOMPARE(form.minimumSize(), QSize(281, 238));
    QCOMPARE(form.maximumSize(), QSize(281, 238));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QColor moneyGreen(192, 220, 192);
    for (QWidget* w :
         {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Panel1), static_cast<QWidget*>(form.Panel2)}) {
        QCOMPARE(w->palette().color(w->backgroundRole()), moneyGreen);
        QVERIFY(w->autoFillBackground());
    }
    for (QFrame* panel : {form.Panel1, form.Panel2}) QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(form.font().pixelSize(), 13);
    QCOMPARE(form.Edit1->font().pixelSize(), 13);
    QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form.font(), TForm1::DialogFont());  // the one the program sets for itself
    for (QWidget* w : form.findChildren<QWidget*>()) QCOMPARE(w->font().pixelSize(), 13);
    QCOMPARE(form.LabelM->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

void Form1Test::tabOrderAndRoles()
{
    TForm1 form(u"/nowhere/ramus");
    // The radio group is one Tab stop, at the selected button.
    for (QRadioButton* selected : {form.RadioButton1, form.RadioButton2}) {
        selected->setChecked(true);
        const QList<QWidget*> expected{form.Edit1, form.Edit2,   selected,    form.Edit3,
                                       form.Edit4, form.Button1, form.Button2};
        QList<QWidget*> chain;
        QWidget* w = form.Edit1;
        do {
            if (w->focusPolicy() & Qt::TabFocus) chain.append(w);
            w = w->nextInFocusChain();
        } while (w != form.Edit1 && chain.size() < 20);
        QCOMPARE(chain, expected);
    }

    QVERIFY(form.Button1->isDefault());
    QVERIFY(!form.Button2->isDefault());
    QCOMPARE(form.Button1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Y));
    QCOMPARE(form.Button2->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
}

void Form1Test::tabEntersTheRadioGroupAtTheSelectedButton_data()
{
    QTest::addColumn<QString>("rule");  // line 4 of the settings file
    QTest::addColumn<QString>("selected");
    QTest::newRow("distance rule") << "0"
                                   << "RadioButton1";
    QTest::newRow("given length") << "1"
                                  << "RadioButton2";
}

void Form1Test::tabEntersTheRadioGroupAtTheSelectedButton()
{
    QFETCH(QString, rule);
    QFETCH(QString, selected);
    Run run;
    WriteFile(run.Settings(), SettingsFile().LengthRule(rule.toStdString()).Bytes());
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    const bool given = f.RadioButton2->isChecked();
    QCOMPARE(given, selected == "RadioButton2");

    // Forward from Edit1, back from Edit4: through the selected button only.
    const QStringList forward{"Edit2", selected, "Edit3", "Edit4"};
    for (const QString& next : forward) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused()->objectName(), next);
    }
    const QStringList backward{"Edit3", selected, "Edit2"};
    for (const QString& next : backward) {
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused()->objectName(), next);
    }
    // Space on the selected button leaves the rule as it was.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused()->objectName(), selected);
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCOMPARE(f.RadioButton2->isChecked(), given);
    QCOMPARE(f.RadioButton1->isChecked(), !given);
    f.close();
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().LengthRule(rule.toStdString()).Bytes());
}

void Form1Test::arrowKeysMoveWithinTheRadioGroup()
{
    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    f.Edit2->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.RadioButton1);
    // Down selects the next button, as in native dialogs; Tab then leaves
    // the group, and Shift+Tab comes back to the new selection.
    QTest::keyClick(Focused(), Qt::Key_Down);
    QCOMPARE(Focused(), f.RadioButton2);
    QVERIFY(f.RadioButton2->isChecked());
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.Edit3);
    QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused(), f.RadioButton2);
    QTest::keyClick(Focused(), Qt::Key_Up);
    QCOMPARE(Focused(), f.RadioButton1);
    QVERIFY(f.RadioButton1->isChecked());
    f.close();
}

// Every text of the message line, in the form's own font (the installed
// Japanese UI font here), leaves a tenth of the line free: fonts of other
// systems may be a little wider, and a clipped reason tells nothing.
void Form1Test::messagesFitTheMessageLine()
{
    TForm1 form(u"/nowhere/ramus");
    const QFontMetrics metrics = form.LabelM->fontMetrics();
    const int line = form.LabelM->width();
    QCOMPARE(line, 279);
    for (std::u16string_view m : MessageLineTexts()) {
        const QString text = QString::fromUtf16(m.data(), static_cast<qsizetype>(m.size()));
        for (QChar c : text) QVERIFY2(metrics.inFont(c), qPrintable(text));  // measured in a font that has it
        const int width = metrics.horizontalAdvance(text);
        QVERIFY2(width * 10 <= line * 9,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(text).arg(width).arg(line)));
    }
}

// "JWC_TEMP.TXT" is a folder: OK says so in the message line and the dialog
// stays; Cancel then ends it with the status of an unwritten answer.
void Form1Test::failedAnswerKeepsTheDialogOpen()
{
    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    std::filesystem::remove(run.TempFile());
    std::filesystem::create_directory(run.TempFile());
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QVERIFY(f.isVisible());
    const std::u16string_view expected = AnswerNotWrittenMessage(ramus::FileWriteFailure::NotAFile);
    QCOMPARE(f.LabelM->text(), QString::fromUtf16(expected.data(), static_cast<qsizetype>(expected.size())));
    QCOMPARE(f.ExitStatus(), 1);

    // Cancel: closed, the answer never written.
    QTest::keyClick(f.Edit1, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.ExitStatus(), 1);
    QVERIFY(std::filesystem::is_directory(run.TempFile()));
}

// A position from a larger screen, or one no screen layout has (at the
// ends of the int32 range, where rectangle arithmetic would overflow): shown
// on this screen, and saved so.
void Form1Test::windowBroughtOntoTheScreen_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::newRow("larger screen") << "5000"
                                   << "-5000";
    QTest::newRow("int32 limits") << "2147483647"
                                  << "-2147483648";
    QTest::newRow("int32 limits, other corner") << "-2147483648"
                                                << "2147483647";
}

void Form1Test::windowBroughtOntoTheScreen()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    Run run;
    WriteFile(run.Settings(), SettingsFile().Left(left.toStdString()).Top(top.toStdString()).Bytes());
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    const QRect area = f.screen()->availableGeometry();
    const QRect frame = f.frameGeometry();
    // On the side the saved position lies.
    QCOMPARE(frame.left(), left.startsWith('-') ? area.left() : area.right() + 1 - frame.width());
    QCOMPARE(frame.top(), top.startsWith('-') ? area.top() : area.bottom() + 1 - frame.height());
    f.close();
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().Position(frame.left(), frame.top()).Bytes());
}

void Form1Test::firstFocusAndDefaults()
{
    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    QCOMPARE(Focused(), f.Edit1);
    QCOMPARE(f.pos(), QPoint(50, 50));
    QCOMPARE(f.Edit1->text(), QStringLiteral("4"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("45"));
    QCOMPARE(f.Edit3->text(), QStringLiteral("100"));
    QCOMPARE(f.Edit4->text(), QStringLiteral("1"));
    QVERIFY(f.RadioButton1->isChecked());
    QVERIFY(!f.RadioButton2->isChecked());
    QVERIFY(f.JG() != nullptr);
    QCOMPARE(f.JG()->IPoints[2].x, 110.0);

    // The two radio buttons form one group.
    QTest::mouseClick(f.RadioButton2, Qt::LeftButton);
    QVERIFY(f.RadioButton2->isChecked());
    QVERIFY(!f.RadioButton1->isChecked());
}

void Form1Test::hostFileReadAfterTheFirstFrame()
{
    Run run;
    run.ShowOnly();
    TForm1& f = *run.Form;
    FirstPaintWatch watch(f);
    // The show event has filled the boxes; the host file waits for the frame.
    QCOMPARE(f.Edit1->text(), QStringLiteral("4"));
    QCOMPARE(f.pos(), QPoint(50, 50));
    QVERIFY(!f.HostFileLoaded());
    QVERIFY(f.JG() == nullptr);

    // No input needed: it follows the first frame by itself.
    QVERIFY(QTest::qWaitFor([&] { return f.HostFileLoaded(); }));
    QVERIFY(watch.Painted);
    QVERIFY(!watch.LoadedAtFirstPaint);
    QCOMPARE(watch.EditAtFirstPaint, QStringLiteral("4"));  // the frame shows the filled boxes
    QVERIFY(f.JG() != nullptr);
    QCOMPARE(f.JG()->IPoints[2].x, 110.0);
    QCOMPARE(ReadFile(run.TempFile()), kHostFile);
    QVERIFY(!std::filesystem::exists(run.Settings()));
    f.close();
}

void Form1Test::rejectedInput_data()
{
    QTest::addColumn<QStringList>("inputs");  // Edit1..Edit4
    QTest::addColumn<bool>("givenLength");
    QTest::addColumn<QString>("focus");

    QTest::newRow("levels 0") << QStringList{"0", "45", "100", "1"} << false << "Edit1";
    QTest::newRow("levels 16") << QStringList{"16", "45", "100", "1"} << false << "Edit1";
    QTest::newRow("levels letters") << QStringList{"abc", "45", "100", "1"} << false << "Edit1";
    QTest::newRow("levels trailing blank") << QStringList{"4 ", "45", "100", "1"} << false << "Edit1";
    QTest::newRow("levels empty") << QStringList{"", "45", "100", "1"} << false << "Edit1";
    QTest::newRow("angle 360") << QStringList{"4", "360", "100", "1"} << false << "Edit2";
    QTest::newRow("angle 0") << QStringList{"4", "0", "100", "1"} << false << "Edit2";
    QTest::newRow("angle -10") << QStringList{"4", "-10", "100", "1"} << false << "Edit2";
    QTest::newRow("length 0, distance rule") << QStringList{"4", "45", "0", "1"} << false << "Edit3";
    QTest::newRow("ratio 0") << QStringList{"4", "45", "100", "0"} << true << "Edit4";
    QTest::newRow("all wrong") << QStringList{"0", "0", "0", "0"} << true << "Edit1";
}

void Form1Test::rejectedInput()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, givenLength);
    QFETCH(QString, focus);

    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    QLineEdit* edits[] = {f.Edit1, f.Edit2, f.Edit3, f.Edit4};
    for (int i = 0; i < 4; ++i) run.Type(edits[i], inputs[i]);
    if (givenLength) f.RadioButton2->setChecked(true);
    f.Edit4->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Return);

    QVERIFY(f.isVisible());
    QCOMPARE(Focused()->objectName(), focus);
    QCOMPARE(ReadFile(run.TempFile()), kHostFile);
    QVERIFY(!std::filesystem::exists(run.Settings()));
    // The dialog stays usable: a corrected input is then accepted.
    run.Type(f.Edit1, "2");
    run.Type(f.Edit2, "90");
    run.Type(f.Edit3, "100");
    run.Type(f.Edit4, "1");
    QTest::keyClick(Focused(), Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QVERIFY(ReadFile(run.TempFile()) != kHostFile);
}

void Form1Test::accept_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("early");  // answered before the first frame and the host file
    QTest::newRow("Enter in Edit1") << "enter" << false;
    QTest::newRow("Enter on the radio button") << "enter-radio" << false;
    QTest::newRow("Alt+Y") << "alt-y" << false;
    QTest::newRow("click on OK") << "click" << false;
    QTest::newRow("early Enter in Edit1") << "enter" << true;
    QTest::newRow("early click on OK") << "click" << true;
    QTest::newRow("early Enter, queued") << "enter-queued" << true;
}

void Form1Test::accept()
{
    QFETCH(QString, way);
    QFETCH(bool, early);
    Run run;
    if (early) {
        run.ShowOnly();
    } else {
        QVERIFY(run.Start());
    }
    TForm1& f = *run.Form;
    run.Type(f.Edit1, "2");
    run.Type(f.Edit2, "90");
    run.Type(f.Edit4, "0.5");
    f.Edit1->setFocus();
    QCOMPARE(f.HostFileLoaded(), !early);
    if (way == "enter-queued") {
        // Comes in with the first frame still to be painted: handled in turn.
        QCoreApplication::postEvent(f.Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(f.Edit1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    } else if (way == "enter") {
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    } else if (way == "enter-radio") {
        f.RadioButton1->setFocus();
        QTest::keyClick(f.RadioButton1, Qt::Key_Return);
    } else if (way == "alt-y") {
        QTest::keyClick(f.Edit1, Qt::Key_Y, Qt::AltModifier);
    } else {
        QTest::mouseClick(f.Button1, Qt::LeftButton);
    }
    QTRY_VERIFY(!f.isVisible());  // Alt+Y presses the button for a moment first
    QVERIFY(f.JG() == nullptr);

    // P1 (10, 20), P2 (110, 20), two levels, distance rule: trunk 50, branches 25.
    QCOMPARE(ReadFile(run.TempFile()), kBom +
                                           "lg0\r\nly0\r\nlc3\r\nlt1\r\n"
                                           "10 20 60 20\r\n"
                                           "60 20 60 45\r\n"
                                           "60 20 60 -5\r\n");
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().Levels("2").HalfAngle("90").Ratio("0.5").Bytes());
}

void Form1Test::closeWithoutOutput_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("early");  // before the first frame and the host file
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("Alt+N") << "alt-n" << false;
    QTest::newRow("click on Cancel") << "click" << false;
    QTest::newRow("Enter on the focused Cancel button") << "enter-cancel" << false;
    QTest::newRow("window close button") << "close-button" << false;
    QTest::newRow("early Escape") << "escape" << true;
    QTest::newRow("early click on Cancel") << "click" << true;
    QTest::newRow("early window close button") << "close-button" << true;
}

void Form1Test::closeWithoutOutput()
{
    QFETCH(QString, way);
    QFETCH(bool, early);
    Run run;
    if (early) {
        run.ShowOnly();
    } else {
        QVERIFY(run.Start());
    }
    TForm1& f = *run.Form;
    f.move(120, 80);  // the user moved the window
    QCOMPARE(f.HostFileLoaded(), !early);
    if (way == "escape") {
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
    } else if (way == "alt-n") {
        QTest::keyClick(f.Edit1, Qt::Key_N, Qt::AltModifier);
    } else if (way == "click") {
        QTest::mouseClick(f.Button2, Qt::LeftButton);
    } else if (way == "enter-cancel") {
        f.Button2->setFocus();
        QTest::keyClick(f.Button2, Qt::Key_Return);
    } else {
        f.windowHandle()->close();  // what the window manager's close does
    }
    QTRY_VERIFY(!f.isVisible());
    QVERIFY(f.HostFileLoaded());  // read at the close if not before
    QVERIFY(f.JG() == nullptr);
    QCOMPARE(ReadFile(run.TempFile()), kHostFile);
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().Position(120, 80).Bytes());
    QTest::qWait(20);  // a read still queued from a frame would come now
    QVERIFY(f.JG() == nullptr);
}

void Form1Test::rejectedThenCancelKeepsTheRejectedValues()
{
    Run run;
    QVERIFY(run.Start());
    run.Type(run.Form->Edit1, "16");
    run.Type(run.Form->Edit3, "12.5");
    run.Form->RadioButton2->setChecked(true);
    QTest::keyClick(run.Form->Edit1, Qt::Key_Return);
    QVERIFY(run.Form->isVisible());
    QTest::keyClick(run.Form->Edit1, Qt::Key_Escape);
    QVERIFY(!run.Form->isVisible());
    QCOMPARE(ReadFile(run.TempFile()), kHostFile);
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().Levels("16").LengthRule("1").FirstLength("12.5").Bytes());

    // The next start shows them.
    QVERIFY(run.Start());
    QCOMPARE(run.Form->Edit1->text(), QStringLiteral("16"));
    QCOMPARE(run.Form->Edit3->text(), QStringLiteral("12.5"));
    QVERIFY(run.Form->RadioButton2->isChecked());
    run.Form->close();
}

void Form1Test::missingTempFileIsCreatedOnOk()
{
    Run run(false);
    QVERIFY(run.Start());
    QCOMPARE(ReadFile(run.Settings()), std::nullopt);
    QTest::keyClick(run.Form->Edit1, Qt::Key_Return);
    QVERIFY(!run.Form->isVisible());
    // No points: the trunk has no length, so only the attributes are written,
    // in the ANSI code page.
    QCOMPARE(ReadFile(run.TempFile()), std::optional<std::string>("lg0\r\nly0\r\nlc1\r\nlt1\r\n"));
    QCOMPARE(ReadFile(run.Settings()), std::optional<std::string>(kDefaultSettings));
}

void Form1Test::typingReplacesTheFocusedBox_data()
{
    QTest::addColumn<QString>("how");  // how the box got the focus
    QTest::addColumn<QString>("box");
    QTest::newRow("at start") << "start"
                              << "Edit1";
    QTest::newRow("by Tab") << "tab"
                            << "Edit2";
    QTest::newRow("by Shift+Tab") << "backtab"
                                  << "Edit4";
    QTest::newRow("after a refused OK") << "refused"
                                        << "Edit2";
}

// A box that gets the focus from the keyboard or from a refused OK has its
// text selected: a digit typed then replaces it.
void Form1Test::typingReplacesTheFocusedBox()
{
    QFETCH(QString, how);
    QFETCH(QString, box);
    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    if (how == "tab") {
        QTest::keyClick(Focused(), Qt::Key_Tab);
    } else if (how == "backtab") {
        f.Button1->setFocus();
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == "refused") {
        run.Type(f.Edit2, "400");
        f.Button1->setFocus();
        QTest::keyClick(Focused(), Qt::Key_Return);
        QVERIFY(f.isVisible());
    }
    QCOMPARE(Focused()->objectName(), box);
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, "3");
    QCOMPARE(edit->text(), QStringLiteral("3"));
    f.close();
}

// Full-width digits and full stop, as an input method types them: accepted,
// and the settings file holds them in ASCII.
void Form1Test::fullWidthInputIsAccepted()
{
    Run run;
    QVERIFY(run.Start());
    TForm1& f = *run.Form;
    run.Commit(f.Edit1, QStringLiteral("２"));
    run.Commit(f.Edit2, QStringLiteral("９０"));
    run.Commit(f.Edit4, QStringLiteral("０．５"));
    QCOMPARE(f.Edit4->text(), QStringLiteral("０．５"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(ReadFile(run.TempFile()), kBom +
                                           "lg0\r\nly0\r\nlc3\r\nlt1\r\n"
                                           "10 20 60 20\r\n"
                                           "60 20 60 45\r\n"
                                           "60 20 60 -5\r\n");
    QCOMPARE(ReadFile(run.Settings()), SettingsFile().Levels("2").HalfAngle("90").Ratio("0.5").Bytes());
}

QTEST_MAIN(Form1Test)
#include "Form1_test.moc"
