#include "controls/RichTextBox.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent), insertion_(document()), selColor_(Qt::black) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // Read-only to the person: no caret, no typing, no paste or drop; selecting with the
    // mouse, copying and scrolling go on working. Writing from code goes through insertion_.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void RichTextBox::SetLocked(bool locked) {
    locked_ = locked;
}

void RichTextBox::SetText(const QString& text) {
    clear();
    insertion_ = QTextCursor(document());
    selAlignment_ = AlignLeft;
    Insert(text);
}

void RichTextBox::SetSelText(const QString& text) {
    Insert(text);
}

void RichTextBox::SetSelAlignment(int alignment) {
    selAlignment_ = alignment;
    QTextBlockFormat block = insertion_.blockFormat();
    block.setAlignment(alignment == AlignCenter  ? Qt::AlignHCenter
                       : alignment == AlignRight ? Qt::AlignRight
                                                 : Qt::AlignLeft);
    insertion_.setBlockFormat(block);
}

void RichTextBox::Insert(const QString& text) {
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCharFormat format;
    format.setForeground(selColor_);
    insertion_.insertText(lines, format);
    // The view follows the writing, unless the person is selecting what is written.
    if (!textCursor().hasSelection())
        setTextCursor(insertion_);
}
