// The shape of the sources: one include root, layers that point down only, windows that do not
// reach back into the main window, no widget in the core or the command line, and no cycle
// between folders. Reads the include lines of src/, so a new include that breaks a rule fails
// here before it tangles the code.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {
// Checks the include lines under the source root against the program's layering rules. allIncludes
// reads every .h and .cpp file with a regex and is called again by each test, so every check sees
// the tree as it is now. Quoted includes must name an existing file under one of the four layer
// folders. Data-driven rows forbid one folder prefix from including another. Angled includes in
// core and cli must not be widget headers, and the graph of which folder includes which must have
// no cycle. Both paths come from build-time macros.
const QString kSrc = QStringLiteral(VELTRANO_SOURCE_DIR);
// The folders of the QtWidgets and QtPrintSupport headers, '|'-separated.
const QString kWidgetHeaderDirs = QStringLiteral(VELTRANO_WIDGET_HEADER_DIRS);

// One matched include line, kept together with the file it was found in, so a failure can name
// both.
struct Include {
    QString file;   // relative to src/
    QString target; // as written
};

// "..." includes (the program's own headers), or <...> includes (the system's and Qt's).
QVector<Include> allIncludes(bool angled = false)
{
    // MultilineOption lets ^ match at each line start, and only whitespace may come before '#', so
    // an include commented out with // does not match.
    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression system(QStringLiteral("^\\s*#\\s*include\\s+<([^>]+)>"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpression &re = angled ? system : quoted;
    QVector<Include> out;
    // Only .h and .cpp files in src/ and its subfolders are read; files with any other extension
    // are never checked.
    QDirIterator it(kSrc, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // An unreadable file is skipped without failing, so its includes are simply not seen.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = re.globalMatch(text);
        while (m.hasNext())
            out.push_back({QDir(kSrc).relativeFilePath(path), m.next().captured(1)});
    }
    return out;
}

// <QWidget>, <QtWidgets/QLabel>, <QtPrintSupport>, <QPrinter>: a header of a widget module.
bool isWidgetHeader(const QString &target)
{
    // The first path part of the target: "QtWidgets/QLabel" gives "QtWidgets", while a bare
    // "QWidget" gives "QWidget" itself and is decided by the folder check below.
    const QString module = target.section(u'/', 0, 0);
    if (module == u"QtWidgets" || module == u"QtPrintSupport")
        return true;
    // A bare class header counts as a widget header when a file of that name lies in one of the
    // listed folders. SkipEmptyParts means an empty list gives no folders, and then only names
    // prefixed with a module count.
    for (const QString &dir : kWidgetHeaderDirs.split(u'|', Qt::SkipEmptyParts))
        if (QFileInfo::exists(dir + u'/' + target))
            return true;
    return false;
}

// "core/render/sheet.h" -> "core/render"; main.cpp -> "".
QString folderOf(const QString &path) { return path.section(u'/', 0, -2); }

// Edges go from the folder of the including file to the folder of the target as written. Files at
// the src/ root have an empty folder and add no edges, and includes within one folder are dropped.
// A target with no slash, such as a .moc file, adds an edge to "", which is never a key and so
// cannot close a cycle.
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
    // A missing key reads as 0, meaning not yet visited.
    QMap<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    // Held in a std::function so that the lambda can call itself recursively.
    std::function<bool(const QString &)> visit = [&](const QString &n) {
        state[n] = 1;
        path << n;
        for (const QString &next : g.value(n)) {
            // Reaching a folder that is still on the path closes a loop. The returned list starts
            // at the search root, so folders leading into the loop come first: for a->b, b->c,
            // c->b it is a, b, c, b.
            if (state.value(next) == 1) {
                path << next;
                return true;
            }
            // Folders in state 2 are skipped because they have already been shown to reach no
            // loop.
            if (state.value(next) == 0 && visit(next))
                return true;
        }
        // Marks the folder done and drops it from the path before backtracking, so the path always
        // holds only the current chain.
        state[n] = 2;
        path.removeLast();
        return false;
    };
    // Starts a search from each folder that has outgoing edges, in map key order, and stops at the
    // first loop found.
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
    void noWidgetsBelowTheWindows_data();
    void noWidgetsBelowTheWindows();
    void noCycleBetweenFolders();
};

void LayersTest::everyIncludeNamesItsLayer()
{
    const QVector<Include> includes = allIncludes();
    // Needs more than 50 includes, so that a wrong source path, which would give an empty list,
    // cannot pass without checking anything.
    QVERIFY(includes.size() > 50);
    for (const Include &i : includes) {
        // Includes of .moc files are skipped because those files are not under src/ and cannot
        // pass the existence check.
        if (i.target.endsWith(QStringLiteral(".moc")))
            continue;
        QVERIFY2(QFile::exists(kSrc + u'/' + i.target), qPrintable(i.file + QStringLiteral(" includes ") + i.target));
        // The target must be rooted at a layer folder: "core/render/sheet.h" passes, while
        // "sheet.h" fails even when the compiler could resolve it.
        QVERIFY2(i.target.startsWith(QStringLiteral("core/")) || i.target.startsWith(QStringLiteral("cli/"))
                     || i.target.startsWith(QStringLiteral("ui/")) || i.target.startsWith(QStringLiteral("app/")),
                 qPrintable(i.file + QStringLiteral(" includes ") + i.target));
    }
}

void LayersTest::forbiddenIncludes_data()
{
    // The match is a plain string prefix on paths relative to src/, so a row without a trailing
    // slash also covers any path that merely begins with the same letters.
    QTest::addColumn<QString>("from"); // a folder prefix
    QTest::addColumn<QString>("to");
    QTest::newRow("core uses no windows") << "core/" << "ui/";
    QTest::newRow("core runs no command line") << "core/" << "cli/";
    QTest::newRow("command line uses no windows") << "cli/" << "ui/";
    QTest::newRow("windows run no command line") << "ui/" << "cli/";
    // Adds one row for each of the three layers, forbidding it to include anything in app/.
    for (const char *layer : {"core/", "cli/", "ui/"})
        QTest::newRow(qPrintable(QStringLiteral("%1 stands below the start").arg(QLatin1String(layer))))
            << QString::fromLatin1(layer) << "app/";
    QTest::newRow("model reads no files") << "core/model" << "core/files/";
    QTest::newRow("model draws nothing") << "core/model" << "core/render/";
    // Each of these six window folders gets two rows: one forbidding ui/app/ and one forbidding
    // cli/.
    for (const char *folder : {"designer", "output", "help", "adif", "batch", "labels"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 asks the main window by signals").arg(QLatin1String(folder))))
            << QStringLiteral("ui/%1").arg(QLatin1String(folder)) << "ui/app/";
        QTest::newRow(qPrintable(QStringLiteral("%1 runs no command").arg(QLatin1String(folder))))
            << QStringLiteral("ui/%1").arg(QLatin1String(folder)) << "cli/";
    }
    QTest::newRow("batch knows no designer") << "ui/batch" << "ui/designer/";
    QTest::newRow("output knows no designer") << "ui/output" << "ui/designer/";
    // Together with the self-exemption in forbiddenIncludes, this lets ui/common/ include only its
    // own headers from ui/.
    QTest::newRow("common helpers stand alone") << "ui/common/" << "ui/";
}

void LayersTest::forbiddenIncludes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // A target that itself starts with the row's "from" prefix is exempt, which is what allows
    // ui/common/ to include ui/common/. The test fails at the first offending include.
    for (const Include &i : allIncludes())
        if (i.file.startsWith(from) && i.target.startsWith(to) && !i.target.startsWith(from))
            QFAIL(qPrintable(i.file + QStringLiteral(" includes ") + i.target));
}

void LayersTest::noWidgetsBelowTheWindows_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("core") << "core/";
    QTest::newRow("command line") << "cli/";
}

