/*
 * Answers the program's modal questions with Qt's own dialogs. The file dialogs share
 * runFileDialog, which turns the program's pipe-separated filter into Qt's name filters and maps
 * the user's choice back to an index. The font dialog is given a preset whose style name the font
 * database lists, and an OK on that same face hands back the caller's font unchanged. The message
 * boxes map Qt's button results onto bool or Answer, with Cancel for every other way out.
 */
#include "ui/common/prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace veltrano {

// Example: "Cards (*.qsl)|*.qsl|All|*.*" gives "Cards (*.qsl);;All (*)". The first description
// already holds '(' and keeps its text, while "*.*" becomes "*" and "All" gains " (*)".
QString qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts go in description-pattern pairs; an odd trailing part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = parts[i + 1];
        if (pattern == u"*.*")
            pattern = QStringLiteral("*");
        // Several patterns joined by ';', as in "*.jpg;*.jpeg", become Qt's space-separated "*.jpg
        // *.jpeg".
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
// "*.pdf" and ".pdf" both give "pdf".
QString suffixOf(const QString &pattern) { return QString(pattern).remove(QStringLiteral("*")).remove(u'.'); }

SavedFile runFileDialog(QWidget *parent, const FileRequest &r, QFileDialog::AcceptMode mode,
                        bool suffixFollowsFilter = false)
{
    const QString filters = qtNameFilters(r.filter);
    // The i-th Qt name pairs with parts[2*i+1], its pattern; both follow the same order from
    // qtNameFilters.
    const QStringList names = filters.split(QStringLiteral(";;"));
    const QStringList parts = r.filter.split(u'|');
    QFileDialog dlg(parent, r.title, r.directory, filters);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setDefaultSuffix(suffixOf(r.defaultSuffix));
    // An out-of-range index leaves the dialog's own initial filter.
    if (r.selectedFilter >= 0 && r.selectedFilter < names.size())
        dlg.selectNameFilter(names[r.selectedFilter]);
    if (suffixFollowsFilter) {
        // A name typed without a suffix gets the selected filter's, not the first filter's.
        const auto follow = [&](const QString &name) {
            const qsizetype i = names.indexOf(name);
            if (i >= 0 && 2 * i + 1 < parts.size())
                dlg.setDefaultSuffix(suffixOf(parts[2 * i + 1]));
        };
        follow(dlg.selectedNameFilter());
        // The lambda captures by reference; it is safe because the connection ends with `dlg`,
        // which outlives exec.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, follow);
    }
    // A cancelled dialog gives an empty path with filter 0.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    // The chosen filter's index, or 0 when its name is not among the list.
    return {dlg.selectedFiles().first(), int(qMax<qsizetype>(0, names.indexOf(dlg.selectedNameFilter())))};
}
} // namespace

QString QtPrompts::openFile(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen).path;
}

QString QtPrompts::folder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

QString QtPrompts::saveFile(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave).path;
}

SavedFile QtPrompts::saveFileAs(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave, true);
}

std::optional<QString> QtPrompts::chooseItem(QWidget *parent, const QString &title, const QString &label,
                                             const QStringList &items, int current)
{
    bool ok = false;
    // Not editable, so only one of `items` can come back.
    const QString item = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
    if (!ok)
        return std::nullopt;
    return item;
}

std::optional<QString> QtPrompts::enterText(QWidget *parent, const QString &title, const QString &label,
                                            const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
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
    // Escape or closing the box never yields Ok, so both count as a refusal.
    return box.exec() == QMessageBox::Ok;
}

Answer QtPrompts::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    // The program's language, even where Qt's own translation of its buttons is missing.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("QtPrompts", "Да"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("QtPrompts", "Нет"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("QtPrompts", "Отмена"));
    // Return answers Yes and Escape answers Cancel.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, closing the window included, is Cancel.
    default: return Answer::Cancel;
    }
}

namespace {
// The dialog selects its preset's style by name among the styles the font database lists for
// the family, and names a font that has no style name in words Qt translates ("Полужирный
// Курсив" in a Russian program): missing the list, it opens on the list's first style, and OK
// then changes the style. The preset names its style as the database lists it: the style the
// font draws with where the list has it, else the listed style of the same bold, italic and
// nearest weight.
QFont presetForDialog(const QFont &initial)
{
    const QString family = initial.families().value(0, initial.family());
    const QStringList styles = QFontDatabase::styles(family);
    // A style name the database already lists is used as it is.
    if (styles.contains(initial.styleName()))
        return initial;
    const QString drawn = QFontInfo(initial).styleName();
    QString pick;
    int pickDistance = 0;
    for (const QString &style : styles) {
        // The size serves only to fetch the listed style's bold, italic and weight.
        const QFont listed = QFontDatabase::font(family, style, 12);
        if (listed.bold() != initial.bold() || listed.italic() != initial.italic())
            continue;
        // The drawn style scores -1 and so beats any weight distance, which is never below 0.
        // Otherwise a bold 700 font prefers a bold style at 700 (0) over one at 900 (200).
        const int distance = style == drawn ? -1 : qAbs(listed.weight() - initial.weight());
        if (pick.isEmpty() || distance < pickDistance) {
            pick = style;
            pickDistance = distance;
        }
    }
    QFont preset = initial;
    // With no style matching bold and italic, the preset keeps the initial style name.
    if (!pick.isEmpty())
        preset.setStyleName(pick);
    return preset;
}

// Compares family, style name, bold and italic only.
bool sameFace(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.styleName() == b.styleName() && a.bold() == b.bold()
           && a.italic() == b.italic();
}
} // namespace

std::optional<QFont> QtPrompts::font(QWidget *parent, const QFont &initial, const QString &title)
{
    const QFont preset = presetForDialog(initial);
    QFontDialog dlg(preset, parent);
    if (!title.isEmpty()) {
        dlg.setWindowTitle(title);
        // Wide enough for the title to show whole: it names the face that draws the element.
        const int wide = dlg.fontMetrics().horizontalAdvance(title) + 160;
        dlg.resize(qMax(dlg.sizeHint().width(), wide), dlg.sizeHint().height());
    }
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // OK on the face as it opened is no change, whatever names the dialog gave the face.
    const QFont chosen = dlg.selectedFont();
    // The preset's face is fetched from the database at the chosen size. When family, style name,
    // bold and italic all match it, `initial` comes back exactly as passed in.
    if (sameFace(chosen, QFontDatabase::font(preset.family(), preset.styleName(), chosen.pointSize())))
        return initial;
    return chosen;
}

std::optional<QColor> QtPrompts::colour(QWidget *parent, const QColor &initial)
{
    // An invalid colour opens the dialog on black; a cancelled dialog returns an invalid colour,
    // which becomes "none".
    const QColor c = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::black), parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPrompts::setUpPrinter(QWidget *parent, QPrinter &printer, const PrintRequest &request)
{
    QPrintDialog dlg(&printer, parent);
    if (!request.title.isEmpty())
        dlg.setWindowTitle(request.title);
    if (request.sheets > 0) {
        // The range runs from 1 to the sheet count, and the page range option is offered only when
        // there are at least two sheets; with 0 the dialog keeps its defaults.
        dlg.setMinMax(1, request.sheets);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, request.sheets > 1);
    }
    return dlg.exec() == QDialog::Accepted;
}

} // namespace veltrano
