#include "ui/app/main_window.h"

#include "core/files/input_file.h"

#include "core/files/picture_file.h"
#include "core/files/settings_file.h"
#include "core/render/face_resolver.h"
#include "ui/common/history_keys.h"
#include "ui/common/return_key.h"
#include "ui/app/settings_dialog.h"
#include "ui/app/switch_box.h"
#include "ui/designer/designer_window.h"
#include "ui/output/card_output.h"
#include "ui/help/help_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QValidator>

namespace veltrano {

namespace {
constexpr const char *kCaptionPrefix = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Генератор QSL карточек, проект: ");

// A box of the card holds one line, as the card's texts do: a pasted line break becomes a
// blank in the box itself, so box and model never disagree.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString one = singleLine(input);
        if (one.size() != input.size())
            pos = int(singleLine(input.left(pos)).size());
        input = one;
        return Acceptable;
    }
};

} // namespace

MainWindow::MainWindow(AppContext ctx, QWidget *parent)
    : QMainWindow(parent), m_ctx(std::move(ctx)), m_p(CardProject::initial())
{
    setObjectName(QStringLiteral("Form1"));
    installReturnPressesButton(QCoreApplication::instance());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setProjectCaption(tr("Новый"));
    if (!m_ctx.userSettingsFile.isEmpty())
        m_recent = QSettings(m_ctx.userSettingsFile, QSettings::IniFormat).value(QStringLiteral("recent/projects")).toStringList();
    buildControls();
    buildMenus();
    bindControls();
    showModel();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centreOnScreen(this);
}

MainWindow::~MainWindow()
{
    delete m_designer;
    delete m_settingsDialog;
    delete m_importWindow;
}

void MainWindow::setProjectCaption(const QString &fileName)
{
    setWindowTitle(tr(kCaptionPrefix) + fileName);
}

void MainWindow::bindControls()
{
    auto *oneLine = new OneLineValidator(this);
    for (auto *boxes : {m_editor.data(), m_size.data()})
        for (int i = 0; i < kElementCount; ++i)
            boxes[i]->setValidator(oneLine);
    for (QLineEdit *b : m_log)
        b->setValidator(oneLine);
    m_text37->setValidator(oneLine);
    // What is typed into a box is one step per box, grown key by key until the focus leaves
    // the box or another box is typed in. A text the card already holds (shown from the card)
    // makes no step.
    const auto typing = [this](QLineEdit *box, const QString &step, auto field) {
        routeUndoToHistory(box, m_history);
        connect(box, &QLineEdit::textChanged, this, [this, box, step, field](const QString &t) {
            m_history.change(step, [&t, field](CardProject &p) { field(p) = t; }, box->objectName());
        });
    };
    for (int i = 0; i < kElementCount; ++i) {
        typing(m_editor[std::size_t(i)], stepName(QT_TRANSLATE_NOOP("HistoryStep", "ввод"), elementName(i)),
               [i](CardProject &p) -> QString & { return p.elements[std::size_t(i)].text; });
        typing(m_size[std::size_t(i)], stepName(QT_TRANSLATE_NOOP("HistoryStep", "размер"), elementName(i)),
               [i](CardProject &p) -> QString & { return p.elements[std::size_t(i)].size_text; });
    }
    for (int k = 0; k < kLogFieldCount; ++k)
        typing(m_log[std::size_t(k)], stepName(QT_TRANSLATE_NOOP("HistoryStep", "ввод"), logFieldName(k)),
               [k](CardProject &p) -> QString & { return p.logField(k); });
    connect(&m_history, &CardHistory::cardChanged, this, &MainWindow::showCardChange);
    connect(m_text23, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_p.pictpath = t;
        update(); // the next repaint loads the picture it names
    });
    connect(m_text37, &QLineEdit::textChanged, this, [this](const QString &t) { m_p.winver = t; });
    connect(m_check3, &QCheckBox::stateChanged, this, [this] { onSwitchChanged(Switch::LogOn); });
    connect(m_check1, &QCheckBox::stateChanged, this, [this] { onSwitchChanged(Switch::SecondRowOn); });
    connect(m_check2, &QCheckBox::stateChanged, this, [this] { onSwitchChanged(Switch::LogWhite); });
    connect(m_command2, &QPushButton::clicked, this, &MainWindow::openDesigner);
    connect(m_command1, &QPushButton::clicked, this, &MainWindow::importAdif);
}

