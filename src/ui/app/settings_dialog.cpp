/*
 * A settings window for the OS style, the interface language and the country file, with every
 * widget placed at fixed twip coordinates. Both the option buttons and the clickable pictures lead
 * to choose(), which records the style and emits styleChosen at once, so the style takes effect
 * while the window is still open. On OK, confirm() stores the country file first, because that
 * step can keep the window open. Only then does it write the style to the settings file, store the
 * language and close. Every close emits closed, and the window deletes itself afterwards.
 */
#include "ui/app/settings_dialog.h"

#include "core/files/save_file.h"
#include "core/files/settings_file.h"
#include "core/dxcc/country_choice.h"
#include "core/platform/language.h"
#include "ui/app/style_picture.h"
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

SettingsDialog::SettingsDialog(AppContext ctx, const QString &styleInForce) : QWidget(nullptr), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Настройка"));
    // The styles' pictures, then the language's and the country file's rows.
    setFixedSize(twips(6240), twips(4800));
    // Only the exact texts "1" and "2" are taken. Anything else, including the empty default,
    // opens on kRecommendedOsStyle, so "3" or "" opens on 2.
    m_opensOn = styleInForce == u"1" ? 1 : styleInForce == u"2" ? 2 : kRecommendedOsStyle;

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, twips(6225), twips(4755));
    auto *label = new QLabel(tr("Стиль оформления вашей ОС"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twips(120), twips(120), twips(5985), twips(375));
    label->setAlignment(Qt::AlignCenter);
    m_option1 = new QRadioButton(QStringLiteral("Windows XP"), frame);
    m_option1->setObjectName(QStringLiteral("Option1"));
    m_option1->setGeometry(twips(360), twips(480), twips(2640), twips(375));
    m_option2 = new QRadioButton(QStringLiteral("Windows 98"), frame);
    m_option2->setObjectName(QStringLiteral("Option2"));
    m_option2->setGeometry(twips(3240), twips(480), twips(2640), twips(375));
    // Under each option, what it looks like: the designer window in that style, the card in it.
    const CardComposition card = styleSampleCard();
    // The two pictures sit at x 360 and 3240 twips, under their own option buttons.
    for (int style : {1, 2}) {
        auto *picture = new StylePicture(style, card, QSize(twips(2520), twips(1920)), frame);
        picture->setGeometry(twips(style == 1 ? 360 : 3240), twips(900), twips(2640), twips(2040));
        picture->setToolTip(style == 1 ? tr("Рамка окна в стиле Windows XP: голубой заголовок со скруглёнными углами")
                                       : tr("Рамка окна в стиле Windows 98: серая рамка и синий заголовок"));
        QRadioButton *option = style == 1 ? m_option1 : m_option2;
        // A click on a picture goes through the button's click(), which checks it and fires
        // toggled as a click on the button itself would.
        connect(picture, &StylePicture::clicked, option, [option] { option->click(); });
        // Buttons in the same parent are exclusive, so the one that loses its check gets
        // toggled(false); the highlight follows the check both ways.
        connect(option, &QRadioButton::toggled, picture, &StylePicture::setChosen);
    }
    auto *cardNote = new QLabel(tr("Карточка выходит целой с любым стилем."), frame);
    cardNote->setObjectName(QStringLiteral("Label4"));
    cardNote->setGeometry(twips(120), twips(3000), twips(5985), twips(375));
    cardNote->setAlignment(Qt::AlignCenter);
    auto *ok = new QPushButton(tr("ОК"), frame);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twips(4665), twips(3480), twips(1215), twips(375));

    // Each language is named in itself, so a user who cannot read the other one still finds it.
    auto *languageLabel = new QLabel(tr("Язык"), frame);
    languageLabel->setObjectName(QStringLiteral("Label2"));
    languageLabel->setGeometry(twips(360), twips(3480), twips(960), twips(375));
    m_language = new QComboBox(frame);
    m_language->setObjectName(QStringLiteral("Combo1"));
    m_language->setGeometry(twips(1320), twips(3480), twips(2415), twips(375));
    for (const Language l : {Language::Russian, Language::English})
        m_language->addItem(languageName(l), languageCode(l));
    m_language->setCurrentIndex(m_language->findData(languageCode(currentLanguage())));
    languageLabel->setBuddy(m_language);
    m_languageNote = new QLabel(tr("Язык сменится при следующем запуске."), frame);
    m_languageNote->setObjectName(QStringLiteral("Label3"));
    m_languageNote->setGeometry(twips(120), twips(4320), twips(5985), twips(375));
    m_languageNote->setAlignment(Qt::AlignCenter);
    m_languageNote->setVisible(false);
    // The note shows whenever the selected language differs from the running one, and it hides
    // again if the user picks the running language back.
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] {
        m_languageNote->setVisible(m_language->currentData().toString() != languageCode(currentLanguage()));
    });

    // The country file for the bureau's order: empty means Debian's, shown as the placeholder.
    auto *countryLabel = new QLabel(tr("Файл стран"), frame);
    countryLabel->setObjectName(QStringLiteral("country_file_label"));
    countryLabel->setGeometry(twips(360), twips(3900), twips(960), twips(375));
    // The field starts with the stored path. An empty value leaves the Debian path visible as the
    // placeholder.
    m_countryFile = new QLineEdit(storedCountryFile(), frame);
    m_countryFile->setObjectName(QStringLiteral("country_file"));
    m_countryFile->setGeometry(twips(1320), twips(3900), twips(4080), twips(375));
    m_countryFile->setPlaceholderText(QString::fromLatin1(kDebianCountryFile));
    m_countryFile->setToolTip(tr("cty.csv для порядка «для бюро»; пусто — файл пакета hamradio-files. "
                                 "Более новый — на country-files.com."));
    countryLabel->setBuddy(m_countryFile);
    auto *chooseCountry = new QPushButton(QString::fromUtf8("…"), frame);
    chooseCountry->setObjectName(QStringLiteral("choose_country_file"));
    chooseCountry->setToolTip(tr("Выбрать файл стран"));
    chooseCountry->setGeometry(twips(5505), twips(3900), twips(375), twips(375));
    connect(chooseCountry, &QPushButton::clicked, this, &SettingsDialog::chooseCountryFile);

    setTabOrder(m_option1, m_option2);
    setTabOrder(m_option2, ok);
    setTabOrder(ok, m_language);
    setTabOrder(m_language, m_countryFile);
    setTabOrder(m_countryFile, chooseCountry);

    // Only the checked edge calls choose(), so switching style emits styleChosen once; the false
    // edge from the other button is ignored.
    connect(m_option1, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(1); });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(2); });
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::confirm);

    centreOnScreen(this);
}

