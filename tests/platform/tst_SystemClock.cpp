// The real clock's monotonic readings.
#include <QThread>
#include <QtTest>

#include "platform/SystemServices.h"

class tst_SystemClock : public QObject {
    Q_OBJECT
  private slots:
    void MonotonicReadingsNeverGoBack();
    void MonotonicReadingsFollowTime();
};

void tst_SystemClock::MonotonicReadingsNeverGoBack() {
    platform::SystemClock clock;
    qint64 previous = clock.MonotonicMs();
    for (int k = 0; k < 100000; ++k) {
        const qint64 reading = clock.MonotonicMs();
        QVERIFY(reading >= previous);
        previous = reading;
    }
}

void tst_SystemClock::MonotonicReadingsFollowTime() {
    platform::SystemClock clock;
    // The timer runs around the two readings, so it can only measure more than they do.
    QElapsedTimer around;
    around.start();
    const qint64 start = clock.MonotonicMs();
    QThread::msleep(120);
    const qint64 moved = clock.MonotonicMs() - start;
    const qint64 aroundMs = around.elapsed();
    // A reading rounds down by less than a millisecond.
    QVERIFY2(moved >= 119 && moved <= aroundMs + 1,
             qPrintable(QStringLiteral("%1 ms against %2 ms").arg(moved).arg(aroundMs)));
}

QTEST_GUILESS_MAIN(tst_SystemClock)
#include "tst_SystemClock.moc"
