// Another copy of the program, as far as the single-instance guard is concerned.
// Usage: instance_copy NAME second|hold

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "InstanceCopy.h"
#include "platform/LocalSingleInstance.h"

namespace {

// Flushing after every line makes each line reach a parent that reads the pipe as soon as it is
// written, not only when the process ends.
void WriteLine(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

// Prints the refused line and exits with 1 when the claim is lost. Listen is called before the
// claimed line is printed, so a parent that sees that line can already be answered. The event loop
// then runs until the process is killed.
int HoldClaim(QCoreApplication& app, platform::LocalSingleInstance& instance) {
    if (!instance.Claim()) {
        WriteLine(instance_copy::RefusedLine);
        return 1;
    }
    instance.Listen([] { WriteLine(instance_copy::RaisedLine); });
    WriteLine(instance_copy::ClaimedLine);
    return app.exec();
}

// Asks the other copy only when the claim failed, so delivered implies not claimed. The exit code
// is claimed gives 1, delivered gives 2, neither gives 0, and 3 never occurs.
int ActAsSecondCopy(platform::LocalSingleInstance& instance) {
    const bool claimed = instance.Claim();
    const bool delivered = !claimed && instance.AskOtherCopyToRaise();
    std::printf("claimed=%d delivered=%d\n", int(claimed), int(delivered));
    return (claimed ? instance_copy::ClaimedBit : 0) |
           (delivered ? instance_copy::DeliveredBit : 0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The arguments include the program's own path, so 3 means NAME plus mode. Any other count
    // exits with UsageError, which callers read as failure because they treat any code of
    // UsageError or above that way.
    if (arguments.size() != 3) {
        std::fputs("usage: instance_copy NAME second|hold\n", stderr);
        return instance_copy::UsageError;
    }
    platform::LocalSingleInstance instance(arguments.at(1));
    const QString mode = arguments.at(2);
    if (mode == QLatin1String(instance_copy::HoldMode))
        return HoldClaim(app, instance);
    if (mode == QLatin1String(instance_copy::SecondMode))
        return ActAsSecondCopy(instance);
    std::fputs("instance_copy: unknown mode\n", stderr);
    return instance_copy::UsageError;
}