// The style is chosen here rather than in the constructor, so styleChosen reaches connections made
// after construction.
void SettingsDialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Once, as it opens: the style it opens on takes the focus and is chosen, in force at once.
    if (m_shown)
        return;
    m_shown = true;
    QRadioButton *option = m_opensOn == 1 ? m_option1 : m_option2;
    option->setFocus();
    option->setChecked(true);
    choose(m_opensOn);
}

void SettingsDialog::choose(int style)
{
    m_choice = style;
    // The style travels as the same text form ("1" or "2") that the constructor takes.
    emit styleChosen(QString::number(style));
}

void SettingsDialog::chooseCountryFile()
{
    // The file dialog starts in the folder of the file that the field resolves to through
    // countryFilePath.
    const QString path = m_ctx.prompts->openFile(
        this, {tr("Файл стран"), tr("Файл стран (*.csv)|*.csv"), QStringLiteral("csv"),
               QFileInfo(countryFilePath(m_countryFile->text())).absolutePath(), 0, FileKind::Other});
    // A cancelled dialog returns an empty path and leaves the field as it was.
    if (!path.isEmpty())
        m_countryFile->setText(QDir::toNativeSeparators(path));
}

bool SettingsDialog::storeCountryChoice()
{
    // Trimming and converting to '/' makes the field comparable with the stored value, so an
    // unchanged field is neither re-read nor rewritten.
    const QString path = QDir::fromNativeSeparators(m_countryFile->text().trimmed());
    if (path == storedCountryFile())
        return true;
    // An empty field clears the choice without reading any file. A new path is stored only if
    // readCountryFile yields a table.
    if (!path.isEmpty()) {
        const CountryFile read = readCountryFile(path);
        if (!read.table) {
            m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Этот файл стран не годится: %1.").arg(read.error),
                                   MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
    }
    // A failure to store only warns and still returns true, so the window closes with the new file
    // unremembered.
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
    // The write replaces the whole settings file atomically. On failure the user is warned and the
    // chosen style stays in force only until the program closes.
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
    // Nothing is written for an unknown code, for the running language when nothing is stored yet,
    // or for the language already stored. For example, with Russian running and nothing stored,
    // leaving Russian writes nothing, while picking English stores English.
    if (!chosen || (*chosen == currentLanguage() && !storedLanguage()) || storedLanguage() == chosen)
        return;
    if (!storeLanguage(*chosen))
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"), tr("Не удалось запомнить выбранный язык."),
                               MessageIcon::Warning, MessageButtons::Ok);
}

void SettingsDialog::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // The title bar's close button reaches here as well as OK's close(), so whoever waits on
    // closed is told either way.
    emit closed();
}

} // namespace veltrano
