// The editor's commands: clear and sample, project file, formatting, background, import, help.
#include "ui/app/main_window.h"

#include "ui/adif/import_window.h"
#include "ui/batch/batch_window.h"
#include "ui/labels/labels_window.h"
#include "core/files/picture_file.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/render/contact_card.h"
#include "ui/common/history_keys.h"
#include "ui/common/write_errors.h"
#include "core/model/number_text.h"
#include "core/render/face_resolver.h"
#include "ui/help/help_window.h"
#include "ui/output/printer_calibration.h"
#include "ui/app/switch_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veltrano {

namespace {
constexpr const char *kProjectTitle = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Проект карточки");
constexpr const char *kProjectFilter = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Проект карточки (*.qso)|*.qso");
constexpr const char *kBadProject = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Старый формат файла или ошибка файла.");
constexpr const char *kNoColourTarget = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Щелкните мышкой в необходимое окно для изменения цвета");
// Every picture first, then each kind on its own, the reader's PNG among them.
constexpr const char *kBackgroundFilter = QT_TRANSLATE_NOOP("veltrano::MainWindow",
    "Все рисунки (*.jpg *.jpeg *.bmp *.gif *.png)|*.jpg;*.jpeg;*.bmp;*.gif;*.png|JPG-рисунок (*.jpg)|*.jpg|"
    "Точечный рисунок (*.bmp)|*.bmp|GIF-рисунок (*.gif)|*.gif|PNG-рисунок (*.png)|*.png|Все файлы|*.*");

QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

// Each command is one step of the card's history; the boxes show its texts as it is made.
void MainWindow::clearCardCommand() { m_history.change(tr("очистка карточки"), clearCard); }

void MainWindow::clearLogCommand() { m_history.change(tr("очистка LOG"), clearLog); }

void MainWindow::sampleCommand() { m_history.change(tr("пример заполнения"), fillSample); }

// ---- Project file -------------------------------------------------------------------------

void MainWindow::save_data()
{
    const QString path = m_ctx.prompts->saveFile(
        this, {tr(kProjectTitle), tr(kProjectFilter), QStringLiteral(".qso"), m_ctx.programDir, 0, FileKind::Projects});
    if (!path.isEmpty())
        saveProjectTo(path);
}

bool MainWindow::saveProjectTo(const QString &path)
{
    const QStringList lossy = fieldsNotIn1251(m_p);
    if (!lossy.isEmpty()) {
        const QString text = tr("Эти поля содержат символы, которые нельзя сохранить в файле проекта; "
                                "они будут записаны как \"?\":\n")
                             + lossy.join(QStringLiteral(", ")) + tr("\n\nСохранить проект?");
        if (!m_ctx.prompts->message(this, QStringLiteral("Veltrano"), text, MessageIcon::Warning,
                                    MessageButtons::OkCancel))
            return false;
    }
    const QString error = writeFailureReason(writeFileAtomically(path, writeProject(m_p)));
    if (!error.isEmpty()) {
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Проект не сохранён: ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    setProjectCaption(QFileInfo(path).fileName());
    m_projectPath = path;
    m_history.setClean();
    rememberRecent(path);
    return true;
}

bool MainWindow::settleUnsavedCard()
{
    // The history knows whether the card is as saved: a change undone again asks nothing.
    if (m_history.isClean())
        return true;
    switch (m_ctx.prompts->askYesNoCancel(this, QStringLiteral("Veltrano"), tr("Сохранить изменения в карточке?"))) {
    case Answer::No: return true;
    case Answer::Cancel: return false;
    case Answer::Yes: break;
    }
    if (!m_projectPath.isEmpty())
        return saveProjectTo(m_projectPath);
    const QString path = m_ctx.prompts->saveFile(
        this, {tr(kProjectTitle), tr(kProjectFilter), QStringLiteral(".qso"), m_ctx.programDir, 0, FileKind::Projects});
    return !path.isEmpty() && saveProjectTo(path);
}

// ---- Export -------------------------------------------------------------------------------

CardComposition MainWindow::composedCard()
{
    load_background();
    if (m_designer) {
        m_designer->compose();
        return m_designer->composition();
    }
    return composeCard(m_p, CardComposition::initial());
}

QString MainWindow::cardsPerSheet() const
{
    return m_designer ? m_designer->cardsPerSheet()->currentText() : QStringLiteral("1");
}

void MainWindow::exportCardCommand() { m_export.exportCardFile(this, composedCard()); }

// A count the sheet does not know gives the blank sheet the preview shows for it.
void MainWindow::exportSheetCommand() { m_export.exportSheetFile(this, composedCard(), cardsPerSheet()); }

void MainWindow::open_data()
{
    if (!settleUnsavedCard())
        return;
    const QString path = m_ctx.prompts->openFile(this, {tr(kProjectTitle), tr(kProjectFilter), {}, {}, 0, FileKind::Projects});
    if (!path.isEmpty())
        openProject(path);
}

bool MainWindow::openProject(const QString &path)
{
    OpenedProject opened = openProjectAt(path, m_p, &m_pictures);
    if (!opened.project) {
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr(kBadProject), MessageIcon::Information,
                               MessageButtons::Ok);
        return false;
    }
    m_p = std::move(*opened.project);
    showOpenedBackground();
    showModel();
    // Each switch's handling runs only where its box changes, in the file's order.
    setSwitch(Switch::LogWhite, m_p.log_white);
    setSwitch(Switch::SecondRowOn, m_p.second_row_on);
    setSwitch(Switch::LogOn, m_p.log_on);
    repaint();
    setProjectCaption(QFileInfo(path).fileName());
    m_projectPath = path;
    rememberRecent(path);
    // However it was chosen (the recent list, the command line), Open starts in its folder next.
    m_ctx.prompts->fileChosen(FileKind::Projects, path);
    // Another card: what was done to the one before cannot be taken back into it. It is as
    // its file has it, so clean.
    m_history.restart();
    return true;
}

// ---- Formatting ---------------------------------------------------------------------------

void MainWindow::fontCommand()
{
    QWidget *target = focusWidget();
    if (!target || !isAncestorOf(target)) {
        m_ctx.prompts->message(this, tr("Ошибка"), tr(kNoColourTarget), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    const auto it = std::find(m_editor.begin(), m_editor.end(), target);
    QFont initial = target->font();
    QString title;
    if (it != m_editor.end()) {
        // The dialog opens on the face that really draws the element (a Windows face missing
        // here is drawn by its stand-in), with the element's own style; its title names both.
        const CardElement &e = m_p.elements[std::size_t(it - m_editor.begin())];
        const ResolvedFace face = resolveFace(e.font_name);
        initial = dialogFace(e.font_name, e.bold, e.italic);
        // Shown at the size the card draws it; a size chosen in the dialog is not used, the
        // size box holds it.
        const std::optional<double> size = readTypedNumber(e.size_text);
        if (size && *size > 0 && *size < 2048)
            initial.setPointSizeF(*size);
        title = face.replaced() ? tr("Шрифт: %1 (заменён на %2)").arg(e.font_name, face.face())
                                : tr("Шрифт: %1").arg(face.face());
    }
    const auto chosen = m_ctx.prompts->font(this, initial, title);
    if (!chosen)
        return;
    if (it != m_editor.end()) {
        const auto i = std::size_t(it - m_editor.begin());
        const QFont font = *chosen;
        m_history.change(stepName(QT_TRANSLATE_NOOP("HistoryStep", "шрифт"), elementName(int(i))), [&](CardProject &p) {
            CardElement &e = p.elements[i];
            // The face name stays as stored unless the user chose another face; a face that is a
            // style of its family of its own (Condensed, Light) is named with it.
            const QString chosenFace = faceName(font.family(), font.styleName());
            if (chosenFace != faceName(initial.family(), initial.styleName()))
                e.font_name = chosenFace;
            e.bold = font.bold();
            e.italic = font.italic();
        });
    } else {
        QFont f = target->font();
        f.setFamily(chosen->family());
        f.setBold(chosen->bold());
        f.setItalic(chosen->italic());
        target->setFont(f);
    }
}

void MainWindow::colourCommand()
{
    QWidget *target = focusWidget();
    const bool hasTextColour = target && isAncestorOf(target)
                               && (qobject_cast<QLineEdit *>(target) || qobject_cast<QCheckBox *>(target));
    if (!hasTextColour) {
        m_ctx.prompts->message(this, tr("Ошибка"), tr(kNoColourTarget), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // The dialog opens at the colour the element draws in now.
    const auto it = std::find(m_editor.begin(), m_editor.end(), target);
    const QColor current = it != m_editor.end() ? resolveColour(m_p.elements[std::size_t(it - m_editor.begin())].color)
                                                : target->palette().color(QPalette::WindowText);
    const auto chosen = m_ctx.prompts->colour(this, current);
    if (!chosen)
        return;
    if (it != m_editor.end()) {
        const auto i = std::size_t(it - m_editor.begin());
        const ColourValue value = colourValueFromRgb(*chosen);
        m_history.change(stepName(QT_TRANSLATE_NOOP("HistoryStep", "цвет"), elementName(int(i))), [i, value](CardProject &p) { p.elements[i].color = value; });
        return;
    }
    setRoleColour(target, {QPalette::Text, QPalette::WindowText}, *chosen);
}

// ---- Background picture -------------------------------------------------------------------

void MainWindow::chooseBackground()
{
    const QString path = m_ctx.prompts->openFile(this, {tr("Фоновый рисунок"), tr(kBackgroundFilter), QStringLiteral(".bmp"), {}, 0, FileKind::Pictures});
    if (path.isEmpty())
        return;
    QString error;
    const QImage img = m_pictures.read(path, &error);
    if (img.isNull()) {
        m_ctx.prompts->message(this, tr("Фоновый рисунок"),
                               tr("Не удалось открыть рисунок ") + QDir::toNativeSeparators(path) + u8(": ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    // The same picture chosen again changes nothing and makes no step.
    m_history.change(tr("фоновый рисунок"), [&](CardProject &p) {
        p.background = img;
        p.pictpath = path;
    });
}

void MainWindow::setPictureFit(PictureFit fit)
{
    m_history.change(fit == PictureFit::Fill ? tr("заполнение рисунком") : tr("растяжение рисунка"),
                     [fit](CardProject &p) { p.picture_fit = fit; });
}

void MainWindow::removeBackground()
{
    m_history.change(tr("удаление рисунка"), [](CardProject &p) {
        p.background = QImage();
        p.pictpath.clear();
    });
}

// ---- ADIF import --------------------------------------------------------------------------

void MainWindow::importAdif()
{
    const QString path = m_ctx.prompts->openFile(this, {tr("Импорт ADIF"), tr("Файл ADIF (*.adi)|*.adi"), {}, {}, 0, FileKind::Logs});
    if (path.isEmpty())
        return;
    disableForDialog();
    const auto result = readAdifWithProgress(path, this);
    if (!result) {
        setEnabled(true);
        return;
    }
    auto *w = new ImportWindow(*result);
    m_importWindow = w;
    connect(w, &ImportWindow::contactTaken, this, &MainWindow::applyImported);
    connect(w, &ImportWindow::closed, this, [this] { setEnabled(true); });
    w->show();
}

namespace {
// A log read for a run whose sent-ADIF is written back from it: each record's place, not a copy.
AdifOptions recordsByPlace()
{
    AdifOptions options;
    options.wholeRecords = true;
    options.placesOnly = true;
    return options;
}
} // namespace

void MainWindow::cardsFromLog()
{
    const QString path = m_ctx.prompts->openFile(this, {tr("Карточки по логу"), tr("Файл ADIF (*.adi)|*.adi"), {}, {}, 0, FileKind::Logs});
    if (path.isEmpty())
        return;
    // The sent-ADIF gives the logger back each contact with every field: the records' places are
    // kept, and each is read again from the log as the file is written.
    const auto result = readAdifWithProgress(path, this, recordsByPlace());
    if (!result)
        return;
    // The batch takes the card as it stands when a run starts, and never changes it.
    auto *w = new BatchWindow(*result, path, [this] {
        CardDesign d;
        d.project = m_p;
        if (m_designer)
            d.previous = m_designer->composition();
        return d;
    }, m_ctx, this);
    centreOnScreen(w);
    w->show();
}

void MainWindow::printerCalibration()
{
    auto *dialog = new PrinterCalibrationDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::labelsFromLog()
{
    const QString path = m_ctx.prompts->openFile(this, {tr("Наклейки по логу"), tr("Файл ADIF (*.adi)|*.adi"), {}, {}, 0, FileKind::Logs});
    if (path.isEmpty())
        return;
    // Every field for the sent-ADIF, read again from the log by the records' places.
    const auto result = readAdifWithProgress(path, this, recordsByPlace());
    if (!result)
        return;
    auto *w = new LabelsWindow(*result, path, m_p.element(ElementId::Callsign).text, m_ctx, this);
    centreOnScreen(w);
    w->show();
}

void MainWindow::applyImported(const Contact &c)
{
    m_history.change(tr("импорт QSO"), [&c](CardProject &p) { takeContact(p, c); });
}

// ---- Help ---------------------------------------------------------------------------------

void MainWindow::showHelp()
{
    if (!m_help)
        m_help = new HelpWindow();
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainWindow::showAbout()
{
    m_ctx.prompts->message(this, tr("О программе"), aboutText(), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace veltrano
