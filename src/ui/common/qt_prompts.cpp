#include "ui/common/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace veltrano {

QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = parts[i + 1];
        if (pattern == u"*.*")
            pattern = QStringLiteral("*");
        pattern.replace(u';', u' ');
        if (!desc.contains(u'('))
            desc += QStringLiteral(" (") + pattern + u')';
        else if (pattern == u"*")
            desc = desc.left(desc.indexOf(u'(')).trimmed() + QStringLiteral(" (*)");
        out << desc;
    }
    return out.join(QStringLiteral(";;"));
}

namespace {
QString runFileDialog(QWidget *parent, const FileRequest &r, QFileDialog::AcceptMode mode)
{
    QFileDialog dlg(parent, r.title, r.directory, qtNameFilters(r.filter));
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QString(r.defaultSuffix).remove(QStringLiteral("*")).remove(u'.'));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}
} // namespace

QString QtPrompts::openFile(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtPrompts::folder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

QString QtPrompts::saveFile(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtPrompts::message(QWidget *parent, const QString &title, const QString &text, MessageIcon icon,
                        MessageButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (buttons == MessageButtons::OkCancel)
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    else
        box.setStandardButtons(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QFont> QtPrompts::font(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return f;
}

std::optional<QColor> QtPrompts::colour(QWidget *parent)
{
    const QColor c = QColorDialog::getColor(m_lastColour, parent);
    if (!c.isValid())
        return std::nullopt;
    m_lastColour = c;
    return c;
}

} // namespace veltrano
