#pragma once

#include <QColor>
#include <QTextEdit>

// The rich-text box in the vocabulary the program writes it with: text is inserted at the
// insertion point (SelText) in the insertion colour (SelColor), paragraphs are aligned
// (SelAlignment), and Locked keeps the person from editing while writing from code goes on
// working. Carriage return, line feed and the pair of both each make one line break.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit RichTextBox(QWidget* parent = nullptr);

    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked);

    // The whole text, one "\n" per line break.
    QString Text() const { return toPlainText(); }
    // Replaces the whole content; the insertion point goes to the end of the new text.
    void SetText(const QString& text);

    void SetSelText(const QString& text);
    QColor SelColor() const { return selColor_; }
    void SetSelColor(const QColor& color) { selColor_ = color; }
    int SelAlignment() const { return selAlignment_; }
    void SetSelAlignment(int alignment);

private:
    void Insert(const QString& text);

    QColor selColor_;
    int selAlignment_ = AlignLeft;
};
