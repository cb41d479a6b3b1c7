/*
 * Installs Qt's built-in Spanish translation while the object lives, and warns when it cannot.
 */
#include "platform/SpanishQtTexts.h"

#include <QCoreApplication>

namespace platform {

SpanishQtTexts::SpanishQtTexts() {
    // The && short-circuits, so a file that fails to load is never installed, installed_ stays
    // false and the destructor removes nothing.
    installed_ = translator_.load(QStringLiteral(":/translations/qtbase_es.qm")) &&
                 QCoreApplication::installTranslator(&translator_);
    if (!installed_)
        qWarning("Orvalen: Qt's Spanish texts cannot be loaded; its buttons read in English");
}

SpanishQtTexts::~SpanishQtTexts() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

}  // namespace platform
