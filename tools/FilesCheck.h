#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/ContentSources.h"

// Reads the written Files folder back with the program's own readers (step scripts, text
// items, caption records, the colour table, the picture loader's formats) and the WAV
// reader, and compares what they give with what was meant. Any difference is an error.
namespace content {

struct Meant {
    const Sources* sources = nullptr;
    QMap<QByteArray, QByteArray> texts;  // code to text as the text step reads it
};

void CheckFilesFolder(const QString& folder, const Meant& meant, QStringList* errors);

// The length in seconds of each script when played: the sum of its sounds' lengths.
QMap<QString, double> PlayingSeconds(const QString& folder, const Sources& sources);

}  // namespace content
