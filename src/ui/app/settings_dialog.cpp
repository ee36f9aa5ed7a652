#include "ui/app/settings_dialog.h"

#include "core/files/save_file.h"
#include "core/files/settings_file.h"
#include "cli/country_choice.h"
#include "cli/language.h"
#include "ui/common/window_helpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace veltrano {

SettingsDialog::SettingsDialog(AppContext ctx) : QWidget(nullptr), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Настройка"));
    // Taller than the style and language alone need: the country file's row below them.
    setFixedSize(twips(4230), twips(3120));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, twips(4215), twips(3075));
    auto *label = new QLabel(tr("Стиль оформления вашей ОС"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twips(120), twips(240), twips(3855), twips(375));
    label->setAlignment(Qt::AlignCenter);
    m_option1 = new QRadioButton(QStringLiteral("Windows XP"), frame);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option1->setGeometry(twips(360), twips(600), twips(2175), twips(375));
    m_option2 = new QRadioButton(QStringLiteral("Windows 98"), frame);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_option2->setGeometry(twips(360), twips(960), twips(2175), twips(375));
    auto *ok = new QPushButton(tr("ОК"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twips(2520), twips(720), twips(1215), twips(375));

    // Each language is named in itself, so a user who cannot read the other one still finds it.
    auto *languageLabel = new QLabel(tr("Язык"), frame);
    languageLabel->setObjectName(QStringLiteral("Label2"));
    languageLabel->setGeometry(twips(360), twips(1500), twips(960), twips(375));
    m_language = new QComboBox(frame);
    m_language->setObjectName(QStringLiteral("Combo1"));
    m_language->setGeometry(twips(1320), twips(1500), twips(2415), twips(375));
    for (const Language l : {Language::Russian, Language::English})
        m_language->addItem(languageName(l), languageCode(l));
    m_language->setCurrentIndex(m_language->findData(languageCode(currentLanguage())));
    languageLabel->setBuddy(m_language);
    m_languageNote = new QLabel(tr("Язык сменится при следующем запуске."), frame);
    m_languageNote->setObjectName(QStringLiteral("Label3"));
    m_languageNote->setGeometry(twips(120), twips(1920), twips(3975), twips(375));
    m_languageNote->setAlignment(Qt::AlignCenter);
    m_languageNote->setVisible(false);
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] {
        m_languageNote->setVisible(m_language->currentData().toString() != languageCode(currentLanguage()));
    });

    // The country file for the bureau's order: empty means Debian's, shown as the placeholder.
    auto *countryLabel = new QLabel(tr("Файл стран"), frame);
    countryLabel->setObjectName(QStringLiteral("country_file_label"));
    countryLabel->setGeometry(twips(120), twips(2400), twips(1200), twips(375));
    m_countryFile = new QLineEdit(storedCountryFile(), frame);
    m_countryFile->setObjectName(QStringLiteral("country_file"));
    m_countryFile->setGeometry(twips(1320), twips(2400), twips(2415), twips(375));
    m_countryFile->setPlaceholderText(QString::fromLatin1(kDebianCountryFile));
    m_countryFile->setToolTip(tr("cty.csv для порядка «для бюро»; пусто — файл пакета hamradio-files. "
                                 "Более новый — на country-files.com."));
    countryLabel->setBuddy(m_countryFile);
    auto *chooseCountry = new QPushButton(QString::fromUtf8("…"), frame);
    chooseCountry->setObjectName(QStringLiteral("choose_country_file"));
    chooseCountry->setToolTip(tr("Выбрать файл стран"));
    chooseCountry->setGeometry(twips(3780), twips(2400), twips(375), twips(375));
    connect(chooseCountry, &QPushButton::clicked, this, &SettingsDialog::chooseCountryFile);

    setTabOrder(m_option1, m_option2);
    setTabOrder(m_option2, ok);
    setTabOrder(ok, m_language);
    setTabOrder(m_language, m_countryFile);
    setTabOrder(m_countryFile, chooseCountry);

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

void SettingsDialog::chooseCountryFile()
{
    const QString path = m_ctx.prompts->openFile(
        this, {tr("Файл стран"), tr("Файл стран (*.csv)|*.csv"), QStringLiteral("csv"),
               QFileInfo(countryFilePath(m_countryFile->text())).absolutePath(), 0, FileKind::Other});
    if (!path.isEmpty())
        m_countryFile->setText(QDir::toNativeSeparators(path));
}

bool SettingsDialog::storeCountryChoice()
{
    const QString path = QDir::fromNativeSeparators(m_countryFile->text().trimmed());
    if (path == storedCountryFile())
        return true;
    if (!path.isEmpty()) {
        const CountryFile read = readCountryFile(path);
        if (!read.table) {
            m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Этот файл стран не годится: %1.").arg(read.error),
                                   MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
    }
    if (!storeCountryFile(path))
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Не удалось запомнить выбранный файл стран."),
                               MessageIcon::Warning, MessageButtons::Ok);
    return true;
}

void SettingsDialog::confirm()
{
    // A country file that cannot be read keeps the dialog open, its field to mend.
    if (!storeCountryChoice()) {
        m_countryFile->setFocus();
        return;
    }
    const QString folder = m_ctx.settingsFolder();
    QDir().mkpath(folder); // a per-user settings folder may not exist yet
    const QString error =
        saveFileAtomically(QDir(folder).filePath(QString::fromLatin1(kSettingsFileName)), writeOsStyle(m_choice));
    if (!error.isEmpty())
        m_ctx.prompts->message(
            this, QStringLiteral("Veltrano"),
            tr("Не удалось сохранить стиль оформления в файл opt.opt: ") + error
                + tr("\nСтиль действует до закрытия программы."),
            MessageIcon::Warning, MessageButtons::Ok);
    storeLanguageChoice();
    close();
}

void SettingsDialog::storeLanguageChoice()
{
    // Only a choice the user made is remembered: one who never touches it keeps following the
    // system's language.
    const std::optional<Language> chosen = languageFromCode(m_language->currentData().toString());
    if (!chosen || (*chosen == currentLanguage() && !storedLanguage()) || storedLanguage() == chosen)
        return;
    if (!storeLanguage(*chosen))
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Не удалось запомнить выбранный язык."),
                               MessageIcon::Warning, MessageButtons::Ok);
}

void SettingsDialog::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    emit closed();
}

} // namespace veltrano
