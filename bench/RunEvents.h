// The event loop run for a while, so that timers fire and windows paint.
#pragma once

#include <QEventLoop>
#include <QTimer>

namespace bench {

inline void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
