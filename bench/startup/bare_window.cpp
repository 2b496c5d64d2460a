// Baseline for the start-up measurement: an empty Qt window of the dialog's
// size, started and probed the same way as the tool.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    QWidget window;
    window.setFixedSize(281, 238);
    window.show();
    return app.exec();
}
