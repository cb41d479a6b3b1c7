#pragma once

#include <QList>
#include <QString>

#include "sequence/StepCode.h"

// A step script: records of four bytes, one step code each, no header, no separators.
struct StepScript {
    QList<StepCode> steps;
    QString error;  // empty when the script was read
    bool Ok() const { return error.isEmpty(); }
};

StepScript ReadStepScript(const QString& path);
StepScript ParseStepScript(const QByteArray& bytes);
