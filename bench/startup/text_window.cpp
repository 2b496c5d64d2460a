// Second baseline for the start-up measurement: a window of the dialog's
// size with the least a text dialog needs, one edit box and one Japanese
// label in the dialog's font, so that Qt's one-time font set-up (font
// configuration, fallback fonts for the Japanese script) is paid here too.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[])
{
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    QWidget window;
    window.setFixedSize(281, 238);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    window.setFont(font);
    auto* label = new QLabel(QStringLiteral("節数："), &window);
    label->setGeometry(8, 12, 38, 16);
    auto* edit = new QLineEdit(QStringLiteral("4"), &window);
    edit->setGeometry(56, 8, 57, 21);
    window.show();
    return app.exec();
}
