#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

// The help window's browser: shows a local page with its pictures and follows its local
// links. Links to the web and to mail (http, https, mailto) open in the desktop's own
// browser or mail program, never inside; links of any other kind are not followed. A page
// that is missing or cannot be read shows a not-found page of our own.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows the page at path, a local file.
    void Navigate(const QString& path);

    // The file whose page is shown; empty while the not-found page is shown.
    QString PageShown() const { return pageShown_; }
    // The file that was asked for when the not-found page is shown; empty otherwise.
    QString PageNotFound() const { return pageNotFound_; }

    static QString NotFoundPage(const QString& path);
    static bool IsExternal(const QUrl& url);

  private:
    void FollowLink(const QUrl& url);

    QString pageShown_;
    QString pageNotFound_;
};
