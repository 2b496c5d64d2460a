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

QFrame* MakePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);  // the money green of the form's palette
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const ControlDesign& design)
{
    auto* label = new QLabel(ToQString(design.Text), parent);
    label->setTextFormat(Qt::PlainText);
    if (design.Role == ControlRole::MessageLine) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const ControlDesign& design)
{
    auto* button = new QPushButton(ToQString(design.Text), parent);  // "&Y" in the text gives Alt+Y
    // A focused button takes Enter itself; otherwise the form passes Enter
    // to the default button (see keyPressEvent).
    button->setAutoDefault(true);
    button->setDefault(design.Role == ControlRole::DefaultButton);
    return button;
}

// One control of the dialog table, with its name, place and size.
QWidget* MakeControl(QWidget* parent, const ControlDesign& design)
{
    QWidget* w = nullptr;
    switch (design.Kind) {
        case ControlKind::Panel:
            w = MakePanel(parent);
            break;
        case ControlKind::Label:
            w = MakeLabel(parent, design);
            break;
        case ControlKind::Edit:
            w = new QLineEdit(parent);
            break;
        case ControlKind::GroupBox:
            w = new QGroupBox(ToQString(design.Text), parent);
            break;
        case ControlKind::Radio:
            w = new QRadioButton(ToQString(design.Text), parent);
            break;
        case ControlKind::Button:
            w = MakeButton(parent, design);
            break;
    }
    w->setObjectName(QString::fromLatin1(design.Name.data(), static_cast<qsizetype>(design.Name.size())));
    const LayoutRect& r = design.Rect;
    int width = r.Width;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Labels size themselves to their caption: the designed width where
        // the caption fits, wider where this platform's font needs more
        // room, so that no caption is cut off.
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()));
    }
    w->setGeometry(r.Left, r.Top, width, r.Height);
    return w;
}

void FocusAndSelect(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    // What the user types next replaces the box's text.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

}  // namespace

TForm1::TForm1(std::u16string exePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Logic(*this, std::move(exePath))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ramus－ツリー線"));
    setFixedSize(kClientWidth, kClientHeight);  // client area; a fixed single border

    QPalette pal = palette();
    pal.setColor(QPalette::Window, kMoneyGreen);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(DialogFont());  // the same as the program's, which then resolves nothing anew

    // Every control of the dialog table, in its order, which is the tab
    // order; a parent is made before what it holds.
    QWidget* previousStop = nullptr;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlDesign& design = kControls[i];
        QWidget* parent = design.Parent.empty() ? this : Controls[ControlIndex(design.Parent)];
        Controls[i] = MakeControl(parent, design);
        if (!TakesFocus(design.Kind)) continue;
        if (previousStop != nullptr) QWidget::setTabOrder(previousStop, Controls[i]);
        previousStop = Controls[i];
    }
    Panel1 = As<QFrame>(ControlRow("Panel1"));
    LabelM = As<QLabel>(ControlRow("LabelM"));
    Label1 = As<QLabel>(ControlRow("Label1"));
    Edit1 = As<QLineEdit>(ControlRow("Edit1"));
    Label4 = As<QLabel>(ControlRow("Label4"));
    Label2 = As<QLabel>(ControlRow("Label2"));
    Edit2 = As<QLineEdit>(ControlRow("Edit2"));
    Label3 = As<QLabel>(ControlRow("Label3"));
    GroupBox1 = As<QGroupBox>(ControlRow("GroupBox1"));
    RadioButton1 = As<QRadioButton>(ControlRow("RadioButton1"));
    RadioButton2 = As<QRadioButton>(ControlRow("RadioButton2"));
    Edit3 = As<QLineEdit>(ControlRow("Edit3"));
    Label6 = As<QLabel>(ControlRow("Label6"));
    Label7 = As<QLabel>(ControlRow("Label7"));
    Edit4 = As<QLineEdit>(ControlRow("Edit4"));
    Label8 = As<QLabel>(ControlRow("Label8"));
    Label5 = As<QLabel>(ControlRow("Label5"));
    Panel2 = As<QFrame>(ControlRow("Panel2"));
    Button1 = As<QPushButton>(ControlRow("Button1"));
    Button2 = As<QPushButton>(ControlRow("Button2"));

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
    // The first control in tab order.
    const auto first =
        std::find_if(kControls.begin(), kControls.end(), [](const ControlDesign& c) { return TakesFocus(c.Kind); });
    FocusAndSelect(Controls[static_cast<std::size_t>(first - kControls.begin())]);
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

QLineEdit* TForm1::Box(const TreeBox& box) const
{
    return qobject_cast<QLineEdit*>(Controls[ControlIndex(box.Control)]);
}

QRadioButton* TForm1::Radio(TreeRadio button) const
{
    return button == TreeRadio::RadioButton2 ? RadioButton2 : RadioButton1;
}

std::u16string TForm1::BoxText(const TreeBox& box) const
{
    return Box(box)->text().toStdU16String();
}

void TForm1::SetBoxText(const TreeBox& box, std::u16string_view text)
{
    Box(box)->setText(ToQString(text));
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

void TForm1::FocusBox(const TreeBox& box)
{
    FocusAndSelect(Box(box));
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
