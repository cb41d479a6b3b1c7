#pragma once

#include <QColor>
#include <QTextCursor>
#include <QTextEdit>

// The rich-text box in the vocabulary the program writes it with: text is inserted at the
// insertion point (SelText) in the insertion colour (SelColor) and paragraphs are aligned
// (SelAlignment). Carriage return, line feed and the pair of both each make one line break.
// The text belongs to the program: the person may select and copy it, never type, delete,
// paste or drop into it, locked or not, and the insertion point is the program's own, so a
// click in the box while a text is written does not move where the next text goes. Locked
// is kept as the program sets it.
class RichTextBox : public QTextEdit {
    Q_OBJECT
  public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit RichTextBox(QWidget* parent = nullptr);

    bool Locked() const { return locked_; }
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

    QTextCursor insertion_;
    QColor selColor_;
    int selAlignment_ = AlignLeft;
    bool locked_ = false;
};