void MainWindow::showElementStyle(int i)
{
    const CardElement &e = m_p.elements[std::size_t(i)];
    QLineEdit *box = m_editor[std::size_t(i)];
    // Shown in the face that draws it on the card.
    QFont f;
    setCardFace(f, e.font_name, e.bold, e.italic);
    f.setPointSizeF(elementTable()[std::size_t(i)].editorPointSize);
    box->setFont(f);
    // The text in the card's colour, on a background it stays legible on (white on the dark
    // grey a white text gets, as over a dark photo).
    const QColor colour = resolveColour(e.color);
    setRoleColour(box, {QPalette::Text}, colour);
    setRoleColour(box, {QPalette::Base}, legibleBackground(colour));
}

void MainWindow::showCardChange(CardChanges parts)
{
    if (parts & CardChange::Background) {
        // The picture comes back with its path from the history, not from the file.
        m_loadedPictPath = m_p.pictpath;
        showPicture();
    }
    showModel();
    if (parts & CardChange::Switches) {
        // In the project file's order, as opening a project sets them.
        setSwitch(Switch::LogWhite, m_p.log_white);
        setSwitch(Switch::SecondRowOn, m_p.second_row_on);
        setSwitch(Switch::LogOn, m_p.log_on);
    }
}

void MainWindow::showModel()
{
    const auto show = [](QLineEdit *box, const QString &t) {
        if (box->text() != t)
            box->setText(t);
    };
    for (int i = 0; i < kElementCount; ++i) {
        show(m_editor[std::size_t(i)], m_p.elements[std::size_t(i)].text);
        show(m_size[std::size_t(i)], m_p.elements[std::size_t(i)].size_text);
        showElementStyle(i);
    }
    for (int k = 0; k < kLogFieldCount; ++k)
        show(m_log[std::size_t(k)], m_p.logField(k));
    show(m_text23, m_p.pictpath);
    show(m_text37, m_p.winver);
}

void MainWindow::setWinver(const QString &style)
{
    m_p.winver = style;
    m_text37->setText(style);
}

SwitchBox *MainWindow::switchBox(Switch s) const
{
    return s == Switch::LogOn ? m_check3 : s == Switch::SecondRowOn ? m_check1 : m_check2;
}

void MainWindow::setSwitch(Switch s, int value) { switchBox(s)->setValue(value); }

void MainWindow::onSwitchChanged(Switch s)
{
    // A box set to the value the card holds (the card shown after an undo) records nothing
    // and runs the handling all the same.
    const int v = switchBox(s)->value();
    m_history.change(stepName(QT_TRANSLATE_NOOP("HistoryStep", "переключатель"), switchName(s)),
                     [s, v](CardProject &p) { p.switchValue(s) = v; });
    switch (s) {
    case Switch::LogOn: logOnHandler(); break;
    case Switch::SecondRowOn: secondRowHandler(); break;
    case Switch::LogWhite: logWhiteHandler(); break;
    }
}

void MainWindow::setLogBoxEditable(int logIndex, bool editable)
{
    QLineEdit *b = m_log[std::size_t(logIndex)];
    b->setEnabled(editable);
    setRoleColour(b, {QPalette::Base}, editable ? QColor(Qt::white) : resolveColour(kGreyText));
}

void MainWindow::logOnHandler()
{
    const int v = m_p.log_on;
    if (v != 0 && v != 1)
        return;
    m_check2->setEnabled(v == 1);
    m_check1->setEnabled(v == 1);
    for (int k = 0; k < kLogFieldCount; ++k)
        setLogBoxEditable(k, v == 1);
}

void MainWindow::secondRowHandler()
{
    for (int k = 0; k < kLogFieldCount; ++k)
        if (logFieldTable()[std::size_t(k)].row == 2)
            setLogBoxEditable(k, m_p.second_row_on == 1);
}

void MainWindow::logWhiteHandler()
{
    if (m_p.log_white == 0 || m_p.log_white == 1)
        setRoleColour(m_check2, {QPalette::WindowText, QPalette::ButtonText},
                      m_p.log_white == 1 ? Qt::white : Qt::black);
}

void MainWindow::startUp()
{
    QFile f;
    std::optional<QString> style;
    if (openInputFile(f, QDir(m_ctx.settingsFolder()).filePath(QString::fromLatin1(kSettingsFileName)), kMaxSettingsBytes).ok())
        style = readOsStyle(f.readAll());
    // A missing or unreadable file counts as no valid style, and so does one that is no small
    // regular file (a FIFO there would hold the start before any window).
    setWinver(style.value_or(QString()));
    setSwitch(Switch::LogOn, 1);
    setSwitch(Switch::SecondRowOn, 0);
    secondRowHandler();
    // The card as the program starts is where its history begins.
    m_history.restart();
    if (m_p.winver < QStringLiteral("1") || m_p.winver > QStringLiteral("2")) {
        hide();
        openSettingsDialog(true);
    } else {
        show();
    }
}

