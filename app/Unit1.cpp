// TForm1 on Qt Widgets: the controls, their layout and the events that drive
// the run sequence.
#include "app/Unit1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const QColor kMoneyGreen(192, 220, 192);

QString ToQString(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);  // the money green of the form's palette
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    // Labels size themselves to their caption: the designed width where the
    // caption fits, wider where this platform's font needs more room, so that
    // no caption is cut off.
    label->setGeometry(left, top, std::max(width, label->fontMetrics().horizontalAdvance(text)), height);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, height);
    return edit;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setGeometry(left, top, width, height);
    return radio;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text)
{
    auto* button = new QPushButton(text, parent);  // "&Y" in the text gives Alt+Y
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    // A focused button takes Enter itself; otherwise the form passes Enter
    // to the default button (see keyPressEvent).
    button->setAutoDefault(true);
    return button;
}

}  // namespace

TForm1::TForm1(std::u16string exePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Logic(*this, std::move(exePath))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ramus－ツリー線"));
    setFixedSize(281, 238);  // client area; a fixed single border

    QPalette pal = palette();
    pal.setColor(QPalette::Window, kMoneyGreen);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(DialogFont());  // the same as the program's, which then resolves nothing anew

    // Created in tab order, so that the focus chain follows it.
    Panel1 = MakePanel(this, "Panel1", 0, 0, 281, 197);
    LabelM = MakeLabel(Panel1, "LabelM", 1, 180, 279, 16, QString());
    LabelM->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1 = MakeLabel(Panel1, "Label1", 8, 12, 38, 16, QStringLiteral("節数："));
    Edit1 = MakeEdit(Panel1, "Edit1", 56, 8, 57, 21);
    Label4 = MakeLabel(Panel1, "Label4", 126, 10, 52, 16, QStringLiteral("（1～15）"));
    Label2 = MakeLabel(Panel1, "Label2", 8, 36, 38, 16, QStringLiteral("角度："));
    Edit2 = MakeEdit(Panel1, "Edit2", 56, 32, 57, 21);
    Label3 = MakeLabel(Panel1, "Label3", 120, 32, 130, 16, QStringLiteral("°（広がり角度の半分）"));

    GroupBox1 = new QGroupBox(QStringLiteral("第１節長さ"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 56, 257, 74);
    RadioButton1 = MakeRadio(GroupBox1, "RadioButton1", 8, 16, 201, 17, QStringLiteral("指定２点間距離の(1/節数)"));
    RadioButton2 = MakeRadio(GroupBox1, "RadioButton2", 8, 40, 97, 17, QStringLiteral("指定長さ："));
    Edit3 = MakeEdit(GroupBox1, "Edit3", 104, 40, 73, 24);
    Label6 = MakeLabel(GroupBox1, "Label6", 184, 44, 52, 16, QStringLiteral("実寸mm"));

    Label7 = MakeLabel(Panel1, "Label7", 16, 136, 140, 16, QStringLiteral("第２～節長さ：　前節の"));
    Edit4 = MakeEdit(Panel1, "Edit4", 168, 132, 81, 21);
    Label8 = MakeLabel(Panel1, "Label8", 256, 136, 15, 16, QStringLiteral("倍"));
    Label5 = MakeLabel(Panel1, "Label5", 16, 160, 220, 16, QStringLiteral("※重複線作図チェックは行われません"));

    Panel2 = MakePanel(this, "Panel2", 0, 197, 281, 41);
    Button1 = MakeButton(Panel2, "Button1", 4, 4, 85, 35, QStringLiteral("ＯＫ (&Y)"));
    Button2 = MakeButton(Panel2, "Button2", 100, 4, 130, 35, QStringLiteral("キャンセル (&N)"));
    Button1->setDefault(true);

    QWidget* const tabOrder[] = {Edit1, Edit2, RadioButton1, RadioButton2, Edit3, Edit4, Button1, Button2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The form and its two panels, which cover it: the first paint of any of
    // them is the first frame.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2)}) {
        w->installEventFilter(this);
    }

    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateRadioTabStop(); });
    }
    UpdateRadioTabStop();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TForm1::~TForm1() = default;

