/*
 * Shows the set-up's failure message and ends the process with exit code 1.
 */
#include "app/SetUpFailure.h"

#include "platform/Services.h"

QString SetUpFailureMessage(const QString& error) {
    // The "\r" puts the caller's error on a line of its own after the fixed text.
    return QStringLiteral("No se ha podido completar la preparación de la aplicación.\r") + error;
}

bool FailSetUp(platform::Services& services, const QString& error) {
    services.messages.Show(SetUpFailureMessage(error));
    services.process.EndProcess(1);
    return false;
}
