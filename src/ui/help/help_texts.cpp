// The help topics: titles and texts exactly as the help window shows them.
#include "ui/help/help_topics.h"
#include "ui/help/help_window.h"

#include <QCoreApplication>

namespace veltrano {

namespace {
// The eight topics the program has always had; the first also tells how it is installed on Linux.
const std::vector<HelpTopic> kOriginalTopics = {
    {QT_TRANSLATE_NOOP("HelpTexts", "УСТАНОВКА"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", " УСТАНОВКА"),
         "\t",
         QT_TRANSLATE_NOOP("HelpTexts", "1.Распакуйте содержимое архива в заранее созданную папку. "),
         QT_TRANSLATE_NOOP("HelpTexts", "Например C:\\Program Files\\Veltrano"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "2.После установки программы запустите файл \"Veltrano\""),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "В LINUX (Debian 12 и похожие системы)"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Пакетом: команда scripts/package в папке исходных текстов собирает пакет "
                                        "build/package/veltrano_<версия>_<архитектура>.deb. Установите его: "
                                        "sudo apt install ./build/package/veltrano_*.deb. Программа появится в меню "
                                        "приложений, файлы проектов .qso будут открываться из файлового менеджера, "
                                        "а из терминала её запускает команда veltrano."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Без установки: scripts/run ставит недостающие пакеты Debian (через sudo apt-get), "
                                        "собирает программу в папке build и запускает её. scripts/test так же ставит "
                                        "пакеты и собирает программу, затем прогоняет все её проверки."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Из сборки в любую папку: sudo cmake --install build "
                                        "(или cmake --install build --prefix ~/.local)."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Копия, запущенная из своей папки сборки, хранит настройку opt.opt и временный "
                                        "лист veltrano.bmp рядом с программой; установленная копия — в "
                                        "~/.config/Veltrano и ~/.cache/Veltrano. Команда veltrano --version "
                                        "показывает, какие папки используются."),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "ЗАПОЛНЕНИЕ И РЕДАКТИРОВАНИЕ ДАННЫХ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "ЗАПОЛНЕНИЕ И РЕДАКТИРОВАНИЕ ДАННЫХ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Очистите все окна данных от надписей (если они появятся при открытии программы)"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Заполните необходимые окна данных своими данными."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Незаполненное окно данных на карточке не будет отражаться."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Выбор типа шрифта:"),
         QT_TRANSLATE_NOOP("HelpTexts", "-    \tщелчок по выбранному окну"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tоткройте \"ФОРМАТ\"  "),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите \"ШРИФТ ТЕКУЩЕГО ЭЛЕМЕНТА\""),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите шрифт и начертание, \"ОК\""),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Выбор размера шрифта:"),
         QT_TRANSLATE_NOOP("HelpTexts", "Выбор размера шрифта в квадратном окошке возле каждого окна данных"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Выбор цвета шрифта:"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tщелчок по выбранному окну"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tоткройте \"ФОРМАТ\"  "),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите \"ЦВЕТ ТЕКУЩЕГО ЭЛЕМЕНТА\""),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите цвет, \"ОК\""),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Выбор фонового рисунка:"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tоткройте \"ФОН\"  "),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите \"ФОНОВЫЙ РИСУНОК\""),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыбрать любой рисунок, находящийся в вашем компьютере"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\t\"ВЫБРАТЬ\", на экране фонового рисунка появится рисунок"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Удаление фонового рисунка:"),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tоткройте \"ФОН\"  "),
         QT_TRANSLATE_NOOP("HelpTexts", "-\tвыберите \"УДАЛИТЬ РИСУНОК\""),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "ИМЕНЕНИЕ ДИЗАЙНА КАРТОЧКИ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "ИМЕНЕНИЕ ДИЗАЙНА КАРТОЧКИ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Для просмотра QSL карточки нажмите кнопку "),
         QT_TRANSLATE_NOOP("HelpTexts", "\"КОНСТРУКТОР\" под экраном фонового рисунка."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Для изменения положения надписи на QSL карточке, "),
         QT_TRANSLATE_NOOP("HelpTexts", "нажмите на надпись ЛЕВОЙ  кнопкой мышки и не "),
         QT_TRANSLATE_NOOP("HelpTexts", "отпуская ее перетаскиваем надпись на нужное место и "),
         QT_TRANSLATE_NOOP("HelpTexts", "отпускаем ЛЕВУЮ кнопку."),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "ПРОСМОТР ПЕРЕД ПЕЧАТЬЮ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "ПРОСМОТР ПЕРЕД ПЕЧАТЬЮ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "После завершения конструирования QSL "),
         QT_TRANSLATE_NOOP("HelpTexts", "карточки можно посмотреть как она выглядит на листе. "),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Для этого в окошке количество карточек на листе "),
         QT_TRANSLATE_NOOP("HelpTexts", "выбираете количество от 1 до 4 и нажимаете кнопку "),
         QT_TRANSLATE_NOOP("HelpTexts", "\"ПРОСМОТР\". Отсюда можно и распечатать карточку, "),
         QT_TRANSLATE_NOOP("HelpTexts", "нажав кнопку \"ПЕЧАТЬ\""),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ КАРТОЧКИ В ГРАФИЧЕСКИЙ ФАЙЛ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ КАРТОЧКИ В "),
         QT_TRANSLATE_NOOP("HelpTexts", "ГРАФИЧЕСКИЙ ФАЙЛ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Программа позволяет сохранить вашу карточку в "),
         QT_TRANSLATE_NOOP("HelpTexts", "графический файл (формат BMP), например, для "),
         QT_TRANSLATE_NOOP("HelpTexts", "последующей отправки по электронной почте (E-QSL). "),
         QT_TRANSLATE_NOOP("HelpTexts", "Для этого, в режиме конструктора, нажмите на кнопку "),
         QT_TRANSLATE_NOOP("HelpTexts", "\"Сохранить\", выберите папку для сохранения и "),
         QT_TRANSLATE_NOOP("HelpTexts", "сохраните карточку."),
         "",
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Примечание: сохраненная таким образом карточка, не "),
         QT_TRANSLATE_NOOP("HelpTexts", "подлежит изменению в программе Veltrano."),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ МАКЕТА ЛИСТА В ГРАФИЧЕСКИЙ ФАЙЛ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ МАКЕТА ЛИСТА В "),
         QT_TRANSLATE_NOOP("HelpTexts", "ГРАФИЧЕСКИЙ ФАЙЛ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Программа позволяет сохранить макет листа, "),
         QT_TRANSLATE_NOOP("HelpTexts", "с размещенными на нем от 1-й до 4-х карточек. Для "),
         QT_TRANSLATE_NOOP("HelpTexts", "этого, в режиме \"Предварительный просмотр и печать\" "),
         QT_TRANSLATE_NOOP("HelpTexts", "нажмите \"Сохранить\", выберите папку для сохранения и "),
         QT_TRANSLATE_NOOP("HelpTexts", "сохраните макет."),
         "",
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Примечание: сохраненный таким "),
         QT_TRANSLATE_NOOP("HelpTexts", "образом макет, не подлежит изменению в программе "),
         "Veltrano.",
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ/ОТКРЫТИЕ ПРОЕКТА КАРТОЧКИ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "СОХРАНЕНИЕ/ОТКРЫТИЕ ПРОЕКТА КАРТОЧКИ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Сохраненную таким образом карточку, можно "),
         QT_TRANSLATE_NOOP("HelpTexts", "измененить в программе Veltrano при её отркытии."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Создайте папку \"Проект\" (допустим в папке "),
         "\"Veltrano\"). ",
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Для сохранения сконструированной QSL "),
         QT_TRANSLATE_NOOP("HelpTexts", "карточки необходимо закрыть окно \"ПЕЧАТЬ\", закрыть "),
         QT_TRANSLATE_NOOP("HelpTexts", "окно \"КОНСТРУКТОР\" (кнопка \"ЗАКРЫТЬ\")."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Нажмите \"ФАЙЛ\", нажмите \"СОХРАНИТЬ "),
         QT_TRANSLATE_NOOP("HelpTexts", "ПРОЕКТ\" задайте имя проекта и сохраните его в папке "),
         QT_TRANSLATE_NOOP("HelpTexts", "\"ПРОЕКТ\"."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Для открытия сохраненного проекта - \"ФАЙЛ\" - "),
         QT_TRANSLATE_NOOP("HelpTexts", "\"ОТКРЫТЬ ПРОЕКТ\" - открыть папку \"ПРОЕКТ\" - "),
         QT_TRANSLATE_NOOP("HelpTexts", "выбрать нужный проект - \"ОТКРЫТЬ\"."),
     }},
    {QT_TRANSLATE_NOOP("HelpTexts", "РАЗНОЕ"),
     {
         QT_TRANSLATE_NOOP("HelpTexts", "РАЗНОЕ"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Если при просмотре будут видны не все "),
         QT_TRANSLATE_NOOP("HelpTexts", "рамки карточки, то необходимо:"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Нажать \"ФАЙЛ\" - \"НАСТРОЙКА\" - выбрать "),
         "\"WINDOWS 98\".",
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "СОВЕТЫ:"),
         QT_TRANSLATE_NOOP("HelpTexts", "1. Для того чтобы ваша карточка отличалась "),
         QT_TRANSLATE_NOOP("HelpTexts", "от других, используйте устаноавливаемые шрифты. Их "),
         QT_TRANSLATE_NOOP("HelpTexts", "можно скачать в интернете."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "2.Для отпраки QSL карточки по интернет, сохраните её "),
         QT_TRANSLATE_NOOP("HelpTexts", "в графическом файле из режима \"Конструктор\", затем "),
         QT_TRANSLATE_NOOP("HelpTexts", "прикрепите к письму этот файл и отправьте."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "Не отправляйте своим корреспондентам файлы "),
         QT_TRANSLATE_NOOP("HelpTexts", "проектов карточек (*.qso), т.к. в них не сохраняется "),
         QT_TRANSLATE_NOOP("HelpTexts", "фоновый рисунок (только путь к нему на вашем ПК), а "),
         QT_TRANSLATE_NOOP("HelpTexts", "шрифты, которыми вы пользовались, могут отсутствовать на ПК "),
         QT_TRANSLATE_NOOP("HelpTexts", "корреспондента, так, что он может получить карточку с "),
         QT_TRANSLATE_NOOP("HelpTexts", "белым фоном и стандартными надписями."),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "3. Создайте и сохраните  проект вашей карточки с "),
         QT_TRANSLATE_NOOP("HelpTexts", "пустым LOG."),
         QT_TRANSLATE_NOOP("HelpTexts", "Это поможет оперативно открыть карточку, вписать в "),
         QT_TRANSLATE_NOOP("HelpTexts", "LOG корреспондента, сохранить карточку в "),
         QT_TRANSLATE_NOOP("HelpTexts", "графический файл и отправить по почте!"),
         "",
         QT_TRANSLATE_NOOP("HelpTexts", "3. Программа располагает \"Адаптивными помощниками\" "),
         QT_TRANSLATE_NOOP("HelpTexts", "- читайте всплывающие надписи, когда подводите "),
         QT_TRANSLATE_NOOP("HelpTexts", "указатель мышки к какому-либо объекту (Например к "),
         QT_TRANSLATE_NOOP("HelpTexts", "кнопкам)."),
     }},
};
} // namespace

