/*
 * Shows local help pages and decides where each clicked link goes. The constructor turns off
 * QTextBrowser's own link handling, so every anchorClicked reaches FollowLink. FollowLink sends
 * web and mail links to QDesktopServices, only scrolls for links into the page already shown, and
 * passes other local files to Navigate. Navigate shows a readable file or NotFoundPage's HTML,
 * setting one of pageShown_ and pageNotFound_ and clearing the other.
 */
#include "controls/HelpBrowser.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace {

bool IsReadableFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    // Opening the file, not only checking that it exists, also turns away a file that exists but
    // cannot be read; the QFile closes when it goes out of scope.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Every link goes through FollowLink, which decides where it opens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Room around the text, so that it does not touch the window's border.
    document()->setDocumentMargin(14);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
}

bool HelpBrowser::IsExternal(const QUrl& url) {
    // Lower-cased, so "HTTP:" or "Mailto:" links count as external too.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

void HelpBrowser::Navigate(const QString& path) {
    if (!IsReadableFile(path)) {
        pageShown_.clear();
        pageNotFound_ = path;
        setHtml(NotFoundPage(path));
        return;
    }
    // Stored absolute, so that FollowLink can compare it with a link's absolute path to spot links
    // into the page already shown.
    pageShown_ = QFileInfo(path).absoluteFilePath();
    pageNotFound_.clear();
    setSource(QUrl::fromLocalFile(pageShown_));
}

void HelpBrowser::FollowLink(const QUrl& url) {
    if (IsExternal(url)) {
        QDesktopServices::openUrl(url);
        return;
    }
    // The link arrives resolved against the page; a link inside the page itself only
    // scrolls to its anchor.
    if (!url.isLocalFile())
        return;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (path == pageShown_) {
        if (url.hasFragment())
            scrollToAnchor(url.fragment());
        return;
    }
    Navigate(path);
    // After a failed Navigate, pageShown_ is empty, so no fragment is looked for on the not-found
    // page.
    if (!pageShown_.isEmpty() && url.hasFragment())
        scrollToAnchor(url.fragment());
}

QString HelpBrowser::NotFoundPage(const QString& path) {
    // The path is HTML-escaped before substitution, so a file name with < or & shows as text
    // rather than as markup.
    return QStringLiteral(
               "<html><body style=\"font-family: 'Liberation Sans', Arial, sans-serif;"
               " background-color: #fbf6e9; color: #1e3450;\">"
               "<p style=\"font-size: 22pt; font-weight: bold; margin-top: 30px;\">No se "
               "encuentra la página de ayuda</p>"
               "<p style=\"font-size: 16pt;\">La página que debía aparecer aquí no está en "
               "su sitio o no se puede abrir.</p>"
               "<p style=\"font-size: 16pt;\">El programa sigue funcionando con normalidad. "
               "Para volver a la oración, cierre esta ventana con el botón de la cruz, arriba "
               "a la derecha.</p>"
               "<p style=\"font-size: 12pt; color: #4a5f78;\">Página buscada: %1</p>"
               "</body></html>")
        .arg(path.toHtmlEscaped());
}
