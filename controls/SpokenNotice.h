#pragma once

#include <QString>

class QWidget;

// Makes a short text heard by the screen reader, whatever has the keyboard focus: the text
// is given to a notification object, a child of owner that the screen reader sees shown
// anew with each text. The owner keeps one such object, whose name is the last text.
//
// Why a notification: Qt 6.4's AT-SPI bridge sends a name or description change with a
// reference to the object where the screen reader expects the new text, and Orca drops
// such changes; it also reads them only for the object that has the keyboard focus or
// holds it, which during a prayer is a button. An object of role notification that
// becomes showing is read by Orca whatever has the focus.
void SpeakNotice(QWidget* owner, const QString& text);
// Gives the owner its notification ahead of the first text, for a screen reader that looks
// for it among the owner's children.
void InstallSpokenNotice(QWidget* owner);