void MainWindow::disableForDialog()
{
    m_focusBeforeDialog = focusWidget();
    setEnabled(false);
}

void MainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && isEnabled() && m_focusBeforeDialog) {
        m_focusBeforeDialog->setFocus(Qt::OtherFocusReason);
        m_focusBeforeDialog = nullptr;
    }
}

void MainWindow::openSettings()
{
    disableForDialog();
    openSettingsDialog();
}

void MainWindow::openSettingsDialog(bool atStart)
{
    auto *dlg = new SettingsDialog(m_ctx, m_p.winver);
    m_settingsDialog = dlg;
    // The card's frame follows the style, so it is saved with the card: clicks to and fro while
    // the dialog is open are one step.
    connect(dlg, &SettingsDialog::styleChosen, this, [this](const QString &style) {
        m_history.change(tr("стиль оформления"), [&style](CardProject &p) { p.winver = style; }, QStringLiteral("winver"));
    });
    connect(dlg, &SettingsDialog::closed, this, [this, atStart] {
        if (atStart)
            m_history.restart();
        else
            m_history.closeStep();
        setEnabled(true);
        show();
    });
    dlg->show();
}

void MainWindow::load_background()
{
    if (m_loadedPictPath == m_p.pictpath)
        return;
    m_loadedPictPath = m_p.pictpath;
    if (m_p.pictpath.isEmpty()) {
        m_p.background = QImage();
        showPicture();
        return;
    }
    const QImage img = m_pictures.read(m_p.pictpath);
    if (img.isNull())
        return; // keep the picture shown so far
    m_p.background = img;
    showPicture();
}

void MainWindow::showPicture()
{
    if (m_pictureFill) {
        m_pictureFill->setChecked(m_p.picture_fit == PictureFit::Fill);
        m_pictureStretch->setChecked(m_p.picture_fit == PictureFit::Stretch);
    }
    if (m_p.background.isNull()) {
        m_image1->clear();
        return;
    }
    // The frame is small: a photo is shown from a copy of the frame's size, not kept whole a
    // second time as a pixmap.
    const QSize box = m_image1->contentsRect().size();
    const QImage &img = m_p.background;
    m_image1->setPixmap(QPixmap::fromImage(img.width() > box.width() || img.height() > box.height()
                                               ? img.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                               : img));
}

void MainWindow::showOpenedBackground()
{
    // The project came with its picture read (or the one so far kept, where it could not be).
    m_loadedPictPath = m_p.pictpath;
    showPicture();
}

void MainWindow::paintEvent(QPaintEvent *e)
{
    load_background();
    QMainWindow::paintEvent(e);
}

DesignerWindow *MainWindow::designer()
{
    if (!m_designer) {
        m_designer = new DesignerWindow(m_p, m_history, m_ctx);
        connect(m_designer, &DesignerWindow::closeRequested, this, &MainWindow::closeDesigner);
        connect(m_designer, &DesignerWindow::resetRequested, this, &MainWindow::resetDesigner);
    }
    return m_designer;
}

void MainWindow::openDesigner()
{
    load_background();
    hide();
    DesignerWindow *d = designer();
    d->show();
    d->raise();
    d->activateWindow();
}

void MainWindow::closeDesigner()
{
    if (m_designer)
        m_designer->hide();
    show();
}

void MainWindow::resetDesigner()
{
    // The designer is made anew at its initial layout; the main window shows for a moment as
    // the old one goes. An open sheet preview stays, showing the last sheet.
    QPointer<PreviewWindow> preview;
    if (m_designer) {
        preview = m_designer->output().releasePreview();
        m_designer->hide();
        m_designer->deleteLater();
        m_designer = nullptr;
    }
    m_history.change(tr("сброс положений"), [](CardProject &p) { resetPositions(p); });
    show();
    hide();
    designer()->output().adoptPreview(preview);
    openDesigner();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // While a dialog has disabled this window, the program must not go on with the dialog alone.
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    // Work not yet saved is asked about first; "Отмена" leaves every window as it was.
    if (!settleUnsavedCard()) {
        e->ignore();
        return;
    }
    delete m_designer; // the sheet preview goes with it
    QMainWindow::closeEvent(e);
}

} // namespace veltrano
