// The labels window's sheet search with a long log: the time a key takes while the user types
// (the list of sheets filtered), and the preview's rebuild once typing pauses, against the same
// with a short log. Prints "key=value" lines for scripts/bench:
//   labels_bench CONTACTS
#include "adif_log.h"
#include "silent_prompts.h"

#include "ui/labels/labels_preview.h"
#include "ui/labels/labels_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace veltrano;

namespace {
void out(const char *key, double v) { std::printf("%s=%.6g\n", key, v); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Timings {
    double perKey = 0; // the median key, seconds
    double worstKey = 0;
    double pause = 0;  // the preview's rebuild once typing paused (the wait itself not counted)
};

Timings measure(int contacts)
{
    adiflog::Options o;
    o.contacts = contacts;
    const AdifResult log = readAdif(adiflog::generate(o));
    SilentPrompts prompts;
    LabelsWindow w(log, QStringLiteral("bench.adi"), QStringLiteral("QQ1BEN"), AppContext{QStringLiteral("."), &prompts});
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "the window was not shown\n");
    auto *search = w.findChild<QLineEdit *>(QStringLiteral("sheet_search"));
    Timings t;
    std::vector<double> keys;
    for (const QString &typed : {QStringLiteral("avery l7160"), QStringLiteral("avery 5160")}) {
        search->clear();
        QCoreApplication::processEvents();
        QTest::qWait(600); // what the clearing started has settled
        search->setFocus();
        for (QChar c : typed) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(search, c.toLatin1());
            QCoreApplication::processEvents();
            keys.push_back(timer.nsecsElapsed() / 1e9);
        }
        // The pause: the wait for more typing, then the preview rebuilt once.
        auto *refresh = w.findChild<QTimer *>(QStringLiteral("preview_refresh"));
        const int wait = refresh->interval();
        refresh->setInterval(0);
        QElapsedTimer timer;
        timer.start();
        refresh->start();
        while (refresh->isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        t.pause = std::max(t.pause, timer.nsecsElapsed() / 1e9);
        refresh->setInterval(wait);
    }
    t.perKey = median(keys);
    t.worstKey = *std::max_element(keys.begin(), keys.end());
    return t;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("labels")).clear();
    const int contacts = argc > 1 ? std::atoi(argv[1]) : 100000;
    const Timings big = measure(contacts);
    const Timings small = measure(100);
    out("key_seconds", big.perKey);
    out("worst_key_seconds", big.worstKey);
    out("pause_seconds", big.pause);
    out("small_key_seconds", small.perKey);
    out("small_pause_seconds", small.pause);
    return 0;
}