// Builds the whole topic list on the first call and keeps it for the rest of the program. The
// eight fixed topics come first and the ones from laterHelpTopics() follow them. helpTitle and
// helpText number topics from 1 into this list, so topic 1 is the installation topic, topic 8 is
// the miscellaneous one, and the first later topic is number 9.
const std::vector<HelpTopic> &helpTopics()
{
    // A function-local static set by an immediately called lambda. The merge runs only on the
    // first call, and C++ guarantees that this initialisation happens once even if several threads
    // call at the same time. Any change to what laterHelpTopics() returns after that first call
    // does not show up here.
    static const std::vector<HelpTopic> all = [] {
        // Works on a copy, so kOriginalTopics stays as declared and the fixed topics keep the
        // lowest numbers.
        std::vector<HelpTopic> t = kOriginalTopics;
        // Bound by reference, because its elements are only copied into t by the insert below.
        const std::vector<HelpTopic> &later = laterHelpTopics();
        // Appending at the end keeps the original numbering stable. For example, with eight fixed
        // topics and two later ones, the list has ten entries and the later ones are topics 9 and
        // 10.
        t.insert(t.end(), later.begin(), later.end());
        return t;
    }();
    // Returned by reference to the static, so each caller shares one list and no call copies the
    // vector.
    return all;
}

