#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// Today's date and the time of day, injectable so that every weekday can be tested.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime Now() = 0;
    // Milliseconds from an arbitrary origin on a clock that only moves forward: a wait
    // measured on it keeps its length across midnight and changes of the time of day.
    virtual qint64 MonotonicMs() = 0;

    QDate Today() { return Now().date(); }
    // Weekday counted from Sunday = 1 to Saturday = 7.
    int Weekday() { return Today().dayOfWeek() % 7 + 1; }
    // The date in the system locale's long format, e.g. "jueves, 10 de diciembre de 2026".
    static QString LongDate(const QDate& date);
};

}  // namespace platform
