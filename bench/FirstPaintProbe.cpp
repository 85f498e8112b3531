// A toolkit plugin loaded into a program under measurement (QT_QPA_GENERIC_PLUGINS=firstpaint,
// set only by the start-up benchmark). When a top-level window has painted its first frame it
// writes one line to standard output and ends the process at once:
//   firstpaint <CLOCK_MONOTONIC ns> <peak resident kB> <resident kB>
//              <anonymous resident kB> <file-backed resident kB> <window width> <height>
// The program itself is not changed and takes no option for it; the same plugin goes into the
// floor program, so both carry its (small) cost.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long StatusKb(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) {
            kb = std::strtol(line + n, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kb;
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!m_armed && e->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                // The children paint in the same pass and the frame is flushed after it;
                // the queued call runs once the event loop has the control back.
                m_armed = true;
                m_size = w->size();
                QMetaObject::invokeMethod(this, &Probe::Report, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        std::printf("firstpaint %lld %ld %ld %ld %ld %d %d\n", ns, StatusKb("VmHWM:"), StatusKb("VmRSS:"),
                    StatusKb("RssAnon:"), StatusKb("RssFile:"), m_size.width(), m_size.height());
        std::fflush(stdout);
        _exit(0);
    }

    bool m_armed = false;
    QSize m_size;
};

}  // namespace

class FirstPaintPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "firstpaint.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("firstpaint"), Qt::CaseInsensitive) != 0)
            return nullptr;
        auto* probe = new Probe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "FirstPaintProbe.moc"
