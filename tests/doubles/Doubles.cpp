/*
 * The doubles answer from public fields the test sets beforehand and record what the code under
 * test asked of them in public lists and counters. ScriptedEvents and FakeShell also call a hook
 * of the test's, so a test can act in the middle of a step. FakeSoundDevices keeps its open
 * devices in a map keyed by id; a call on an id that is not in it fails or reads mode 0.
 */
#include "tests/doubles/Doubles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace doubles {

quint32 FakeSoundDevices::Open(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Matched by file name alone, so any folder gives the same answer, and a missing file is not
    // added to opened.
    if (missing.contains(name))
        return NoDevice;
    // Post-increment: the first id is 1, and a closed id is never handed out again.
    const quint32 id = nextId_++;
    open_[id] = {name, ModeStopped};
    opened.append(name);
    return id;
}

bool FakeSoundDevices::Play(quint32 device) {
    const auto found = open_.find(device);
    if (found == open_.end())
        return false;
    found->second.mode = ModePlaying;
    played.append(found->second.name);
    return true;
}

quint32 FakeSoundDevices::Mode(quint32 device) {
    const auto found = open_.find(device);
    return found == open_.end() ? 0 : found->second.mode;
}

bool FakeSoundDevices::Stop(quint32 device) {
    const auto found = open_.find(device);
    if (found == open_.end())
        return false;
    found->second.mode = ModeStopped;
    return true;
}

bool FakeSoundDevices::Close(quint32 device) {
    // erase returns how many it removed, so closing the same device a second time returns false.
    return open_.erase(device) == 1;
}

void FakeSoundDevices::Finish(quint32 device) {
    const auto found = open_.find(device);
    if (found != open_.end())
        found->second.mode = ModeStopped;
}

void FakeSoundDevices::Fail(quint32 device) {
    const auto found = open_.find(device);
    if (found != open_.end())
        found->second.mode = ModeFailed;
}

qint64 FixedClock::MonotonicMs() {
    // The reading given is the value before the step: starting at 0 with a step of 10, the
    // readings are 0, 10, 20.
    const qint64 reading = monotonicMs;
    monotonicMs += monotonicStepMs;
    monotonicReadings.append(reading);
    return reading;
}

bool FakeShell::Start(const QString& program, const QString& workingFolder, QString* error) {
    // Recorded before the outcome is known, so failed starts appear in started too.
    started.append(program + QStringLiteral(" in ") + workingFolder);
    if (startError.isEmpty())
        return true;
    if (error)
        *error = startError;
    return false;
}

bool FakeShell::Running() {
    ++runningChecks;
    // The hook runs before the answer, so it can set running and change what this very check
    // returns.
    if (onRunningCheck)
        onRunningCheck(runningChecks);
    return running;
}

void ScriptedEvents::Process() {
    QCoreApplication::processEvents();
    ++calls;
    // The hook gets the call count, which starts at 1, after the real events have run.
    if (hook)
        hook(calls);
}

QImage FakePictures::Load(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (missing.contains(name))
        return QImage();
    loaded.append(name);
    // A non-null picture, 2 x 2 unless sizes names the file.
    QImage picture(sizes.value(name, QSize(2, 2)), QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

void RecordingScreenSaver::HoldOff(const QString& reason) {
    held = true;
    calls.append(QStringLiteral("hold ") + reason);
}

void RecordingScreenSaver::Release() {
    held = false;
    calls.append(QStringLiteral("release"));
}

}  // namespace doubles
