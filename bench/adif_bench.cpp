// The program's measurements, one per process so that each has its own peak memory; scripts/bench
// runs them side by side and prints the ratios. Every mode prints "key=value" lines:
//   write N PATH utf8|cp1251 header|noheader   a generated log (bench/adif_log.h)
//   read PATH        the ADIF reader on a file, best of three
//   scan PATH        a memchr line scan of the same file's bytes (mapped), best of three
//   list PATH        the read alone, then read + import list filled and painted, best of three each
//   overlong N       lengths past the end of the file: N and 4N such fields
//   project DIR      project save and open against writing and reading the same bytes
//   capture DIR      card capture (four cards, temporary sheet written) against writing its bytes
// Peak memory: the process's peak resident size (VmHWM) at the end, and before the work began.
#include "core/adif/adif_reader.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/model/card_project.h"
#include "core/render/image_memory.h"
#include "ui/adif/import_window.h"
#include "ui/app/main_window.h"
#include "ui/common/prompts.h"
#include "ui/designer/designer_window.h"
#include "ui/output/card_output.h"
#include "adif_log.h"

#include "peak_memory.h"
#include "silent_prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace veltrano;

namespace {

double bestSeconds(int rounds, const std::function<void()> &work)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = qMin(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void out(const char *key, double v) { std::printf("%s=%.6g\n", key, v); }

int write(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    adiflog::Options o;
    o.contacts = QByteArray(argv[2]).toInt();
    o.utf8 = QByteArray(argv[4]) == "utf8";
    o.header = QByteArray(argv[5]) == "header";
    o.seed = quint32(o.contacts);
    QFile f(QString::fromLocal8Bit(argv[3]));
    if (!f.open(QIODevice::WriteOnly) || f.write(adiflog::generate(o)) < 0)
        return 1;
    out("bytes", double(f.size()));
    return 0;
}

int read(const QString &path)
{
    const long base = peakKb();
    qsizetype records = 0;
    const double s = bestSeconds(3, [&] { records = import_adi(path).records.size(); });
    out("seconds", s);
    out("records", double(records));
    out("peak_kb", double(peakKb()));
    out("base_kb", double(base));
    return records > 0 ? 0 : 1;
}

int scan(const QString &path)
{
    // The cheapest look at every byte of the file: mapped, not copied, and one memchr pass.
    const long base = peakKb();
    std::size_t lines = 0;
    const double s = bestSeconds(3, [&] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const uchar *map = f.map(0, f.size());
        if (!map)
            return;
        lines = 0;
        const char *p = reinterpret_cast<const char *>(map), *end = p + f.size();
        while ((p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p))))) {
            ++p;
            ++lines;
        }
        f.unmap(const_cast<uchar *>(map));
    });
    out("seconds", s);
    out("lines", double(lines));
    out("peak_kb", double(peakKb()));
    out("base_kb", double(base));
    return lines > 0 ? 0 : 1;
}

// The import list as the program shows it: the window filled from the file and painted once.
int list(const QString &path)
{
    const long base = peakKb();
    const double read = bestSeconds(3, [&] { import_adi(path); });
    qsizetype rows = 0;
    const double shown = bestSeconds(3, [&] {
        const AdifResult r = import_adi(path);
        QTreeView view;
        view.resize(641, 329);
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        QsoListModel model(r.records);
        view.setModel(&model);
        view.setCurrentIndex(model.index(0, 0));
        view.grab(); // lays out and paints what a user sees
        rows = model.rowCount();
    });
    out("read_seconds", read);
    out("list_seconds", shown);
    out("rows", double(rows));
    out("peak_kb", double(peakKb()));
    out("base_kb", double(base));
    return rows > 0 ? 0 : 1;
}

int overlong(int fields)
{
    const auto time = [](int n) {
        QByteArray bytes = "<CALL:4>AB1C";
        for (int i = 0; i < n; ++i)
            bytes += "<A:999999999>x";
        bytes += "<EOR>\xd0\x9f";
        return bestSeconds(3, [&] { readAdif(bytes); });
    };
    out("n_seconds", time(fields));
    out("n4_seconds", time(fields * 4));
    return 0;
}

int project(const QString &dir)
{
    CardProject p;
    fillSample(p);
    const QString path = QDir(dir).filePath(QStringLiteral("bench.qso"));
    const QString raw = QDir(dir).filePath(QStringLiteral("raw.qso"));
    const QByteArray bytes = writeProject(p);
    const int rounds = 200;
    const double save = bestSeconds(5, [&] {
        for (int i = 0; i < rounds; ++i)
            saveFileAtomically(path, writeProject(p));
    });
    const double rawWrite = bestSeconds(5, [&] {
        for (int i = 0; i < rounds; ++i) {
            QFile f(raw);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
        }
    });
    bool ok = true;
    const double open = bestSeconds(5, [&] {
        for (int i = 0; i < rounds; ++i)
            ok = ok && readProject(readFile(path)).has_value();
    });
    const double rawRead = bestSeconds(5, [&] {
        for (int i = 0; i < rounds; ++i)
            ok = ok && !readFile(raw).isEmpty();
    });
    out("save_seconds", save / rounds);
    out("raw_write_seconds", rawWrite / rounds);
    out("open_seconds", open / rounds);
    out("raw_read_seconds", rawRead / rounds);
    out("bytes", double(bytes.size()));
    return ok ? 0 : 1;
}

int capture(const QString &dir)
{
    QFile settings(QDir(dir).filePath(QStringLiteral("opt.opt")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("1\r\n") < 0)
        return 1;
    settings.close();
    SilentPrompts prompts;
    MainWindow w({dir, &prompts});
    w.startUp();
    if (auto *sample = w.findChild<QAction *>(QStringLiteral("sample")))
        sample->trigger();
    w.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    DesignerWindow *d = w.existingDesigner();
    if (!d || !QTest::qWaitFor([d] { return d->compositions() > 0; }, 5000))
        return 1;
    d->cardsPerSheet()->setCurrentText(QStringLiteral("4"));
    const int rounds = 20;
    bool ok = true;
    const double shot = bestSeconds(3, [&] {
        for (int i = 0; i < rounds; ++i)
            ok = d->output().GetShot() && ok;
    });
    const QByteArray bytes = readFile(d->output().sheetFilePath());
    const QString raw = QDir(dir).filePath(QStringLiteral("raw.bmp"));
    const double rawWrite = bestSeconds(3, [&] {
        for (int i = 0; i < rounds; ++i) {
            QFile f(raw);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
        }
    });
    out("capture_seconds", shot / rounds);
    out("raw_write_seconds", rawWrite / rounds);
    out("bytes", double(bytes.size()));
    return ok && !bytes.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    keepImageMemoryInHeap(); // as the program does at start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 3) {
        std::fprintf(stderr, "usage: adif_bench write|read|scan|list|overlong|project|capture ARG...\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    const QString arg = QString::fromLocal8Bit(argv[2]);
    if (mode == "write")
        return write(argc, argv);
    if (mode == "read")
        return read(arg);
    if (mode == "scan")
        return scan(arg);
    if (mode == "overlong")
        return overlong(arg.toInt());
    if (mode == "project")
        return project(arg);
    QApplication app(argc, argv);
    if (mode == "list")
        return list(arg);
    if (mode == "capture")
        return capture(arg);
    return 2;
}