// The highest valid topic number: helpTitle and helpText accept 1 through this value.
int helpTopicCount() { return int(helpTopics().size()); }

// topic is 1-based, so topic 1 reads element 0. The caller must keep topic within
// 1..helpTopicCount(), because the vector is indexed without a check. The stored title is only
// marked for translation, so it is translated here in the "HelpTexts" context, the same context
// used by the QT_TRANSLATE_NOOP markers. If no translator has an entry for it, the Russian source
// text comes back unchanged.
QString helpTitle(int topic) { return QCoreApplication::translate("HelpTexts", helpTopics()[std::size_t(topic - 1)].title); }

// Each of the topic's lines is translated on its own and followed by CR LF, so the result ends
// with a line break. For example, a topic with the lines "A" and "B" gives "A\r\nB\r\n". The lines
// include the heading that repeats the title, so the text begins with it.
QString helpText(int topic)
{
    // Built up line by line. The lines that begin with a tab or a dash keep those characters, so
    // the list layout reaches the help window unchanged.
    QString text;
    // The same 1-based rule as helpTitle applies: topic - 1 selects the entry, and the index is
    // not checked. Lines that were not marked for translation, such as "Veltrano." or the quoted
    // folder name, still pass through translate. They come back as they are unless a translation
    // file has an entry for that exact text.
    for (const char *line : helpTopics()[std::size_t(topic - 1)].lines)
        text += QCoreApplication::translate("HelpTexts", line) + QStringLiteral("\r\n");
    // The trailing CR LF after the last line is kept rather than trimmed.
    return text;
}

// Assembled fresh on each call. Only the description line is translated. The program name, the
// version from the VELTRANO_VERSION build macro and the "E-Mail: " label stay as they are written.
QString aboutText()
{
    // Four lines joined by LF CR: the program's name and version, what it is, a blank line and
    // the address users write to.
    const QString sep = QStringLiteral("\n\r");
    // Three separators join four parts, with none after the last. The empty third part leaves two
    // separators next to each other, which gives the blank line between the description and the
    // address. The address is read from kContactEmail as Latin-1.
    return QStringLiteral("Veltrano %1").arg(QStringLiteral(VELTRANO_VERSION)) + sep
           + QCoreApplication::translate("HelpTexts", "Генератор QSL карточек") + sep + QString() + sep
           + QStringLiteral("E-Mail: ") + QString::fromLatin1(kContactEmail);
}

} // namespace veltrano
