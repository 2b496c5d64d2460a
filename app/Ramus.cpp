// Ramus: the tree-line tool. The host CAD program starts it after writing its
// temp file beside the executable; the tool shows its one dialog and ends
// when the dialog closes, after which the host reads the temp file back.
#include "app/QtTreeIcon.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QByteArray>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Beyond a file-size limit a write then fails (EFBIG) and is reported
    // like a full disk, instead of the limit's signal ending the program
    // before it could say so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The dialog is laid out in pixels and does not scale with the screen's
    // resolution; Qt looks at this before it starts.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    // The tool takes no command-line arguments: Qt gets the program name only.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    // A top-level window has its own taskbar button.
    QApplication::setApplicationName(QStringLiteral("Ramus - ツリー線"));
    QApplication::setWindowIcon(TreeIcon());
    // One font for the whole program, set before any control exists: Qt
    // resolves it once instead of first resolving its own default font.
    QApplication::setFont(TForm1::DialogFont());

    TForm1 Form1;
    Form1.show();
    const int loop = app.exec();  // until the dialog has closed
    // An accepted OK whose answer never reached the host: the host must not
    // take its own request, read back, for the answer.
    if (Form1.ExitStatus() != 0) {
        std::fprintf(stderr, "%s\n", Form1.ExitNote().c_str());
        return Form1.ExitStatus();
    }
    return loop;
}