QFont TForm1::DialogFont()
{
    // Tahoma where it is installed; otherwise, and for the Japanese captions,
    // the platform's proportional Japanese UI font, in which every caption
    // fits its designed width. Naming it saves Qt a search through the
    // system's fallback fonts for the missing family, script by script.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(13);  // pixels, not points: no scaling with the resolution
    return font;
}

void TForm1::setVisible(bool visible)
{
    if (visible && !Shown) {
        // Before the native window exists: Qt then hands the position to the
        // window manager as the frame's top-left corner. Moved later, before
        // the frame is known, the position would go to the client area while
        // WindowPos reads the frame, and the window would creep up by its
        // title bar on every run.
        Shown = true;
        FormShow();
    }
    QWidget::setVisible(visible);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FirstFocusGiven) return;  // shown again after being minimised
    FirstFocusGiven = true;
    Edit1->setFocus(Qt::OtherFocusReason);  // first control in tab order
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (FrameKnown || !Shown || frameGeometry().size() == size()) return;
    // The window was placed with the client area's size; now that the frame
    // adds its title bar and borders, place it once more, as a whole.
    FrameKnown = true;
    Logic.KeepOnScreen();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (Shown && !Closed) {
        Closed = true;
        FormClose();
    }
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !FirstPainted) {
        FirstPainted = true;
        for (QObject* w : {static_cast<QObject*>(this), static_cast<QObject*>(Panel1), static_cast<QObject*>(Panel2)}) {
            w->removeEventFilter(this);
        }
        // Queued behind the frame now being painted: the host file is read
        // on this thread once the dialog is on the screen; input that comes
        // in meanwhile waits in the queue, and an OK or a close handled
        // before it reads the file itself (TreeDialog).
        QTimer::singleShot(0, this, [this] { LoadHostFile(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took: Enter is the default button's, Escape the
    // cancel button's.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Button1->click();
            return;
        case Qt::Key_Escape:
            Button2->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

QLineEdit* TForm1::Edit(TreeEdit box) const
{
    switch (box) {
        case TreeEdit::Edit1:
            return Edit1;
        case TreeEdit::Edit2:
            return Edit2;
        case TreeEdit::Edit3:
            return Edit3;
        case TreeEdit::Edit4:
            return Edit4;
    }
    return Edit1;
}

QRadioButton* TForm1::Radio(TreeRadio button) const
{
    return button == TreeRadio::RadioButton2 ? RadioButton2 : RadioButton1;
}

std::u16string TForm1::EditText(TreeEdit box) const
{
    return Edit(box)->text().toStdU16String();
}

void TForm1::SetEditText(TreeEdit box, std::u16string_view text)
{
    Edit(box)->setText(ToQString(text));
}

bool TForm1::RadioSelected(TreeRadio button) const
{
    return Radio(button)->isChecked();
}

void TForm1::SelectRadio(TreeRadio button)
{
    Radio(button)->setChecked(true);  // the two form one group
}

void TForm1::SetMessage(std::u16string_view text)
{
    LabelM->setText(ToQString(text));
}

void TForm1::FocusEdit(TreeEdit box)
{
    Edit(box)->setFocus(Qt::OtherFocusReason);
}

void TForm1::CloseForm()
{
    close();
}

ScreenPos TForm1::WindowPos() const
{
    return ScreenPos{x(), y()};  // of the frame, as the window manager places it
}

void TForm1::MoveWindow(ScreenPos pos)
{
    move(pos.Left, pos.Top);  // of the frame, like x() and y()
}

ScreenSize TForm1::WindowSize() const
{
    const QSize frame = frameGeometry().size();
    return ScreenSize{frame.width(), frame.height()};
}

std::vector<ScreenRect> TForm1::ScreenWorkAreas() const
{
    std::vector<ScreenRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back(ScreenRect{r.x(), r.y(), r.width(), r.height()});
    }
    return areas;
}

void TForm1::UpdateRadioTabStop()
{
    QRadioButton* stop = RadioButton2->isChecked() ? RadioButton2 : RadioButton1;
    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        // The other one is still reached by a click or by the arrow keys.
        radio->setFocusPolicy(radio == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}
