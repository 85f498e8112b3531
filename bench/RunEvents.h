// The event loop run for a while, so that timers fire and windows paint; or until it is idle.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <malloc.h>

namespace bench {

inline void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The milliseconds `f` takes, the free memory handed back to the system first: new buffers
// are new pages.
template <class F>
double MsFromTrimmed(F&& f)
{
    malloc_trim(0);
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace bench
