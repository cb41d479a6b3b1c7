#include "sequence/StepScript.h"

#include <QFile>

#include "platform/RandomFile.h"

namespace {
constexpr int RecordLength = 4;
}

StepScript ParseStepScript(const QByteArray& bytes) {
    StepScript script;
    const std::optional<qint16> count = RandomFile::RecordCount(bytes.size(), RecordLength);
    if (!count) {
        script.error = QStringLiteral("too many steps");
        return script;
    }
    if (*count < 1) {
        script.error = QStringLiteral("no step");
        return script;
    }
    script.steps.reserve(*count);
    for (int k = 0; k < *count; ++k) {
        // A trailing partial record, counted when it is at least half a record long, is
        // padded with spaces: its code names no kind of step and is skipped.
        StepCode code = bytes.mid(k * RecordLength, RecordLength);
        code.append(RecordLength - code.size(), ' ');
        script.steps.append(code);
    }
    return script;
}

StepScript ReadStepScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        StepScript script;
        script.error = file.errorString();
        return script;
    }
    // A script holds fewer than 32767 records; anything much longer is not one.
    constexpr qint64 Longest = (32767LL + 1) * RecordLength;
    if (file.size() > Longest) {
        StepScript script;
        script.error = QStringLiteral("too many steps");
        return script;
    }
    return ParseStepScript(file.readAll());
}
