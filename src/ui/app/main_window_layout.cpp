// The data editor's controls and menus, laid out to the twip from small tables.
#include "ui/app/main_window.h"
#include "ui/app/award_hints.h"
#include "ui/app/switch_box.h"
#include "ui/common/history_keys.h"
#include "core/render/face_resolver.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace veltrano {

namespace {
// Each element's text box and size box get one of these two tips, in the loop that follows the two
// element-row loops in buildControls.
constexpr const char *kEditorTip = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Оставьте поле пустым, чтобы не отображать его в карточке");
constexpr const char *kSizeTip = QT_TRANSLATE_NOOP("veltrano::MainWindow", "Размер шрифта на карточке");

// Returns the same pointer with its own type, so `place(new QLabel(...))` gives a QLabel* with no
// cast. The object name is set only when one is given (captions pass nullptr), and all four
// measures are in twips, turned into pixels by twips().
template <typename W>
W *place(W *w, const char *name, int left, int top, int width, int height)
{
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return w;
}

// Qt hands a widget's font down to the children that set none, so this bold 8.25 pt caption face
// would reach every control inside the frame. That is why box(), caption() and the two loops at
// the end of buildControls clear bold again.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, int l, int t, int w, int h)
{
    auto *g = place(new QGroupBox(caption, parent), name, l, t, w, h);
    QFont f = cardFace(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    g->setFont(f); // the controls inside set their own, regular fonts
    return g;
}

// The default height is 315 twips, one row of text. Bold is cleared because the parent is usually
// a frame whose font is bold.
QLineEdit *box(QWidget *parent, const char *name, int l, int t, int w, int h = 315)
{
    auto *e = place(new QLineEdit(parent), name, l, t, w, h);
    e->setAlignment(Qt::AlignCenter);
    QFont f = e->font();
    f.setBold(false);
    e->setFont(f);
    return e;
}

// Captions have no object name unless the caller sets one. `centred` is used by the LOG column
// headings, which span the same width as the boxes under them.
QLabel *caption(QWidget *parent, const QString &text, int l, int t, int w, int h, bool centred = false)
{
    auto *c = place(new QLabel(text, parent), nullptr, l, t, w, h);
    QFont f = c->font();
    f.setBold(false);
    c->setFont(f);
    if (centred)
        c->setAlignment(Qt::AlignCenter);
    return c;
}

// The caption and the boxes of a column share one width but may start at different x. For example,
// TO RADIO's caption starts at 240 and its box at 120, and RST's at 5280 and 5160.
struct LogColumnPlace {
    const char *caption;
    int captionLeft;
    int boxLeft;
    int width;
};
// TO RADIO, then the five columns; row 2 has no TO RADIO box.
constexpr std::array<LogColumnPlace, 6> kLogColumns = {{
    {"TO RADIO", 240, 120, 1215},
    {"DATE", 1320, 1320, 975},
    {"UTC", 2280, 2280, 975},
    {"MHz", 3240, 3240, 975},
    {"2-WAY", 4200, 4200, 975},
    {"RST", 5280, 5160, 1215},
}};
} // namespace

// The client area is fixed at 6960 × 6585 twips. Each control is placed by absolute coordinates
// inside its parent frame, so moving a frame moves its contents. m_editor, m_size and m_log must
// all be filled here before bindControls or showModel use them.
void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    central->setFixedSize(twips(6960), twips(6585));
    // The layouts were measured with MS Sans Serif: drawn by its stand-in, as on the card.
    QFont base = cardFace(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    central->setFont(base);
    setCentralWidget(central);

    QGroupBox *frame1 = frame(central, "Frame1", tr("Редактор данных"), 120, 0, 6735, 6495);

    // Element rows callsign..ant, then the four extra lines in their own frame.
    const auto &table = elementTable();
    // One row per element from the first up to Ant, 360 twips apart, with the caption 120 twips
    // below the box top. For example, i = 2 gives boxes at top 960 and the caption at 1080.
    for (int i = 0; i <= index(ElementId::Ant); ++i) {
        const ElementSpec &s = table[std::size_t(i)];
        const int top = 240 + 360 * i;
        // The untranslated table caption is compared, so the taller 375-twip caption is chosen the
        // same way under any translation.
        const bool tall = QString::fromUtf8(s.caption) == u"QTH -Loc";
        QLabel *c = caption(frame1, QCoreApplication::translate("ElementTable", s.caption), 240, top + 120, 900, tall ? 375 : 255);
        c->setObjectName(QStringLiteral("caption_") + QLatin1String(s.name));
        c->setToolTip(awardHint(s.id));
        m_editor[std::size_t(i)] = box(frame1, s.editorBox, 1200, top, 1815);
        m_size[std::size_t(i)] = box(frame1, s.sizeBox, 3120, top, 375);
    }
    QGroupBox *frame3 = frame(frame1, "Frame3", tr("Фоновый рисунок (4:3)"), 3720, 240, 2895, 1935);
    m_image1 = place(new QLabel(frame3), "Image1", 120, 240, 2715, 1635);
    m_image1->setScaledContents(true);
    m_image1->setFrameShape(QFrame::Box);
    m_image1->setToolTip(tr("Нажмите \"Фон-Фоновый рисунок\" в главном меню для смены рисунка"));

    QGroupBox *frame4 = frame(frame1, "Frame4", tr("Дополнительно"), 3720, 2160, 2895, 1695);
    // This assumes the four extra elements sit consecutively from Extra1 in the element table.
    // Their coordinates are relative to frame4, not frame1.
    for (int j = 0; j < 4; ++j) {
        const int i = index(ElementId::Extra1) + j;
        const ElementSpec &s = table[std::size_t(i)];
        m_editor[std::size_t(i)] = box(frame4, s.editorBox, 360, 240 + 360 * j, 1815);
        m_size[std::size_t(i)] = box(frame4, s.sizeBox, 2280, 240 + 360 * j, 375);
    }
    // This assumes the two loops above have filled every slot from 0 to kElementCount − 1; a slot
    // left null would be dereferenced here.
    for (int i = 0; i < kElementCount; ++i) {
        m_editor[std::size_t(i)]->setToolTip(tr(kEditorTip));
        m_size[std::size_t(i)]->setToolTip(tr(kSizeTip));
    }

    m_command2 = place(new QPushButton(tr("Конструктор"), frame1), "Command2", 4440, 3960, 1455, 375);
    m_command2->setToolTip(tr("Режим конструктора"));
    // A hidden box: it holds the OS style string and is never shown to the user.
    m_text37 = box(frame1, "Text37", 3720, 4440, 1215);
    m_text37->hide();

    QGroupBox *frame2 = frame(frame1, "Frame2", QStringLiteral("LOG"), 120, 4320, 6495, 2055);
    frame2->setToolTip(tr("Для очистки всего LOG, нажмите \"Файл-Очистить LOG\""));
    m_check2 = place(new SwitchBox(tr("Цвет сетки и шрифта LOG (Ч/Б)"), frame2), "Check2", 120, 480, 2895, 375);
    m_command1 = place(new QPushButton(tr("Импорт из ADIF"), frame2), "Command1", 4320, 240, 1455, 375);
    m_command1->setToolTip(tr("Импорт из ADIF файла"));
    for (const LogColumnPlace &c : kLogColumns)
        caption(frame2, QString::fromLatin1(c.caption), c.captionLeft, 960, c.width, 255, true);
    const auto &logTable = logFieldTable();
    for (int k = 0; k < kLogFieldCount; ++k) {
        const LogFieldSpec &f = logTable[std::size_t(k)];
        // Row-0 fields take the TO RADIO column, and any other field takes column value + 1,
        // skipping that first entry. Row 2 sits at top 1560 and the rest at 1200. For example, a
        // row-1 field whose column value is 2 uses kLogColumns[3] (MHz): left 3240, width 975, top
        // 1200.
        const LogColumnPlace &c = kLogColumns[f.row == 0 ? 0 : std::size_t(int(f.column) + 1)];
        m_log[std::size_t(k)] = box(frame2, f.editorBox, c.boxLeft, f.row == 2 ? 1560 : 1200, c.width);
    }
    // Sits at top 1560 on the left, where row 2 leaves room because it has no TO RADIO box.
    m_check1 = place(new SwitchBox(tr("Вкл/выкл"), frame2), "Check1", 120, 1560, 1095, 255);
    m_text23 = box(frame2, "Text23", 3240, 480, 1215);
    m_text23->hide();

    // Lies over the top band of the LOG frame, so it is made after it.
    m_check3 = place(new SwitchBox(tr("Вкл/выкл LOG"), frame1), "Check3", 240, 4560, 2535, 255);
    // The switch boxes and buttons take the bold font from their frames, so bold is cleared here
    // as it is in box() and caption().
    for (SwitchBox *b : {m_check1, m_check2, m_check3}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    for (QPushButton *b : {m_command1, m_command2}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
}

// The menus come from a table. An entry with no name is a separator, and an entry with a name but
// no command becomes the recent-projects submenu. A menu with no entries gets the undo and redo
// actions. Every other entry calls its member function when triggered.
void MainWindow::buildMenus()
{
    struct Entry {
        const char *name;  // nullptr: a rule
        const char *text;
        const char *shortcut;
        void (MainWindow::*command)();
    };
    struct Menu {
        const char *name;
        const char *title;
        std::vector<Entry> entries;
    };
    const std::vector<Menu> menus = {
        {"file", QT_TR_NOOP("Файл"),
         {{"new_data", QT_TR_NOOP("Новый"), "Ctrl+N", &MainWindow::new_data},
          {"open_data", QT_TR_NOOP("Открыть проект"), "Ctrl+O", &MainWindow::open_data},
          // The submenu of the projects last opened or saved comes here.
          {"recent_projects", QT_TR_NOOP("Последние проекты"), nullptr, nullptr},
          {"save_current", QT_TR_NOOP("Сохранить"), "Ctrl+S", &MainWindow::save_current},
          {"save_data", QT_TR_NOOP("Сохранить проект"), "Ctrl+Shift+S", &MainWindow::save_data},
          {nullptr, nullptr, nullptr, nullptr},
          {"export_card", QT_TR_NOOP("Экспорт карточки…"), nullptr, &MainWindow::exportCardCommand},
          {"export_sheet", QT_TR_NOOP("Экспорт листа…"), nullptr, &MainWindow::exportSheetCommand},
          {"print_dialog", QT_TR_NOOP("Печать…"), "Ctrl+P", &MainWindow::print_dialog},
          {nullptr, nullptr, nullptr, nullptr},
          {"im_adif", QT_TR_NOOP("Импорт QSO из ADIF"), nullptr, &MainWindow::importAdif},
          {"cards_from_log", QT_TR_NOOP("Карточки по логу…"), nullptr, &MainWindow::cardsFromLog},
          {"labels_from_log", QT_TR_NOOP("Наклейки по логу…"), nullptr, &MainWindow::labelsFromLog},
          {"printer_calibration", QT_TR_NOOP("Калибровка принтера…"), nullptr, &MainWindow::printerCalibration},
          {nullptr, nullptr, nullptr, nullptr},
          {"clslog", QT_TR_NOOP("Очистить LOG"), nullptr, &MainWindow::clearLogCommand},
          {"clear", QT_TR_NOOP("Очистить всю карточку"), nullptr, &MainWindow::clearCardCommand},
          {nullptr, nullptr, nullptr, nullptr},
          {"opt", QT_TR_NOOP("Настройка"), nullptr, &MainWindow::openSettings},
          {nullptr, nullptr, nullptr, nullptr},
          {"exit_app", QT_TR_NOOP("Выход"), "Ctrl+Q", &MainWindow::exit_app}}},
        // Its two entries follow the card's history (history_keys.h).
        {"edit", QT_TR_NOOP("Правка"), {}},
        {"fon", QT_TR_NOOP("Фон"),
         {{"foto", QT_TR_NOOP("Фоновый рисунок"), nullptr, &MainWindow::chooseBackground},
          {"del_fon", QT_TR_NOOP("Удалить рисунок"), nullptr, &MainWindow::removeBackground}}},
        {"format", QT_TR_NOOP("Формат"),
         {{"font_sign", QT_TR_NOOP("Шрифт текущего элемента"), "Ctrl+I", &MainWindow::fontCommand},
          {nullptr, nullptr, nullptr, nullptr},
          {"color", QT_TR_NOOP("Цвет текущего элемента"), "Ctrl+W", &MainWindow::colourCommand}}},
        {"help", QT_TR_NOOP("Помощь"),
         {{"gethelp", QT_TR_NOOP("Справка"), nullptr, &MainWindow::showHelp},
          {"sample", QT_TR_NOOP("Пример заполнения"), nullptr, &MainWindow::sampleCommand},
          {nullptr, nullptr, nullptr, nullptr},
          {"about", QT_TR_NOOP("О программе"), nullptr, &MainWindow::showAbout}}},
    };
    for (const Menu &m : menus) {
        QMenu *menu = menuBar()->addMenu(tr(m.title));
        menu->setObjectName(QString::fromLatin1(m.name));
        // The empty entry list is what marks the place for undo and redo. Any other menu left
        // empty would also receive them.
        if (m.entries.empty()) {
            const UndoActions undo = makeUndoActions(m_history, menu);
            menu->addActions({undo.undo, undo.redo});
        }
        for (const Entry &e : m.entries) {
            if (!e.name) {
                menu->addSeparator();
                continue;
            }
            if (!e.command) {
                // m_recentMenu must be set before showRecentMenu runs, since that function returns
                // at once while it is null. The first call fills the submenu now, and aboutToShow
                // rebuilds it from the settings file each time it opens.
                m_recentMenu = menu->addMenu(tr(e.text));
                m_recentMenu->setObjectName(QString::fromLatin1(e.name));
                m_recentMenu->menuAction()->setObjectName(QString::fromLatin1(e.name));
                connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::showRecentMenu);
                showRecentMenu();
                continue;
            }
            QAction *a = menu->addAction(tr(e.text));
            a->setObjectName(QString::fromLatin1(e.name));
            if (e.shortcut)
                a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            // The member pointer is captured by value per entry, so each action calls its own
            // command on this window.
            connect(a, &QAction::triggered, this, [this, cmd = e.command] { (this->*cmd)(); });
        }
    }
    // How the picture covers the card: a choice of two, shown as the card has it.
    QMenu *fon = menuBar()->findChild<QMenu *>(QStringLiteral("fon"));
    // The "fon" menu is found by the object name given to it in the loop above, so renaming it in
    // the table would leave `fon` null here.
    fon->addSeparator();
    // A QActionGroup is exclusive by default, so checking one fit action unchecks the other.
    auto *fits = new QActionGroup(fon);
    const auto fitAction = [&](const char *name, const QString &text, PictureFit fit) {
        QAction *a = fon->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        fits->addAction(a);
        // Each choice goes through setPictureFit and so becomes a step of the card's history.
        connect(a, &QAction::triggered, this, [this, fit] { setPictureFit(fit); });
        return a;
    };
    m_pictureStretch = fitAction("picture_stretch", tr("Растянуть"), PictureFit::Stretch);
    m_pictureFill = fitAction("picture_fill", tr("Заполнить"), PictureFit::Fill);
    m_pictureFill->setToolTip(tr("Сохранить пропорции рисунка и обрезать лишнее поровну с краёв"));
    // Stretch is the checked choice when the menus are first built.
    m_pictureStretch->setChecked(true);
}

} // namespace veltrano
