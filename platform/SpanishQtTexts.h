#pragma once

#include <QTranslator>

namespace platform {

// Qt's own texts in Spanish whatever the system's language, since every text of the program
// is Spanish: the message boxes' button reads "Aceptar", as the no-sound message expects.
// They are Qt's own translations (qtbase_es), built into the program, so that no system
// needs them installed.
class SpanishQtTexts {
  public:
    // Installs the translations into the application; they apply while this object lives.
    SpanishQtTexts();
    ~SpanishQtTexts();
    SpanishQtTexts(const SpanishQtTexts&) = delete;
    SpanishQtTexts& operator=(const SpanishQtTexts&) = delete;

    bool Installed() const { return installed_; }

  private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace platform
