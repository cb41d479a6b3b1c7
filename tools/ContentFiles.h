#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/ContentSources.h"

// The files of the Files folder in their exact formats, by file name: step scripts of
// 4-byte records, ".t" text items, "TexImage.dat" of 64-byte captions, "coltex.txt" of
// 6-byte colours, ".i" pictures and the codec file. The sounds are made apart (see
// SpeechSynthesis), being slow to make.
namespace content {

using Folder = QMap<QString, QByteArray>;

void AddScripts(const Sources& sources, Folder* files);
void AddTexts(const QMap<QByteArray, QByteArray>& texts, Folder* files);
void AddCaptions(const Sources& sources, Folder* files);
void AddColours(const Sources& sources, Folder* files);
// The step and opening pictures, the rosary and stations pictures with their markers, and
// the button and frame pictures made from the skin in skinFolder.
void AddPictures(const Sources& sources, const QString& skinFolder, Folder* files,
                 QStringList* errors);
// "nsnmm.snc": the first run copies it as the MPEG Layer-3 codec's file.
void AddCodecFile(Folder* files);

// Writes the files into the folder, emptied first of anything else.
bool WriteFolder(const QString& folder, const Folder& files, QStringList* errors);

}  // namespace content
