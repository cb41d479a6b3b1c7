#include "platform/QtShell.h"

#include <QProcess>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace platform {

QtShell::QtShell() = default;

// A program that still runs when the shell goes is ended with it; the set-up waits for it,
// so this happens only when the program ends in the middle of the set-up.
QtShell::~QtShell() {
    Stop();
}

QStringList QtShell::CommandLine(const QString& comspec, const QString& program) {
    if (comspec.isEmpty())
        return {QStringLiteral("/bin/sh"), program};
    return {comspec, QStringLiteral("/C"), program};
}

bool QtShell::Start(const QString& program, const QString& workingFolder, QString* error) {
    QStringList command = CommandLine(qEnvironmentVariable("COMSPEC"), program);
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(workingFolder);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    process_->setProgram(command.takeFirst());
    process_->setArguments(command);
#ifdef Q_OS_UNIX
    // The interpreter's own process group holds the archive's unpackers too.
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process_->start();
    if (process_->waitForStarted())
        return true;
    if (error)
        *error = QStringLiteral("No se puede ejecutar \"%1\" en \"%2\" (%3).")
                     .arg(process_->program(), workingFolder, process_->errorString());
    return false;
}

bool QtShell::Running() {
    return process_ && process_->state() != QProcess::NotRunning;
}

std::optional<int> QtShell::ExitCode() {
    if (!process_ || Running() || process_->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_->exitCode();
}

void QtShell::Stop() {
    if (!Running())
        return;
#ifdef Q_OS_UNIX
    ::kill(-pid_t(process_->processId()), SIGKILL);
#endif
    process_->kill();
    process_->waitForFinished();
}

}  // namespace platform
