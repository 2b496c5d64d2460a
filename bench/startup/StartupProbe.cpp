// Start-up probe for the measuring builds of the dialog program and of its
// baselines: linked into a program beside its own main, it watches the first
// top-level window and acts once it has been shown (its show event handled)
// or once its first frame has been painted, so that bench/startup.sh can time
// a program up to "the window is on the screen" and the way from an accepting
// key press to its exit. The program's sources stay as they are: Qt calls the
// probe's start function from the application object's constructor.
// RAMUS_STARTUP_PROBE selects the mode (StartupProbeMode).
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifndef RAMUS_STARTUP_PROBE
#error "RAMUS_STARTUP_PROBE selects the probe's mode"
#endif

namespace {

enum class StartupProbeMode {
    ExitWhenShown,      // leaves once the first show event has been handled
    ExitWhenPainted,    // leaves once the first frame has been painted
    AcceptWhenPainted,  // then prints "MARK <monotonic ns>" and presses Enter
};

class StartupProbe : public QObject {
public:
    explicit StartupProbe(StartupProbeMode mode) : Mode(mode) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (Fired || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The show event comes to the window itself; a paint may come only to
        // its controls, which can cover the whole window.
        const bool awaited = Mode == StartupProbeMode::ExitWhenShown
                                 ? event->type() == QEvent::Show && widget->isWindow()
                                 : event->type() == QEvent::Paint;
        if (awaited) {
            Fired = true;
            QWidget* window = widget->window();
            // Queued: runs once the window's own handling (for a paint, the
            // whole frame) has finished.
            QTimer::singleShot(0, window, [this, window] { Act(window); });
        }
        return false;
    }

private:
    void Act(QWidget* window)
    {
        if (Mode != StartupProbeMode::AcceptWhenPainted) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("MARK %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    StartupProbeMode Mode;
    bool Fired = false;
};

// Runs inside the application object's constructor, before the program's
// main creates any window. The application object owns the probe.
void InstallStartupProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* probe = new StartupProbe(static_cast<StartupProbeMode>(RAMUS_STARTUP_PROBE));
    probe->setParent(app);
    app->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallStartupProbe)
