// The shape of the sources: one include root, layers that point down only, windows that do not
// reach back into the main window, and no cycle between folders. Reads the include lines of
// src/, so a new include that breaks a rule fails here before it tangles the code.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {
const QString kSrc = QStringLiteral(VELTRANO_SOURCE_DIR);

struct Include {
    QString file;   // relative to src/
    QString target; // as written
};

QVector<Include> allIncludes()
{
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                       QRegularExpression::MultilineOption);
    QVector<Include> out;
    QDirIterator it(kSrc, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = re.globalMatch(text);
        while (m.hasNext())
            out.push_back({QDir(kSrc).relativeFilePath(path), m.next().captured(1)});
    }
    return out;
}

// "core/render/sheet.h" -> "core/render"; main.cpp -> "".
QString folderOf(const QString &path) { return path.section(u'/', 0, -2); }

QMap<QString, QSet<QString>> folderGraph()
{
    QMap<QString, QSet<QString>> g;
    for (const Include &i : allIncludes()) {
        const QString from = folderOf(i.file), to = folderOf(i.target);
        if (!from.isEmpty() && from != to)
            g[from].insert(to);
    }
    return g;
}

// A path of folders that comes back to its start, or empty.
QStringList findCycle(const QMap<QString, QSet<QString>> &g)
{
    QMap<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    std::function<bool(const QString &)> visit = [&](const QString &n) {
        state[n] = 1;
        path << n;
        for (const QString &next : g.value(n)) {
            if (state.value(next) == 1) {
                path << next;
                return true;
            }
            if (state.value(next) == 0 && visit(next))
                return true;
        }
        state[n] = 2;
        path.removeLast();
        return false;
    };
    for (auto it = g.begin(); it != g.end(); ++it)
        if (state.value(it.key()) == 0 && visit(it.key()))
            return path;
    return {};
}
} // namespace

class LayersTest : public QObject {
    Q_OBJECT
private slots:
    void everyIncludeNamesItsLayer();
    void forbiddenIncludes_data();
    void forbiddenIncludes();
    void noCycleBetweenFolders();
};

void LayersTest::everyIncludeNamesItsLayer()
{
    const QVector<Include> includes = allIncludes();
    QVERIFY(includes.size() > 50);
    for (const Include &i : includes) {
        if (i.target.endsWith(QStringLiteral(".moc")))
            continue;
        QVERIFY2(QFile::exists(kSrc + u'/' + i.target), qPrintable(i.file + QStringLiteral(" includes ") + i.target));
        QVERIFY2(i.target.startsWith(QStringLiteral("core/")) || i.target.startsWith(QStringLiteral("ui/")),
                 qPrintable(i.file + QStringLiteral(" includes ") + i.target));
    }
}

void LayersTest::forbiddenIncludes_data()
{
    QTest::addColumn<QString>("from"); // a folder prefix
    QTest::addColumn<QString>("to");
    QTest::newRow("core uses no windows") << "core/" << "ui/";
    QTest::newRow("model reads no files") << "core/model" << "core/files/";
    QTest::newRow("model draws nothing") << "core/model" << "core/render/";
    for (const char *folder : {"designer", "output", "help", "adif"})
        QTest::newRow(qPrintable(QStringLiteral("%1 asks the main window by signals").arg(QLatin1String(folder))))
            << QStringLiteral("ui/%1").arg(QLatin1String(folder)) << "ui/app/";
    QTest::newRow("output knows no designer") << "ui/output" << "ui/designer/";
    QTest::newRow("common helpers stand alone") << "ui/common/" << "ui/";
}

void LayersTest::forbiddenIncludes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    for (const Include &i : allIncludes())
        if (i.file.startsWith(from) && i.target.startsWith(to) && !i.target.startsWith(from))
            QFAIL(qPrintable(i.file + QStringLiteral(" includes ") + i.target));
}

void LayersTest::noCycleBetweenFolders()
{
    const auto graph = folderGraph();
    QVERIFY(graph.contains(QStringLiteral("ui/app")));
    const QStringList cycle = findCycle(graph);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join(QStringLiteral(" -> "))));
}

QTEST_GUILESS_MAIN(LayersTest)
#include "test_layers.moc"
