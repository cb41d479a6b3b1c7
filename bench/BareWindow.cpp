// The baseline of the whole-process benchmarks: a bare window of the main window's size
// with Qt Multimedia initialised as the program initialises it (the outputs listed, a
// player with an audio output made). Built twice: as it is, for the idle processor time,
// and with QuitWhenIdle.cpp, for the time to the idle window and the peak memory.
#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QMediaDevices::audioOutputs().isEmpty()) {
        std::fprintf(stderr, "bench_BareWindow: no sound output\n");
        return 1;
    }
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    QWidget window;
    window.resize(800, 571);
    window.show();
    return QApplication::exec();
}
