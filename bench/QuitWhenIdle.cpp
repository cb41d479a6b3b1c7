// Linked into a program built for measuring only: the program quits as soon as its main
// event loop is about to wait for events with a window on screen and no modal box open,
// which is when a person would first see the window idle. Just before it quits it prints
// that moment on the monotonic clock and the window's title, "idle-at-ns <nanoseconds>
// <title>", to standard output, so that the process that started it can tell the time to
// the idle window from the time the process takes to end, and which window it was.
//
// It hooks in when the application object is made, so the program's own entry is compiled
// unchanged.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// The window on screen, when the program's own loop is about to wait: a modal box waits in
// a loop of its own.
const QWidget* WindowShownAndIdle() {
    if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget())
        return nullptr;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return window;
    return nullptr;
}

void QuitOnFirstIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        std::fprintf(stderr, "QuitWhenIdle: the main thread has no event dispatcher\n");
        return;
    }
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
        static bool quitting = false;
        const QWidget* window = quitting ? nullptr : WindowShownAndIdle();
        if (!window)
            return;
        quitting = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("idle-at-ns %lld %s\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                    qPrintable(window->windowTitle()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(QuitOnFirstIdle)
