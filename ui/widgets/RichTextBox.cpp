/*
 * Implements the box's writing calls on QTextEdit: SetText clears the box and resets the
 * alignment, then it and SetSelText both go through Insert, which turns line breaks into "\n" and
 * writes at the cursor in the current insertion colour.
 */
#include "ui/widgets/RichTextBox.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent), selColor_(Qt::black) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
}

void RichTextBox::SetLocked(bool locked) {
    setReadOnly(locked);
    // A locked box still shows no caret and takes no typing, but can be scrolled.
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse : Qt::TextEditorInteraction);
}

void RichTextBox::SetText(const QString& text) {
    clear();
    selAlignment_ = AlignLeft;
    Insert(text);
}

void RichTextBox::SetSelText(const QString& text) { Insert(text); }

void RichTextBox::SetSelAlignment(int alignment) {
    selAlignment_ = alignment;
    QTextCursor cursor = textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment == AlignCenter  ? Qt::AlignHCenter
                       : alignment == AlignRight ? Qt::AlignRight
                                                 : Qt::AlignLeft);
    cursor.setBlockFormat(block);
    setTextCursor(cursor);
}

void RichTextBox::Insert(const QString& text) {
    if (text.isEmpty()) return;
    QString lines = text;
    // Pairs go first so that "\r\n" makes one break, not two: "a\r\nb" becomes "a\nb", then lone
    // "\r" become "\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCharFormat format;
    // Each insertion carries selColor_, so changing the colour affects only text written
    // afterwards.
    format.setForeground(selColor_);
    QTextCursor cursor = textCursor();
    cursor.insertText(lines, format);
    setTextCursor(cursor);
}
