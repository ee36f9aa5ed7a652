// Reads a generated 200,000-QSO standard ADIF log and compares the reader's speed with a plain
// memchr line scan of the same bytes, then fills the import list from it. Prints MB/s and the
// ratio; both measured in this run, best of several rounds.
#include "core/adif/adif_reader.h"
#include "ui/adif/import_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstring>
#include <functional>

using namespace veltrano;

namespace {
QByteArray generateLog(int qsos)
{
    QByteArray out = "Generated log\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\n";
    out.reserve(qsos * 190);
    for (int i = 0; i < qsos; ++i) {
        const QByteArray call = "QQ" + QByteArray::number(i % 10) + "A" + QByteArray::number(i % 977);
        const QByteArray comment = "tnx QSO #" + QByteArray::number(i) + ", 73";
        out += "<CALL:" + QByteArray::number(call.size()) + ">" + call;
        out += " <QSO_DATE:8>2024" + QByteArray::number(10 + i % 3) + QByteArray::number(10 + i % 18);
        out += " <TIME_ON:6>1" + QByteArray::number(10000 + i % 89999).right(5);
        out += " <TIME_OFF:4>1230 <BAND:3>20M <FREQ:9>14.074000 <MODE:3>FT8";
        out += " <RST_SENT:3>-10 <RST_RCVD:3>-05 <STX:" + QByteArray::number(QByteArray::number(i).size()) + ">"
               + QByteArray::number(i);
        out += " <COMMENT:" + QByteArray::number(comment.size()) + ">" + comment + " <EOR>\n";
    }
    return out;
}

double bestSeconds(int rounds, const std::function<void()> &work)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = qMin(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray log = generateLog(200000);
    const double mb = log.size() / 1e6;

    std::size_t lines = 0;
    const double scan = bestSeconds(5, [&] {
        lines = 0;
        const char *p = log.constData(), *end = p + log.size();
        while ((p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p))))) {
            ++p;
            ++lines;
        }
    });
    AdifResult result;
    const double read = bestSeconds(3, [&] { result = readAdif(log); });

    QTreeView view;
    view.resize(640, 330);
    QsoListModel *model = nullptr;
    const double fill = bestSeconds(3, [&] {
        delete model;
        model = new QsoListModel(result.records);
        view.setModel(model);
        view.setUniformRowHeights(true);
        view.grab(); // lay out and paint the first screen
    });

    std::printf("log: %.1f MB, %zu lines, %lld QSOs read, %d skipped\n", mb, lines,
                static_cast<long long>(result.records.size()), result.skipped);
    std::printf("memchr line scan: %8.1f MB/s\n", mb / scan);
    std::printf("ADIF reader:      %8.1f MB/s  (%.1fx the line scan's time)\n", mb / read, read / scan);
    std::printf("import list fill: %8.1f ms for %lld rows\n", fill * 1e3, static_cast<long long>(model->rowCount()));
    delete model;
    return result.records.size() == 200000 ? 0 : 1;
}
