/*
 * Builds the control and frame button pictures from nine skin PNGs. Each skin PNG is loaded once,
 * and the pressed, lit and disabled looks are painted from the normal picture by three small image
 * filters. If any skin picture is missing, it is reported and nothing is made, so the returned map
 * is either complete or empty.
 */
#include "tools/ControlPictures.h"

#include <QDir>
#include <QPainter>

namespace art {

namespace {

// The panel's colour: the background under an opaque pressed picture, and the colour that disabled
// pictures are blended towards.
const QColor Panel(88, 124, 151);

// Draws the normal picture one pixel right and down, so its last row and column fall off and the
// first row and column show the fill: transparent for pictures with alpha, the panel colour
// otherwise.
QImage Pressed(const QImage& normal) {
    QImage pressed(normal.size(), QImage::Format_ARGB32_Premultiplied);
    pressed.fill(normal.hasAlphaChannel() ? QColor(Qt::transparent) : Panel);
    QPainter p(&pressed);
    p.drawImage(QPoint(1, 1), normal);
    // Shade only where the picture is, keeping its transparent corners.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(pressed.rect(), QColor(0, 0, 0, 60));
    return pressed;
}

// Tints with a warm yellow of alpha 70, only over pixels already there, so transparent corners
// stay clear.
QImage Lit(const QImage& normal) {
    QImage lit = normal.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&lit);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(lit.rect(), QColor(255, 214, 90, 70));
    return lit;
}

// Each pixel becomes the mean of its own grey and the panel colour, with its alpha kept; a white
// pixel, grey 255, becomes (171, 189, 203).
QImage Disabled(const QImage& normal) {
    QImage disabled = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = disabled.pixelColor(x, y);
            const int grey = qGray(c.rgb());
            disabled.setPixelColor(x, y,
                                   QColor((grey + Panel.red()) / 2, (grey + Panel.green()) / 2,
                                          (grey + Panel.blue()) / 2, c.alpha()));
        }
    }
    return disabled;
}

}  // namespace

QMap<QString, QImage> MakeControlPictures(const QString& skinFolder, QStringList* errors) {
    QMap<QString, QImage> skin;
    for (const char* name : {"help", "pause", "start", "exit", "finish", "minimise", "maximise",
                             "close", "systemmenu"}) {
        const QString path =
            QDir(skinFolder).filePath(QLatin1String(name) + QStringLiteral(".png"));
        const QImage picture(path);
        if (picture.isNull()) {
            errors->append(path + QStringLiteral(": the skin picture cannot be read"));
            continue;
        }
        skin.insert(QLatin1String(name), picture);
    }
    // An unread skin picture leaves the count below nine; its error is already recorded, so
    // nothing is made.
    QMap<QString, QImage> made;
    if (skin.size() != 9)
        return made;

    struct Button {
        char digit;
        const char* skinName;
        bool canBeDisabled;
    };
    const Button buttons[] = {{'1', "help", true},
                              {'2', "pause", true},
                              {'3', "start", true},
                              {'4', "exit", false},
                              {'5', "finish", true}};
    // For Start, digit '3' gives "9930" normal, "9931" pressed and "9932" disabled; Exit gets no
    // disabled picture. The loop also writes "9921" as the pressed Pause, and the insert after the
    // loop replaces it, so that insert must stay after the loop.
    for (const Button& button : buttons) {
        const QImage normal = skin.value(QLatin1String(button.skinName));
        const QString stem = QStringLiteral("99") + QLatin1Char(button.digit);
        made.insert(stem + QLatin1Char('0'), normal);
        made.insert(stem + QLatin1Char('1'), Pressed(normal));
        if (button.canBeDisabled)
            made.insert(stem + QLatin1Char('2'), Disabled(normal));
    }
    // Pause pressed and Continue share one picture: the arrow that carries the prayer on.
    made.insert(QStringLiteral("9921"), Lit(Pressed(skin.value(QStringLiteral("start")))));

    // The frame buttons come in pairs per skin picture: minimise, close and maximise put the
    // pressed look on the lower number, the system menu on the higher.
    made.insert(QStringLiteral("8005"), Pressed(skin.value(QStringLiteral("minimise"))));
    made.insert(QStringLiteral("8006"), skin.value(QStringLiteral("minimise")));
    made.insert(QStringLiteral("8007"), skin.value(QStringLiteral("systemmenu")));
    made.insert(QStringLiteral("8008"), Pressed(skin.value(QStringLiteral("systemmenu"))));
    made.insert(QStringLiteral("8009"), Pressed(skin.value(QStringLiteral("close"))));
    made.insert(QStringLiteral("8010"), skin.value(QStringLiteral("close")));
    made.insert(QStringLiteral("8011"), Pressed(skin.value(QStringLiteral("maximise"))));
    made.insert(QStringLiteral("8012"), skin.value(QStringLiteral("maximise")));
    return made;
}

}  // namespace art