void LayersTest::noWidgetsBelowTheWindows()
{
    QFETCH(QString, folder);
    // Without any widget header folders, bare names such as QWidget would go undetected.
    QVERIFY(!kWidgetHeaderDirs.isEmpty());
    // A self-check of isWidgetHeader: two widget-module classes must be found, and QImage and
    // QPdfWriter must not be, so the folder list cannot be drawing in the GUI module.
    QVERIFY(isWidgetHeader(QStringLiteral("QWidget")) && isWidgetHeader(QStringLiteral("QPrinter")));
    QVERIFY(!isWidgetHeader(QStringLiteral("QImage")) && !isWidgetHeader(QStringLiteral("QPdfWriter")));
    // seen requires the folder to contain at least one angled include, so a mistyped prefix cannot
    // pass with nothing checked.
    bool seen = false;
    for (const Include &i : allIncludes(true)) {
        if (!i.file.startsWith(folder))
            continue;
        seen = true;
        QVERIFY2(!isWidgetHeader(i.target), qPrintable(i.file + QStringLiteral(" includes <") + i.target + u'>'));
    }
    QVERIFY(seen);
}

void LayersTest::noCycleBetweenFolders()
{
    const auto graph = folderGraph();
    // These folders must appear as graph nodes; otherwise a tree that was read wrongly would
    // report no cycle.
    QVERIFY(graph.contains(QStringLiteral("ui/app")) && graph.contains(QStringLiteral("ui/batch"))
            && graph.contains(QStringLiteral("cli")));
    const QStringList cycle = findCycle(graph);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join(QStringLiteral(" -> "))));
}

QTEST_GUILESS_MAIN(LayersTest)
#include "test_layers.moc"
