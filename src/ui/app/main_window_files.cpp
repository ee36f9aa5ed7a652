// The desktop's usual file commands: a new card, saving to the card's own file, the projects
// last used, printing through the print dialog, and the end of the program.
#include "ui/app/main_window.h"

#include "core/render/page.h"
#include "ui/app/switch_box.h"
#include "ui/output/sheet_printer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>

namespace veltrano {

namespace {
constexpr const char *kRecentKey = "recent/projects";

QStringList readRecent(const QString &settingsFile)
{
    if (settingsFile.isEmpty())
        return {};
    QStringList list = QSettings(settingsFile, QSettings::IniFormat).value(QLatin1String(kRecentKey)).toStringList();
    list.removeAll(QString());
    list.removeDuplicates();
    return list.mid(0, kRecentProjects);
}
} // namespace

void MainWindow::new_data()
{
    if (!settleUnsavedCard())
        return;
    // The card as the program starts it; the OS style is the program's, not the card's.
    const QString style = m_p.winver;
    m_p = CardProject::initial();
    m_p.winver = style;
    m_p.log_on = 1;
    m_p.second_row_on = 0;
    showOpenedBackground();
    showModel();
    // The boxes show the switches; their handling runs whether or not a box changes.
    setSwitch(Switch::LogWhite, m_p.log_white);
    setSwitch(Switch::SecondRowOn, m_p.second_row_on);
    setSwitch(Switch::LogOn, m_p.log_on);
    logOnHandler();
    secondRowHandler();
    logWhiteHandler();
    m_projectPath.clear();
    setProjectCaption(tr("Новый"));
    m_history.restart();
}

void MainWindow::save_current()
{
    if (m_projectPath.isEmpty())
        save_data();
    else
        saveProjectTo(m_projectPath);
}

void MainWindow::exit_app()
{
    // The close asks about unsaved changes; "Отмена" keeps the program running.
    close();
}

void MainWindow::print_dialog()
{
    const PrintedSheet sheet{composedCard(), cardsPerSheet()};
    QPrinter printer(QPrinter::HighResolution);
    // The user's paper, not whatever the printer's driver names as its default.
    printer.setPageSize(pageSizeOf(m_ctx.paper));
    printer.setPageOrientation(QPageLayout::Landscape);
    // The print queue shows the job by the project's name.
    printer.setDocName(m_projectPath.isEmpty() ? tr("Новый") : QFileInfo(m_projectPath).completeBaseName());
    if (!m_ctx.prompts->setUpPrinter(this, printer))
        return;
    // The orientation and paper are the user's choice in the dialog.
    const QString error = printSheet(printer, sheet, PrintLayout::AsChosen, askSheetFit(this, *m_ctx.prompts));
    if (!error.isEmpty())
        m_ctx.prompts->message(this, tr("Печать"), error, MessageIcon::Warning, MessageButtons::Ok);
}

// ---- Recent projects ----------------------------------------------------------------------

void MainWindow::rememberRecent(const QString &path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // Another copy of the program may have added to the list since this one read it.
    if (!m_ctx.userSettingsFile.isEmpty())
        m_recent = readRecent(m_ctx.userSettingsFile);
    m_recent.removeAll(full);
    m_recent.prepend(full);
    m_recent = m_recent.mid(0, kRecentProjects);
    storeRecent();
}

void MainWindow::forgetRecent(const QString &path)
{
    if (!m_ctx.userSettingsFile.isEmpty())
        m_recent = readRecent(m_ctx.userSettingsFile);
    m_recent.removeAll(path);
    storeRecent();
}

void MainWindow::storeRecent()
{
    if (!m_ctx.userSettingsFile.isEmpty())
        QSettings(m_ctx.userSettingsFile, QSettings::IniFormat).setValue(QLatin1String(kRecentKey), m_recent);
    showRecentMenu();
}

void MainWindow::showRecentMenu()
{
    if (!m_recentMenu)
        return;
    if (!m_ctx.userSettingsFile.isEmpty())
        m_recent = readRecent(m_ctx.userSettingsFile);
    m_recentMenu->clear();
    if (m_recent.isEmpty()) {
        m_recentMenu->addAction(tr("Список пуст"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < int(m_recent.size()); ++i) {
        const QString path = m_recent[i];
        const QString shown = fontMetrics().elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 480);
        QAction *a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setObjectName(QStringLiteral("recent_projects(%1)").arg(i));
        a->setToolTip(QDir::toNativeSeparators(path));
        // Queued: the entry's own menu is rebuilt by what the command does.
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); }, Qt::QueuedConnection);
    }
}

void MainWindow::openRecent(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"),
                               tr("Файл проекта %1 не найден. Он убран из списка последних проектов.")
                                   .arg(QDir::toNativeSeparators(path)),
                               MessageIcon::Warning, MessageButtons::Ok);
        forgetRecent(path);
        return;
    }
    if (!settleUnsavedCard())
        return;
    openProject(path);
}

} // namespace veltrano
