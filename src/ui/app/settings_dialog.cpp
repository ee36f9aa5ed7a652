#include "ui/app/settings_dialog.h"

#include "core/files/save_file.h"
#include "core/files/settings_file.h"
#include "ui/common/window_helpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace veltrano {

SettingsDialog::SettingsDialog(AppContext ctx) : QWidget(nullptr), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromUtf8("Настройка"));
    setFixedSize(twips(4230), twips(1500));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, twips(4215), twips(1455));
    auto *label = new QLabel(QString::fromUtf8("Стиль оформления вашей ОС"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twips(120), twips(240), twips(3855), twips(375));
    label->setAlignment(Qt::AlignCenter);
    m_option1 = new QRadioButton(QStringLiteral("Windows XP"), frame);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option1->setGeometry(twips(360), twips(600), twips(2175), twips(375));
    m_option2 = new QRadioButton(QStringLiteral("Windows 98"), frame);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_option2->setGeometry(twips(360), twips(960), twips(2175), twips(375));
    auto *ok = new QPushButton(QString::fromUtf8("ОК"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twips(2520), twips(720), twips(1215), twips(375));
    setTabOrder(m_option1, m_option2);
    setTabOrder(m_option2, ok);

    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(1); });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(2); });
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::confirm);

    centreOnScreen(this);
}

void SettingsDialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The first control of the focus order takes the focus, and taking it chooses it.
    m_option1->setFocus();
    m_option1->setChecked(true);
    choose(1);
}

void SettingsDialog::choose(int style)
{
    m_choice = style;
    emit styleChosen(QString::number(style));
}

void SettingsDialog::confirm()
{
    const QString folder = m_ctx.settingsFolder();
    QDir().mkpath(folder); // a per-user settings folder may not exist yet
    const QString error =
        saveFileAtomically(QDir(folder).filePath(QString::fromLatin1(kSettingsFileName)), writeOsStyle(m_choice));
    if (!error.isEmpty())
        m_ctx.prompts->message(
            this, QStringLiteral("Veltrano"),
            QString::fromUtf8("Не удалось сохранить стиль оформления в файл opt.opt: ") + error
                + QString::fromUtf8("\nСтиль действует до закрытия программы."),
            MessageIcon::Warning, MessageButtons::Ok);
    close();
}

void SettingsDialog::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    emit closed();
}

} // namespace veltrano
