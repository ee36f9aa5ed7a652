<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AdifReader</name>
    <message>
        <source>файл не читается: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
    <message>
        <source>это не текстовый файл и не лог ADIF</source>
        <translation>it is not a text file, not an ADIF log</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>ни одна запись лога не годится (записей без позывного или с испорченным полем: %1)</source>
        <translation>no record of the log can be used (records without a call sign or with a broken field: %1)</translation>
    </message>
    <message>
        <source>в логе только заголовок, QSO нет</source>
        <translation>the log has only a header, no QSO</translation>
    </message>
    <message>
        <source>в файле нет записей ADIF</source>
        <translation>the file holds no ADIF records</translation>
    </message>
    <message>
        <source>лог не читается снова: %1</source>
        <translation>the log cannot be read again: %1</translation>
    </message>
    <message>
        <source>лог изменился после чтения: запись %1 (%2) уже не там</source>
        <translation>the log changed after it was read: record %1 (%2) is no longer there</translation>
    </message>
</context>
<context>
    <name>AwardHints</name>
    <message>
        <source>WAZ (Worked All Zones, диплом журнала CQ): номер вашей зоны CQ, от 1 до 40</source>
        <translation>WAZ (Worked All Zones, the CQ magazine award): your CQ zone, 1 to 40</translation>
    </message>
    <message>
        <source>RDA (Russian Districts Award, диплом «Районы России»): код вашего района, например MO-05. Вне России оставьте пустым</source>
        <translation>RDA (Russian Districts Award): your district&apos;s code, for example MO-05. Leave it empty outside Russia</translation>
    </message>
    <message>
        <source>Диплом районов другой страны: UDA (Украина), BDA (Беларусь), KDA (Казахстан) и т. п. Впишите название диплома и код района, например KDA: AL-01 - на карточке текст стоит без подписи</source>
        <translation>Another country&apos;s districts award: UDA (Ukraine), BDA (Belarus), KDA (Kazakhstan) and the like. Type the award&apos;s name and your district&apos;s code, for example KDA: AL-01: the card shows this text without a caption</translation>
    </message>
    <message>
        <source>ITU: номер вашей зоны ITU, от 1 до 90</source>
        <translation>ITU: your ITU zone, 1 to 90</translation>
    </message>
    <message>
        <source>QTH-локатор (Maidenhead): квадрат вашего QTH, например KO85UT</source>
        <translation>QTH locator (Maidenhead grid square) of your station, for example KO85UT</translation>
    </message>
</context>
<context>
    <name>BureauOrder</name>
    <message>
        <source>/MM и /AM, без бюро</source>
        <translation>/MM and /AM, no bureau</translation>
    </message>
    <message>
        <source>страна не найдена</source>
        <translation>country not found</translation>
    </message>
    <message>
        <source>Всего: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Страна не найдена в файле стран для: %1</source>
        <translation>No country in the country file for: %1</translation>
    </message>
</context>
<context>
    <name>CardComposition</name>
    <message>
        <source>Дополнительно %1</source>
        <translation>Extra %1</translation>
    </message>
    <message>
        <source>Текст «%1» выходит за край карточки</source>
        <translation>The text &quot;%1&quot; runs off the card</translation>
    </message>
</context>
<context>
    <name>CardOutput</name>
    <message>
        <source>Точечный рисунок (*.bmp)|*.bmp</source>
        <translation>Bitmap picture (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Не удалось записать временный файл листа </source>
        <translation>Could not write the temporary sheet file </translation>
    </message>
    <message>
        <source>Не удалось сохранить изображение карточки: </source>
        <translation>Could not save the card&apos;s picture: </translation>
    </message>
</context>
<context>
    <name>CardStock</name>
    <message>
        <source>Текст «%1» ближе 3 мм к краю обреза</source>
        <translation>The text &quot;%1&quot; is closer than 3 mm to the trim</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Veltrano, генератор QSL карточек.</source>
        <translation>Veltrano, a QSL card designer.</translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation>Print this help.</translation>
    </message>
    <message>
        <source>Показать версию и используемые папки.</source>
        <translation>Print the version and the folders in use.</translation>
    </message>
    <message>
        <source>Нарисовать карточку проекта --project в файл FILE без окна; формат следует расширению FILE (.png, .jpg, .pdf, .bmp).</source>
        <translation>Draw the card of --project into FILE, without a window; the format follows FILE&apos;s suffix (.png, .jpg, .pdf, .bmp).</translation>
    </message>
    <message>
        <source>Проект карточки, которую нарисовать или по которой сделать карточки лога.</source>
        <translation>The card project to draw, or to make the cards of a log with.</translation>
    </message>
    <message>
        <source>Разрешение файлов изображений, от %1 до %2 (по умолчанию %3).</source>
        <translation>Resolution of image files, %1 to %2 (default %3).</translation>
    </message>
    <message>
        <source>Язык окон и сообщений: ru или en (по умолчанию выбранный в «Настройке», иначе язык системы).</source>
        <translation>Language of the windows and messages: ru or en (by default the one chosen in &quot;Settings&quot;, else the system&apos;s).</translation>
    </message>
    <message>
        <source>Проект карточки, который открыть.</source>
        <translation>Card project to open.</translation>
    </message>
    <message>
        <source>--lang: ru или en.</source>
        <translation>--lang: ru or en.</translation>
    </message>
    <message>
        <source>Открыть можно только один файл проекта за раз.</source>
        <translation>Only one project file can be opened at a time.</translation>
    </message>
    <message>
        <source>--cards берёт оформление из --project, а не из открываемого файла.</source>
        <translation>--cards takes its design from --project, not as a file to open.</translation>
    </message>
    <message>
        <source>--export берёт проект из --project, а не из открываемого файла.</source>
        <translation>--export takes its project from --project, not as a file to open.</translation>
    </message>
    <message>
        <source>--export требует имя файла, в который писать.</source>
        <translation>--export needs the name of the file to write.</translation>
    </message>
    <message>
        <source>--export требует --project CARD.qso.</source>
        <translation>--export needs --project CARD.qso.</translation>
    </message>
    <message>
        <source>--dpi должно быть целым числом от %1 до %2.</source>
        <translation>--dpi must be a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>--sheet должно быть 1, 2, 3 или 4.</source>
        <translation>--sheet must be 1, 2, 3 or 4.</translation>
    </message>
    <message>
        <source>не установлен</source>
        <translation>not installed</translation>
    </message>
    <message>
        <source>папки: %1
</source>
        <translation>folders: %1
</translation>
    </message>
    <message>
        <source>рядом с программой</source>
        <translation>beside the program</translation>
    </message>
    <message>
        <source>у пользователя</source>
        <translation>per user</translation>
    </message>
    <message>
        <source>настройки: %1
</source>
        <translation>settings: %1
</translation>
    </message>
    <message>
        <source>временный лист: %1
</source>
        <translation>temporary sheet: %1
</translation>
    </message>
    <message>
        <source>диалоги файлов открываются в: %1
</source>
        <translation>file dialogs start in: %1
</translation>
    </message>
    <message>
        <source>ярлык в меню: %1
</source>
        <translation>desktop entry: %1
</translation>
    </message>
    <message>
        <source>значок: %1
</source>
        <translation>icon: %1
</translation>
    </message>
    <message>
        <source>Сделать карточку на каждое QSO лога ADIF (без окна).</source>
        <translation>Make a card for each contact of an ADIF log (no window).</translation>
    </message>
    <message>
        <source>png, jpg, bmp или pdf (по умолчанию png).</source>
        <translation>png, jpg, bmp or pdf (default png).</translation>
    </message>
    <message>
        <source>Одна карточка на позывной, до двух QSO на ней.</source>
        <translation>One card per call sign, up to two contacts on it.</translation>
    </message>
    <message>
        <source>Только QSO с этой даты включительно.</source>
        <translation>Only contacts on or after this date.</translation>
    </message>
    <message>
        <source>Только QSO по эту дату включительно.</source>
        <translation>Only contacts on or before this date.</translation>
    </message>
    <message>
        <source>Только QSO на этом диапазоне (20M, 2M, 70CM...).</source>
        <translation>Only contacts on this band (20M, 2M, 70CM...).</translation>
    </message>
    <message>
        <source>Заменять уже существующие файлы карточек (и файл ADIF отправленных).</source>
        <translation>Replace card files (and the sent ADIF file) that exist already.</translation>
    </message>
    <message>
        <source>--%1 используется только с --cards.</source>
        <translation>--%1 is used only with --cards.</translation>
    </message>
    <message>
        <source>--cards требует --project CARD.qso.</source>
        <translation>--cards needs --project CARD.qso.</translation>
    </message>
    <message>
        <source>--cards требует --out DIR.</source>
        <translation>--cards needs --out DIR.</translation>
    </message>
    <message>
        <source>--format должен быть png, jpg, bmp или pdf, а не &quot;%1&quot;.</source>
        <translation>--format must be png, jpg, bmp or pdf, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--dpi должно быть целым числом от %1 до %2, а не &quot;%3&quot;.</source>
        <translation>--dpi must be a whole number from %1 to %2, not &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>--%1 должно быть датой в виде ГГГГММДД, а не &quot;%2&quot;.</source>
        <translation>--%1 must be a date as YYYYMMDD, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>не удалось прочитать проект %1: %2</source>
        <translation>cannot read the project %1: %2</translation>
    </message>
    <message>
        <source>%1 не проект карточки (старый формат или повреждённый файл).</source>
        <translation>%1 is not a card project (an old format or a damaged file).</translation>
    </message>
    <message>
        <source>veltrano: фоновый рисунок %1 не прочитан (%2): карточки будут без него.
</source>
        <translation>veltrano: the background picture %1 was not read (%2): the cards have none.
</translation>
    </message>
    <message>
        <source>не удалось прочитать лог %1: %2</source>
        <translation>cannot read the log %1: %2</translation>
    </message>
    <message>
        <source>чтение лога:</source>
        <translation>reading the log:</translation>
    </message>
    <message>
        <source>--sent-adif указывает на сам лог (%1); укажите новый файл.</source>
        <translation>--sent-adif names the log itself (%1); give a new file.</translation>
    </message>
    <message>
        <source>%1 уже существует; --overwrite заменит его.</source>
        <translation>%1 exists already; --overwrite replaces it.</translation>
    </message>
    <message>
        <source>карточка</source>
        <translation>card</translation>
    </message>
    <message>
        <source>veltrano: не записано: %1
</source>
        <translation>veltrano: not written: %1
</translation>
    </message>
    <message>
        <source>создано карточек: %1 в %2</source>
        <translation>%1 card(s) made in %2</translation>
    </message>
    <message>
        <source>QSO отсеяно фильтрами: %1</source>
        <translation>%1 contact(s) left out by the filters</translation>
    </message>
    <message>
        <source>пропущено записей лога (без позывного или с испорченным полем): %1</source>
        <translation>%1 log record(s) skipped (no call sign or a broken field)</translation>
    </message>
    <message>
        <source>не удалось сделать карточек: %1</source>
        <translation>%1 card(s) failed</translation>
    </message>
    <message>
        <source>отправленные QSO записаны в %1</source>
        <translation>sent contacts in %1</translation>
    </message>
    <message>
        <source>неизвестный формат; имя должно оканчиваться на .png, .jpg, .pdf или .bmp</source>
        <translation>unknown format; the name must end in .png, .jpg, .pdf or .bmp</translation>
    </message>
    <message>
        <source>не проект карточки или повреждённый файл</source>
        <translation>not a card project, or a damaged one</translation>
    </message>
    <message>
        <source>фоновый рисунок пропущен: </source>
        <translation>background picture left out: </translation>
    </message>
    <message>
        <source>%1 %2 из %3</source>
        <translation>%1 %2 of %3</translation>
    </message>
    <message>
        <source>это не текстовый файл и не лог ADIF</source>
        <translation>it is not a text file, not an ADIF log</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>ни одна из его записей (%1) не годится (нет позывного или испорчено поле)</source>
        <translation>none of its %1 record(s) can be used (no call sign or a broken field)</translation>
    </message>
    <message>
        <source>в логе есть заголовок, но нет ни одного QSO</source>
        <translation>the log has a header but no contacts</translation>
    </message>
    <message>
        <source>в нём нет записей ADIF</source>
        <translation>it holds no ADIF records</translation>
    </message>
    <message>
        <source>Только QSO этим видом связи (его MODE или SUBMODE: CW, SSB, FT8, FT4...).</source>
        <translation>Only contacts in this mode (its MODE or SUBMODE: CW, SSB, FT8, FT4...).</translation>
    </message>
    <message>
        <source>Только QSO, позывной которых содержит этот текст (в любом регистре).</source>
        <translation>Only contacts whose call sign contains this text (any case).</translation>
    </message>
    <message>
        <source>Пропустить QSO, у которых QSL_SENT равно Y (отправлена) или I (не отправлять); N, R, Q и пустое остаются.</source>
        <translation>Leave out contacts whose QSL_SENT is Y (sent) or I (ignore); N, R, Q and none stay in.</translation>
    </message>
    <message>
        <source>Записать записи лога о QSO, получивших карточку, со всеми полями и отметкой об отправке (QSL_SENT Y, QSLSDATE сегодня) в этот новый файл ADIF.</source>
        <translation>Write the log&apos;s records of the contacts that got a card, every field kept, marked sent (QSL_SENT Y, QSLSDATE today), to this new ADIF file.</translation>
    </message>
    <message>
        <source>С --sent-adif: как уходят карточки, QSL_SENT_VIA B (через бюро), D (напрямую) или E (электронно).</source>
        <translation>With --sent-adif: the route the cards go by, QSL_SENT_VIA B (bureau), D (direct) or E (electronic).</translation>
    </message>
    <message>
        <source>--date-format должен быть DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD или &quot;DD MMM YYYY&quot;, а не &quot;%1&quot;.</source>
        <translation>--date-format must be DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD or &quot;DD MMM YYYY&quot;, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--via должен быть B (через бюро), D (напрямую) или E (электронно), а не &quot;%1&quot;.</source>
        <translation>--via must be B (bureau), D (direct) or E (electronic), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--via используется только с --sent-adif FILE.</source>
        <translation>--via goes with --sent-adif FILE.</translation>
    </message>
    <message>
        <source>отправленные QSO не удалось записать в %1</source>
        <translation>the sent contacts could not be written to %1</translation>
    </message>
    <message>
        <source>на диске нет свободного места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись туда</source>
        <translation>no permission to write there</translation>
    </message>
    <message>
        <source>диск или носитель доступен только для чтения</source>
        <translation>the disk or medium is read-only</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>файл PDF не удалось начать</source>
        <translation>the PDF could not be started</translation>
    </message>
    <message>
        <source>нет кодировщика %1</source>
        <translation>no %1 encoder</translation>
    </message>
    <message>
        <source>--labels не открывает файл проекта.</source>
        <translation>--labels takes no project file to open.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не понято: укажите paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP[,pitch=HxV] в миллиметрах, каждое по разу</source>
        <translation>&quot;%1&quot; is not understood: give paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP[,pitch=HxV] in millimetres, each once</translation>
    </message>
    <message>
        <source>%1=%2 не два числа вида WxH%3</source>
        <translation>%1=%2 is not two numbers as WxH%3</translation>
    </message>
    <message>
        <source> (целые)</source>
        <translation> (whole numbers)</translation>
    </message>
    <message>
        <source>поля должны быть не меньше 0 мм</source>
        <translation>the margins must be 0 or more millimetres</translation>
    </message>
    <message>
        <source>%1 должно быть больше 0 (а бумага не больше 2000 мм)</source>
        <translation>the %1 must be more than 0 (and a paper at most 2000 mm)</translation>
    </message>
    <message>
        <source>не больше 100 столбцов и 100 строк</source>
        <translation>at most 100 columns and 100 rows</translation>
    </message>
    <message>
        <source>шаг должен быть не меньше наклейки, иначе наклейки налезут друг на друга</source>
        <translation>the pitch must be at least the label&apos;s size, or labels would overlap</translation>
    </message>
    <message>
        <source>наклейки выходят за край бумаги (поле + шаги + наклейка больше бумаги)</source>
        <translation>the labels run off the paper (margin + pitches + label is larger than the paper)</translation>
    </message>
    <message>
        <source>Сделать наклейки для QSO лога ADIF, один PDF размером с лист наклеек (без окна); с --sheet, --out FILE.pdf и фильтрами --cards.</source>
        <translation>Make mailing labels for the contacts of an ADIF log, one PDF at the label sheet&apos;s size (no window); with --sheet, --out FILE.pdf and the filters of --cards.</translation>
    </message>
    <message>
        <source>С --labels: начать с наклейки N первого листа (начатый лист).</source>
        <translation>With --labels: begin at label N of the first sheet (a sheet partly used).</translation>
    </message>
    <message>
        <source>С --labels --per-call: до N QSO на одной наклейке, от 1 до 20 (по умолчанию 4).</source>
        <translation>With --labels --per-call: up to N contacts on one label, 1 to 20 (default 4).</translation>
    </message>
    <message>
        <source>С --labels: log (TNX QSL, где QSL_RCVD в логе равно Y, иначе PSE QSL; по умолчанию), pse или tnx.</source>
        <translation>With --labels: log (TNX QSL where the log&apos;s QSL_RCVD is Y, else PSE QSL; default), pse or tnx.</translation>
    </message>
    <message>
        <source>С --labels: частота в МГц вместо диапазона.</source>
        <translation>With --labels: the frequency in MHz instead of the band.</translation>
    </message>
    <message>
        <source>С --labels: ваш позывной, мелко на каждой наклейке.</source>
        <translation>With --labels: your own call sign, printed small on each label.</translation>
    </message>
    <message>
        <source>--%1 используется только с --labels.</source>
        <translation>--%1 is used only with --labels.</translation>
    </message>
    <message>
        <source>--%1 не сочетается с --labels.</source>
        <translation>--%1 does not go with --labels.</translation>
    </message>
    <message>
        <source>--labels требует --out FILE.pdf.</source>
        <translation>--labels needs --out FILE.pdf.</translation>
    </message>
    <message>
        <source>--%1 должно быть целым числом от %2 до %3, а не &quot;%4&quot;.</source>
        <translation>--%1 must be a whole number from %2 to %3, not &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>--per-label используется только с --per-call.</source>
        <translation>--per-label goes with --per-call.</translation>
    </message>
    <message>
        <source>--qsl должен быть log, pse или tnx, а не &quot;%1&quot;.</source>
        <translation>--qsl must be log, pse or tnx, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>нет базы наклеек в %1 (её устанавливает пакет Debian glabels-data); укажите --sheet custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP в миллиметрах.</source>
        <translation>no label database in %1 (Debian&apos;s glabels-data package installs it); give --sheet custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP in millimetres.</translation>
    </message>
    <message>
        <source>в базе наклеек %2 нет листа &quot;%1&quot;%3.</source>
        <translation>no label sheet &quot;%1&quot; in the label database %2%3.</translation>
    </message>
    <message>
        <source> (похожие: %1)</source>
        <translation> (near: %1)</translation>
    </message>
    <message>
        <source>--start %1: на листе %2 всего наклеек: %3.</source>
        <translation>--start %1: the sheet %2 has %3 labels.</translation>
    </message>
    <message>
        <source>--out указывает на сам лог (%1); укажите новый файл.</source>
        <translation>--out names the log itself (%1); give a new file.</translation>
    </message>
    <message>
        <source>не удалось сделать наклейки из %1: %2.</source>
        <translation>cannot make labels from %1: %2.</translation>
    </message>
    <message>
        <source>veltrano: фильтры не оставили ни одного QSO из %1 в логе; %2 не записан.
</source>
        <translation>veltrano: the filters leave none of the log&apos;s %1 contact(s); %2 not written.
</translation>
    </message>
    <message>
        <source>не удалось сделать PDF наклеек.</source>
        <translation>the labels&apos; PDF could not be made.</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>наклеек: %1, листов %3: %2, в %4</source>
        <translation>%1 label(s) on %2 sheet(s) of %3 in %4</translation>
    </message>
    <message>
        <source>Бумага листа в PDF: a4 или letter (по умолчанию принятая в стране системы).</source>
        <translation>Paper of the sheet as a PDF: a4 or letter (by default the one used in the system&apos;s country).</translation>
    </message>
    <message>
        <source>--export, --sheet и --paper не сочетаются с --cards.</source>
        <translation>--export, --sheet and --paper do not go with --cards.</translation>
    </message>
    <message>
        <source>--project, --dpi, --sheet и --paper используются только с --export или --cards.</source>
        <translation>--project, --dpi, --sheet and --paper go with --export or --cards.</translation>
    </message>
    <message>
        <source>--paper должно быть a4 или letter.</source>
        <translation>--paper must be a4 or letter.</translation>
    </message>
    <message>
        <source>--paper задаёт бумагу листа в PDF: нужны --sheet и файл .pdf.</source>
        <translation>--paper sets the paper of the sheet as a PDF: it needs --sheet and a .pdf file.</translation>
    </message>
    <message>
        <source>не удалось сделать карточки из %1: %2.</source>
        <translation>cannot make cards from %1: %2.</translation>
    </message>
    <message>
        <source>С --sheet и файлом PDF: если бумага не вмещает карточки листа целиком, уменьшить лист, пока не вместит (масштаб будет назван).</source>
        <translation>With --sheet and a PDF file: if the paper cannot hold the sheet&apos;s cards whole, shrink the sheet until it does (the scale is stated).</translation>
    </message>
    <message>
        <source>--fit уменьшает лист в PDF: нужны --sheet и файл .pdf.</source>
        <translation>--fit shrinks a sheet in a PDF: it needs --sheet and a .pdf file.</translation>
    </message>
    <message>
        <source>ни один отмеченный текст не попадает на карточку</source>
        <translation>none of the ticked texts lands on the card</translation>
    </message>
    <message>
        <source>в натуральную величину помещается карточек: %1 (--sheet %1)</source>
        <translation>cards that fit at real size: %1 (--sheet %1)</translation>
    </message>
    <message>
        <source>в натуральную величину не помещается ни одна карточка</source>
        <translation>not one card fits at real size</translation>
    </message>
    <message>
        <source>, весь лист — в масштабе %1 % (--fit)</source>
        <translation>, the whole sheet at a scale of %1 % (--fit)</translation>
    </message>
    <message>
        <source>на бумаге %1 карточки листа целиком не помещаются: %2</source>
        <translation>the sheet&apos;s cards do not fit whole on %1 paper: %2</translation>
    </message>
    <message>
        <source>лист уменьшен до %1 %, чтобы карточки целиком поместились на бумаге %2</source>
        <translation>sheet shrunk to %1 % so that the cards fit whole on %2 paper</translation>
    </message>
    <message>
        <source>Дата на карточке: DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD или &quot;DD MMM YYYY&quot; (по умолчанию DD.MM.YY по-русски, &quot;DD MMM YYYY&quot; на других языках).</source>
        <translation>The date on the card: DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD or &quot;DD MMM YYYY&quot; (by default DD.MM.YY in Russian, &quot;DD MMM YYYY&quot; in other languages).</translation>
    </message>
    <message>
        <source>Нарисовать вместо карточки лист для печати с N карточками (от 1 до 4). С --labels: лист наклеек, его фирма и номер, как их называет база наклеек (&quot;Avery L7160&quot;), или custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP[,pitch=HxV] в миллиметрах; без --sheet — лист бумаги вашей страны: Avery 5160 на Letter, Avery L7160 на A4.</source>
        <translation>Draw the print sheet with N cards (1 to 4) instead of the card. With --labels: the label sheet, its brand and part as the label database names it (&quot;Avery L7160&quot;), or custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP[,pitch=HxV] in millimetres; without --sheet, the sheet of your country&apos;s paper: Avery 5160 on Letter, Avery L7160 on A4.</translation>
    </message>
    <message>
        <source>файл настроек %1 не прочитан (%2): настройки этого запуска не сохранятся.</source>
        <translation>settings file %1 not read (%2): this run&apos;s settings will not be kept.</translation>
    </message>
    <message>
        <source>остановлено по %1 до первой карточки: ничего не записано.
</source>
        <translation>stopped by %1 before the first card: nothing written.
</translation>
    </message>
    <message>
        <source>Продолжить остановленный запуск с тем же логом и выбором: готовые файлы карточек остаются, делаются остальные; файл ADIF отправленных называет все.</source>
        <translation>Continue a stopped run with the same log and choices: the card files made stay, the rest are made; the sent ADIF file names them all.</translation>
    </message>
    <message>
        <source>--continue оставляет готовые карточки, --overwrite делает их заново: укажите одно из двух.</source>
        <translation>--continue keeps the cards made, --overwrite makes them again: give one of the two.</translation>
    </message>
    <message>
        <source>в папке %2 уже есть файлы карточек: %1 (%3); --overwrite заменит их, --continue оставит их и сделает остальные.</source>
        <translation>%1 card file(s) exist already in %2 (%3); --overwrite replaces them, --continue keeps them and makes the rest.</translation>
    </message>
    <message>
        <source>оставлено готовых карточек: %1</source>
        <translation>%1 card(s) already there kept</translation>
    </message>
    <message>
        <source>остановлено по %1: не сделано карточек: %2 (--continue сделает их)</source>
        <translation>stopped by %1: %2 card(s) not made (--continue makes them)</translation>
    </message>
    <message>
        <source>лист наклеек</source>
        <translation>label sheet</translation>
    </message>
    <message>
        <source>остановлено по %1 при чтении лога: наклейки не записаны.
</source>
        <translation>stopped by %1 while reading the log: no labels written.
</translation>
    </message>
    <message>
        <source>остановлено по %1: PDF наклеек %2 не записан, QSO не отмечены отправленными.
</source>
        <translation>stopped by %1: the labels&apos; PDF %2 not written, no contact marked as sent.
</translation>
    </message>
    <message>
        <source>сигнал %1 пришёл, когда PDF был готов: он записан</source>
        <translation>%1 came when the PDF was ready: it is written</translation>
    </message>
    <message>
        <source>%1 %2: это папка, а не файл.</source>
        <translation>%1 %2: a folder, not a file.</translation>
    </message>
    <message>
        <source>%1 %2: папки %3 нет.</source>
        <translation>%1 %2: the folder %3 does not exist.</translation>
    </message>
    <message>
        <source>%1 %2: %3 не папка.</source>
        <translation>%1 %2: %3 is not a folder.</translation>
    </message>
    <message>
        <source>%1 %2: в папку %3 нельзя записать (%4).</source>
        <translation>%1 %2: cannot write into the folder %3 (%4).</translation>
    </message>
    <message>
        <source>%1 %2: это файл, а не папка.</source>
        <translation>%1 %2: a file, not a folder.</translation>
    </message>
    <message>
        <source>%1 %2: не удалось создать папку.</source>
        <translation>%1 %2: cannot make the folder.</translation>
    </message>
    <message>
        <source>%1 %2: в папку нельзя записать (%3).</source>
        <translation>%1 %2: cannot write into the folder (%3).</translation>
    </message>
    <message>
        <source>Папка для файлов карточек (создаётся, если её нет); имя на .pdf: все карточки в одном PDF, страница на карточку.</source>
        <translation>Folder for the card files (made when missing); a name ending .pdf: all cards in one PDF, a page a card.</translation>
    </message>
    <message>
        <source>--out %1 — один PDF всех карточек; --format %2 делает по файлу на карточку в папке.</source>
        <translation>--out %1 is one PDF of all cards; --format %2 makes a file a card in a folder.</translation>
    </message>
    <message>
        <source>--sent-adif и --out называют один файл (%1).</source>
        <translation>--sent-adif and --out name the same file (%1).</translation>
    </message>
    <message>
        <source>veltrano: PDF нельзя дописать с места остановки: %1 делается заново целиком.
</source>
        <translation>veltrano: a PDF cannot be continued where it stopped: %1 is made whole again.
</translation>
    </message>
    <message>
        <source>PDF не удалось сделать</source>
        <translation>the PDF could not be made</translation>
    </message>
    <message>
        <source>остановлено по %1: PDF закончен на сделанных карточках, не сделано: %2 (--continue сделает PDF заново целиком)</source>
        <translation>stopped by %1: the PDF ends with the cards made, %2 not made (--continue makes the whole PDF again)</translation>
    </message>
    <message>
        <source>Порядок карточек и наклеек: log (порядок лога, по умолчанию), call (по позывному) или bureau (для бюро: пачки по странам DXCC, в порядке их префиксов; имена файлов карточек начинаются с номера в этом порядке).</source>
        <translation>Order of the cards and labels: log (the log&apos;s order, default), call (by call sign) or bureau (for the bureau: packets by DXCC entity in the order of their prefixes; card file names start with their position in that order).</translation>
    </message>
    <message>
        <source>С --sort bureau: файл стран cty.csv (по умолчанию выбранный в «Настройка» или из пакета hamradio-files).</source>
        <translation>With --sort bureau: the country file cty.csv (default: the one chosen in Settings, or the one of the hamradio-files package).</translation>
    </message>
    <message>
        <source>--sort должен быть log, call или bureau, а не &quot;%1&quot;.</source>
        <translation>--sort must be log, call or bureau, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--cty используется только с --sort bureau.</source>
        <translation>--cty is used only with --sort bureau.</translation>
    </message>
    <message>
        <source>--cty требует путь к файлу cty.csv.</source>
        <translation>--cty needs the path of a cty.csv file.</translation>
    </message>
    <message>
        <source>--%1 используется только с --cards или --labels.</source>
        <translation>--%1 is used only with --cards or --labels.</translation>
    </message>
    <message>
        <source>пачки для бюро:
</source>
        <translation>packets for the bureau:
</translation>
    </message>
    <message>
        <source>Размер карточки в миллиметрах, ШxВ: 140x90 или 139.7x88.9 (IARU); рисунок вписывается равномерно, фон заполняет всю карточку.</source>
        <translation>The card size in millimetres, WxH: 140x90 or 139.7x88.9 (IARU); the design is scaled evenly to fit, the background fills the whole card.</translation>
    </message>
    <message>
        <source>Файл для типографии: выпуск фона MM миллиметров за линию обреза с каждой стороны (обычно 3), без рамки; в PDF — метки обреза, TrimBox и BleedBox. Без --size — карточка 140x90.</source>
        <translation>A file for the print shop: the background runs MM millimetres past the trim on every side (usually 3), no frame; in a PDF crop marks, TrimBox and BleedBox. Without --size the card is 140x90.</translation>
    </message>
    <message>
        <source>Качество JPEG, от %1 до %2 (по умолчанию %3).</source>
        <translation>JPEG quality, %1 to %2 (default %3).</translation>
    </message>
    <message>
        <source>--size и --bleed задают размер карточки и не сочетаются с --sheet.</source>
        <translation>--size and --bleed set the card&apos;s size and do not go with --sheet.</translation>
    </message>
    <message>
        <source>--size должно быть шириной и высотой в миллиметрах, например 140x90, каждая от %1 до %2.</source>
        <translation>--size must be a width and height in millimetres, such as 140x90, each from %1 to %2.</translation>
    </message>
    <message>
        <source>--bleed должно быть числом миллиметров от 0 до %1.</source>
        <translation>--bleed must be a number of millimetres from 0 to %1.</translation>
    </message>
    <message>
        <source>--quality должно быть целым числом от %1 до %2.</source>
        <translation>--quality must be a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>--quality задаёт качество JPEG: нужен файл .jpg.</source>
        <translation>--quality sets the JPEG quality: it needs a .jpg file.</translation>
    </message>
</context>
<context>
    <name>CountryFile</name>
    <message>
        <source>Для порядка бюро нужен файл стран cty.csv: %1. Его устанавливает пакет Debian hamradio-files (%2); более новый файл с country-files.com можно выбрать в «Настройка» или указать с --cty FILE.</source>
        <translation>The bureau&apos;s order needs the country file cty.csv: %1. Debian&apos;s package hamradio-files installs it (%2); a newer file from country-files.com can be chosen in Settings or given with --cty FILE.</translation>
    </message>
    <message>
        <source>файл стран %1 не читается: %2</source>
        <translation>the country file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>в %1 нет ни одной страны в формате cty.csv</source>
        <translation>%1 holds no country in the cty.csv format</translation>
    </message>
</context>
<context>
    <name>ElementTable</name>
    <message>
        <source>Позывной</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Регион</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>A-Z DA</source>
        <translation>Other DA</translation>
    </message>
    <message>
        <source>QTH -Loc</source>
        <translation>QTH locator</translation>
    </message>
</context>
<context>
    <name>ErrorTexts</name>
    <message>
        <source>файл PDF не удалось начать</source>
        <translation>the PDF could not be started</translation>
    </message>
    <message>
        <source>нет кодировщика %1</source>
        <translation>no %1 encoder</translation>
    </message>
    <message>
        <source>Принтер не принял задание.</source>
        <translation>The printer did not accept the job.</translation>
    </message>
    <message>
        <source>принтер не принял следующую страницу</source>
        <translation>the printer refused a new page</translation>
    </message>
    <message>
        <source>ни один отмеченный текст не попадает на карточку</source>
        <translation>none of the ticked texts lands on the card</translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message>
        <source>PNG-рисунок (*.png)|*.png|JPEG-рисунок (*.jpg)|*.jpg|PDF-документ (*.pdf)|*.pdf|Точечный рисунок (*.bmp)|*.bmp</source>
        <translation>PNG picture (*.png)|*.png|JPEG picture (*.jpg)|*.jpg|PDF document (*.pdf)|*.pdf|Bitmap picture (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Экспорт листа</source>
        <translation>Export sheet</translation>
    </message>
    <message>
        <source>Экспорт карточки</source>
        <translation>Export card</translation>
    </message>
    <message>
        <source>Файл %1 уже существует.
Заменить его?</source>
        <translation>The file %1 exists already.
Replace it?</translation>
    </message>
    <message>
        <source>Разрешение</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Разрешение рисунка:</source>
        <translation>Picture resolution:</translation>
    </message>
    <message>
        <source>Не удалось экспортировать в файл %1: %2</source>
        <translation>Could not export to the file %1: %2</translation>
    </message>
    <message>
        <source>Бумага</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Бумага листа:</source>
        <translation>Paper of the sheet:</translation>
    </message>
    <message>
        <source>%1 × %2 мм</source>
        <translation>%1 × %2 mm</translation>
    </message>
    <message>
        <source>Как в конструкторе</source>
        <translation>As in the designer</translation>
    </message>
    <message>
        <source>IARU %1</source>
        <translation>IARU %1</translation>
    </message>
    <message>
        <source>Другой размер…</source>
        <translation>Another size…</translation>
    </message>
    <message>
        <source>Размер карточки</source>
        <translation>Card size</translation>
    </message>
    <message>
        <source>Размер карточки при печати:</source>
        <translation>The printed card&apos;s size:</translation>
    </message>
    <message>
        <source>Ширина и высота в миллиметрах (например, 100x150):</source>
        <translation>Width and height in millimetres (such as 100x150):</translation>
    </message>
    <message>
        <source>Размер «%1» не понят: нужны ширина и высота в миллиметрах, каждая от %2 до %3, например 100x150.</source>
        <translation>The size &quot;%1&quot; is not understood: give a width and height in millimetres, each from %2 to %3, such as 100x150.</translation>
    </message>
    <message>
        <source>Без выпуска, с рамкой</source>
        <translation>No bleed, with the frame</translation>
    </message>
    <message>
        <source>Для типографии: выпуск %1 мм, метки обреза</source>
        <translation>For the print shop: %1 mm bleed, crop marks</translation>
    </message>
    <message>
        <source>Для типографии</source>
        <translation>For the print shop</translation>
    </message>
    <message>
        <source>Фон за линию обреза:</source>
        <translation>Background past the trim:</translation>
    </message>
    <message>
        <source>Качество JPEG</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>Качество JPEG (100 — лучшее):</source>
        <translation>JPEG quality (100 is best):</translation>
    </message>
</context>
<context>
    <name>HelpTexts</name>
    <message>
        <source>УСТАНОВКА</source>
        <translation>INSTALLATION</translation>
    </message>
    <message>
        <source> УСТАНОВКА</source>
        <translation> INSTALLATION</translation>
    </message>
    <message>
        <source>1.Распакуйте содержимое архива в заранее созданную папку. </source>
        <translation>1.Unpack the archive into a folder made beforehand. </translation>
    </message>
    <message>
        <source>Например C:\Program Files\Veltrano</source>
        <translation>For example C:\Program Files\Veltrano</translation>
    </message>
    <message>
        <source>2.После установки программы запустите файл &quot;Veltrano&quot;</source>
        <translation>2.Once the program is installed, run the file &quot;Veltrano&quot;</translation>
    </message>
    <message>
        <source>ЗАПОЛНЕНИЕ И РЕДАКТИРОВАНИЕ ДАННЫХ</source>
        <translation>FILLING IN AND EDITING THE DATA</translation>
    </message>
    <message>
        <source>Очистите все окна данных от надписей (если они появятся при открытии программы)</source>
        <translation>Clear every data box of its text (if any shows when the program opens)</translation>
    </message>
    <message>
        <source>Заполните необходимые окна данных своими данными.</source>
        <translation>Fill in the data boxes you need with your own data.</translation>
    </message>
    <message>
        <source>Незаполненное окно данных на карточке не будет отражаться.</source>
        <translation>A data box left empty does not show on the card.</translation>
    </message>
    <message>
        <source>Выбор типа шрифта:</source>
        <translation>Choosing the font face:</translation>
    </message>
    <message>
        <source>-    	щелчок по выбранному окну</source>
        <translation>-    	click the chosen box</translation>
    </message>
    <message>
        <source>-	откройте &quot;ФОРМАТ&quot;  </source>
        <translation>-	open &quot;FORMAT&quot;  </translation>
    </message>
    <message>
        <source>-	выберите &quot;ШРИФТ ТЕКУЩЕГО ЭЛЕМЕНТА&quot;</source>
        <translation>-	choose &quot;FONT OF THE CURRENT ELEMENT&quot;</translation>
    </message>
    <message>
        <source>-	выберите шрифт и начертание, &quot;ОК&quot;</source>
        <translation>-	choose the font and its style, &quot;OK&quot;</translation>
    </message>
    <message>
        <source>Выбор размера шрифта:</source>
        <translation>Choosing the font size:</translation>
    </message>
    <message>
        <source>Выбор размера шрифта в квадратном окошке возле каждого окна данных</source>
        <translation>Type the font size into the small square box beside each data box</translation>
    </message>
    <message>
        <source>Выбор цвета шрифта:</source>
        <translation>Choosing the font color:</translation>
    </message>
    <message>
        <source>-	щелчок по выбранному окну</source>
        <translation>-	click the chosen box</translation>
    </message>
    <message>
        <source>-	выберите &quot;ЦВЕТ ТЕКУЩЕГО ЭЛЕМЕНТА&quot;</source>
        <translation>-	choose &quot;COLOR OF THE CURRENT ELEMENT&quot;</translation>
    </message>
    <message>
        <source>-	выберите цвет, &quot;ОК&quot;</source>
        <translation>-	choose the color, &quot;OK&quot;</translation>
    </message>
    <message>
        <source>Выбор фонового рисунка:</source>
        <translation>Choosing the background picture:</translation>
    </message>
    <message>
        <source>-	откройте &quot;ФОН&quot;  </source>
        <translation>-	open &quot;BACKGROUND&quot;  </translation>
    </message>
    <message>
        <source>-	выберите &quot;ФОНОВЫЙ РИСУНОК&quot;</source>
        <translation>-	choose &quot;BACKGROUND PICTURE&quot;</translation>
    </message>
    <message>
        <source>-	выбрать любой рисунок, находящийся в вашем компьютере</source>
        <translation>-	choose any picture on your computer</translation>
    </message>
    <message>
        <source>-	&quot;ВЫБРАТЬ&quot;, на экране фонового рисунка появится рисунок</source>
        <translation>-	&quot;OPEN&quot;: the picture shows in the background picture box</translation>
    </message>
    <message>
        <source>Удаление фонового рисунка:</source>
        <translation>Removing the background picture:</translation>
    </message>
    <message>
        <source>-	выберите &quot;УДАЛИТЬ РИСУНОК&quot;</source>
        <translation>-	choose &quot;REMOVE PICTURE&quot;</translation>
    </message>
    <message>
        <source>ИМЕНЕНИЕ ДИЗАЙНА КАРТОЧКИ</source>
        <translation>CHANGING THE CARD&apos;S DESIGN</translation>
    </message>
    <message>
        <source>Для просмотра QSL карточки нажмите кнопку </source>
        <translation>To see the QSL card, press the button </translation>
    </message>
    <message>
        <source>&quot;КОНСТРУКТОР&quot; под экраном фонового рисунка.</source>
        <translation>&quot;DESIGNER&quot; under the background picture box.</translation>
    </message>
    <message>
        <source>Для изменения положения надписи на QSL карточке, </source>
        <translation>To move a text on the QSL card, </translation>
    </message>
    <message>
        <source>нажмите на надпись ЛЕВОЙ  кнопкой мышки и не </source>
        <translation>press the LEFT mouse button on the text and, </translation>
    </message>
    <message>
        <source>отпуская ее перетаскиваем надпись на нужное место и </source>
        <translation>holding it down, drag the text where you want it and </translation>
    </message>
    <message>
        <source>отпускаем ЛЕВУЮ кнопку.</source>
        <translation>release the LEFT button.</translation>
    </message>
    <message>
        <source>ПРОСМОТР ПЕРЕД ПЕЧАТЬЮ</source>
        <translation>PRINT PREVIEW</translation>
    </message>
    <message>
        <source>После завершения конструирования QSL </source>
        <translation>Once the QSL card is designed, </translation>
    </message>
    <message>
        <source>карточки можно посмотреть как она выглядит на листе. </source>
        <translation>you can see how it looks on the sheet. </translation>
    </message>
    <message>
        <source>Для этого в окошке количество карточек на листе </source>
        <translation>To do so, in the cards-per-sheet box </translation>
    </message>
    <message>
        <source>выбираете количество от 1 до 4 и нажимаете кнопку </source>
        <translation>choose a number from 1 to 4 and press the button </translation>
    </message>
    <message>
        <source>&quot;ПРОСМОТР&quot;. Отсюда можно и распечатать карточку, </source>
        <translation>&quot;PREVIEW&quot;. From there you can also print the card </translation>
    </message>
    <message>
        <source>нажав кнопку &quot;ПЕЧАТЬ&quot;</source>
        <translation>by pressing the button &quot;PRINT&quot;</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ КАРТОЧКИ В ГРАФИЧЕСКИЙ ФАЙЛ</source>
        <translation>SAVING THE CARD&apos;S PICTURE IN AN IMAGE FILE</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ КАРТОЧКИ В </source>
        <translation>SAVING THE CARD&apos;S PICTURE IN AN </translation>
    </message>
    <message>
        <source>ГРАФИЧЕСКИЙ ФАЙЛ</source>
        <translation>IMAGE FILE</translation>
    </message>
    <message>
        <source>Программа позволяет сохранить вашу карточку в </source>
        <translation>The program can save your card in </translation>
    </message>
    <message>
        <source>графический файл (формат BMP), например, для </source>
        <translation>an image file (BMP format), for instance for </translation>
    </message>
    <message>
        <source>последующей отправки по электронной почте (E-QSL). </source>
        <translation>sending it by e-mail later (E-QSL). </translation>
    </message>
    <message>
        <source>Для этого, в режиме конструктора, нажмите на кнопку </source>
        <translation>To do so, in the designer, press the button </translation>
    </message>
    <message>
        <source>&quot;Сохранить&quot;, выберите папку для сохранения и </source>
        <translation>&quot;Save&quot;, choose a folder to save into and </translation>
    </message>
    <message>
        <source>сохраните карточку.</source>
        <translation>save the card.</translation>
    </message>
    <message>
        <source>Примечание: сохраненная таким образом карточка, не </source>
        <translation>Note: a card saved this way cannot </translation>
    </message>
    <message>
        <source>подлежит изменению в программе Veltrano.</source>
        <translation>be changed in Veltrano.</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ МАКЕТА ЛИСТА В ГРАФИЧЕСКИЙ ФАЙЛ</source>
        <translation>SAVING THE SHEET&apos;S PICTURE IN AN IMAGE FILE</translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ МАКЕТА ЛИСТА В </source>
        <translation>SAVING THE SHEET&apos;S PICTURE IN AN </translation>
    </message>
    <message>
        <source>Программа позволяет сохранить макет листа, </source>
        <translation>The program can save the sheet layout </translation>
    </message>
    <message>
        <source>с размещенными на нем от 1-й до 4-х карточек. Для </source>
        <translation>with 1 to 4 cards placed on it. To </translation>
    </message>
    <message>
        <source>этого, в режиме &quot;Предварительный просмотр и печать&quot; </source>
        <translation>do so, in &quot;Print preview and printing&quot; </translation>
    </message>
    <message>
        <source>нажмите &quot;Сохранить&quot;, выберите папку для сохранения и </source>
        <translation>press &quot;Save&quot;, choose a folder to save into and </translation>
    </message>
    <message>
        <source>сохраните макет.</source>
        <translation>save the layout.</translation>
    </message>
    <message>
        <source>Примечание: сохраненный таким </source>
        <translation>Note: a layout saved this </translation>
    </message>
    <message>
        <source>образом макет, не подлежит изменению в программе </source>
        <translation>way cannot be changed in </translation>
    </message>
    <message>
        <source>СОХРАНЕНИЕ/ОТКРЫТИЕ ПРОЕКТА КАРТОЧКИ</source>
        <translation>SAVING/OPENING A CARD PROJECT</translation>
    </message>
    <message>
        <source>Сохраненную таким образом карточку, можно </source>
        <translation>A card saved this way can </translation>
    </message>
    <message>
        <source>измененить в программе Veltrano при её отркытии.</source>
        <translation>be changed in Veltrano when you open it.</translation>
    </message>
    <message>
        <source>Создайте папку &quot;Проект&quot; (допустим в папке </source>
        <translation>Make a folder &quot;Project&quot; (say, in the folder </translation>
    </message>
    <message>
        <source>Для сохранения сконструированной QSL </source>
        <translation>To save the designed QSL </translation>
    </message>
    <message>
        <source>карточки необходимо закрыть окно &quot;ПЕЧАТЬ&quot;, закрыть </source>
        <translation>card, close the window &quot;PRINT&quot;, close </translation>
    </message>
    <message>
        <source>окно &quot;КОНСТРУКТОР&quot; (кнопка &quot;ЗАКРЫТЬ&quot;).</source>
        <translation>the window &quot;DESIGNER&quot; (button &quot;CLOSE&quot;).</translation>
    </message>
    <message>
        <source>Нажмите &quot;ФАЙЛ&quot;, нажмите &quot;СОХРАНИТЬ </source>
        <translation>Choose &quot;FILE&quot;, choose &quot;SAVE </translation>
    </message>
    <message>
        <source>ПРОЕКТ&quot; задайте имя проекта и сохраните его в папке </source>
        <translation>AS…&quot;, give the project a name and save it in the folder </translation>
    </message>
    <message>
        <source>&quot;ПРОЕКТ&quot;.</source>
        <translation>&quot;PROJECT&quot;.</translation>
    </message>
    <message>
        <source>Для открытия сохраненного проекта - &quot;ФАЙЛ&quot; - </source>
        <translation>To open a saved project - &quot;FILE&quot; - </translation>
    </message>
    <message>
        <source>&quot;ОТКРЫТЬ ПРОЕКТ&quot; - открыть папку &quot;ПРОЕКТ&quot; - </source>
        <translation>&quot;OPEN PROJECT&quot; - open the folder &quot;PROJECT&quot; - </translation>
    </message>
    <message>
        <source>выбрать нужный проект - &quot;ОТКРЫТЬ&quot;.</source>
        <translation>choose the project - &quot;OPEN&quot;.</translation>
    </message>
    <message>
        <source>РАЗНОЕ</source>
        <translation>MISCELLANEOUS</translation>
    </message>
    <message>
        <source>Если при просмотре будут видны не все </source>
        <translation>If the preview does not show all of </translation>
    </message>
    <message>
        <source>рамки карточки, то необходимо:</source>
        <translation>the card&apos;s frame lines, then:</translation>
    </message>
    <message>
        <source>Нажать &quot;ФАЙЛ&quot; - &quot;НАСТРОЙКА&quot; - выбрать </source>
        <translation>Choose &quot;FILE&quot; - &quot;SETTINGS&quot; - choose </translation>
    </message>
    <message>
        <source>СОВЕТЫ:</source>
        <translation>TIPS:</translation>
    </message>
    <message>
        <source>1. Для того чтобы ваша карточка отличалась </source>
        <translation>1. To make your card stand out </translation>
    </message>
    <message>
        <source>от других, используйте устаноавливаемые шрифты. Их </source>
        <translation>from others, use fonts you install yourself. They </translation>
    </message>
    <message>
        <source>можно скачать в интернете.</source>
        <translation>can be downloaded from the internet.</translation>
    </message>
    <message>
        <source>2.Для отпраки QSL карточки по интернет, сохраните её </source>
        <translation>2.To send a QSL card over the internet, save it </translation>
    </message>
    <message>
        <source>в графическом файле из режима &quot;Конструктор&quot;, затем </source>
        <translation>in an image file from the &quot;Designer&quot;, then </translation>
    </message>
    <message>
        <source>прикрепите к письму этот файл и отправьте.</source>
        <translation>attach that file to a message and send it.</translation>
    </message>
    <message>
        <source>Не отправляйте своим корреспондентам файлы </source>
        <translation>Do not send your correspondents card project </translation>
    </message>
    <message>
        <source>проектов карточек (*.qso), т.к. в них не сохраняется </source>
        <translation>files (*.qso): they do not hold the </translation>
    </message>
    <message>
        <source>фоновый рисунок (только путь к нему на вашем ПК), а </source>
        <translation>background picture (only its path on your PC), and </translation>
    </message>
    <message>
        <source>шрифты, которыми вы пользовались, могут отсутствовать на ПК </source>
        <translation>the fonts you used may be missing on your correspondent&apos;s </translation>
    </message>
    <message>
        <source>корреспондента, так, что он может получить карточку с </source>
        <translation>PC, so that they may get a card with </translation>
    </message>
    <message>
        <source>белым фоном и стандартными надписями.</source>
        <translation>a white background and plain texts.</translation>
    </message>
    <message>
        <source>3. Создайте и сохраните  проект вашей карточки с </source>
        <translation>3. Make and save a project of your card with </translation>
    </message>
    <message>
        <source>пустым LOG.</source>
        <translation>an empty LOG.</translation>
    </message>
    <message>
        <source>Это поможет оперативно открыть карточку, вписать в </source>
        <translation>It lets you quickly open the card, type into </translation>
    </message>
    <message>
        <source>LOG корреспондента, сохранить карточку в </source>
        <translation>the LOG the correspondent, save the card in </translation>
    </message>
    <message>
        <source>графический файл и отправить по почте!</source>
        <translation>an image file and send it by e-mail!</translation>
    </message>
    <message>
        <source>3. Программа располагает &quot;Адаптивными помощниками&quot; </source>
        <translation>3. The program has &quot;Adaptive helpers&quot; </translation>
    </message>
    <message>
        <source>- читайте всплывающие надписи, когда подводите </source>
        <translation>- read the tips that pop up when you move </translation>
    </message>
    <message>
        <source>указатель мышки к какому-либо объекту (Например к </source>
        <translation>the mouse pointer over something (for example over </translation>
    </message>
    <message>
        <source>кнопкам).</source>
        <translation>buttons).</translation>
    </message>
    <message>
        <source>Генератор QSL карточек</source>
        <translation>QSL card designer</translation>
    </message>
    <message>
        <source>В LINUX (Debian 12 и похожие системы)</source>
        <translation>ON LINUX (Debian 12 and similar systems)</translation>
    </message>
    <message>
        <source>Пакетом: команда scripts/package в папке исходных текстов собирает пакет build/package/veltrano_&lt;версия&gt;_&lt;архитектура&gt;.deb. Установите его: sudo apt install ./build/package/veltrano_*.deb. Программа появится в меню приложений, файлы проектов .qso будут открываться из файлового менеджера, а из терминала её запускает команда veltrano.</source>
        <translation>As a package: scripts/package, run in the source folder, builds build/package/veltrano_&lt;version&gt;_&lt;architecture&gt;.deb. Install it with sudo apt install ./build/package/veltrano_*.deb. The program then appears in the applications menu, .qso project files open from the file manager, and the command veltrano starts it from a terminal.</translation>
    </message>
    <message>
        <source>Без установки: scripts/run ставит недостающие пакеты Debian (через sudo apt-get), собирает программу в папке build и запускает её. scripts/test так же ставит пакеты и собирает программу, затем прогоняет все её проверки.</source>
        <translation>Without installing: scripts/run installs the Debian packages that are missing (with sudo apt-get), builds the program in the folder build and starts it. scripts/test installs and builds the same way, then runs all of the program&apos;s tests.</translation>
    </message>
    <message>
        <source>Из сборки в любую папку: sudo cmake --install build (или cmake --install build --prefix ~/.local).</source>
        <translation>From the build into any folder: sudo cmake --install build (or cmake --install build --prefix ~/.local).</translation>
    </message>
    <message>
        <source>Копия, запущенная из своей папки сборки, хранит настройку opt.opt и временный лист veltrano.bmp рядом с программой; установленная копия — в ~/.config/Veltrano и ~/.cache/Veltrano. Команда veltrano --version показывает, какие папки используются.</source>
        <translation>A copy run from its own build folder keeps its setting opt.opt and the temporary sheet veltrano.bmp beside the program; an installed copy keeps them in ~/.config/Veltrano and ~/.cache/Veltrano. The command veltrano --version shows which folders are in use.</translation>
    </message>
    <message>
        <source>КАРТОЧКИ ПО ЛОГУ</source>
        <translation>CARDS FROM A LOG</translation>
    </message>
    <message>
        <source>&quot;Файл&quot; - &quot;Карточки по логу…&quot; делает карточки сразу для многих QSO из лога ADIF (файл *.adi из вашего аппаратного журнала). Оформление берётся из текущей карточки: тексты, шрифты, цвета, фоновый рисунок и положения надписей; в LOG каждой карточки встают позывной корреспондента и его QSO из лога.</source>
        <translation>&quot;File&quot; - &quot;Cards from a log…&quot; makes cards for many QSOs of an ADIF log at once (the *.adi file your logging program exports). The design is the current card&apos;s: texts, fonts, colors, background picture and the places of the texts; the LOG of each card gets the other station&apos;s call sign and its QSOs from the log.</translation>
    </message>
    <message>
        <source>1. Выберите файл лога. Окно покажет список его QSO и карточку выбранного QSO. Отметьте нужные QSO (&quot;Отметить все&quot;, &quot;Снять все&quot;) или сузьте список: даты &quot;С&quot; и &quot;по&quot;, диапазон, вид связи, часть позывного, &quot;Не отправленные&quot; (QSO, у которых в логе QSL_SENT не Y).</source>
        <translation>1. Choose the log file. The window lists its QSOs and shows the card of the selected one. Check the QSOs you want (&quot;Check all&quot;, &quot;Uncheck all&quot;) or narrow the list: dates &quot;From&quot; and &quot;to&quot;, band, mode, part of a call sign, &quot;Not sent&quot; (QSOs whose QSL_SENT in the log is not Y).</translation>
    </message>
    <message>
        <source>2. &quot;Карточки&quot;: одна на каждое QSO или одна на позывной (до двух QSO одного позывного на карточке, если в данных карточки включена вторая строка LOG). &quot;Дата&quot; выбирает, как дата QSO пишется на карточке.</source>
        <translation>2. &quot;Cards&quot;: one for each QSO, or one per call sign (up to two QSOs of one call sign on a card when the card&apos;s second LOG row is on). &quot;Date&quot; chooses how the QSO date is written on the card.</translation>
    </message>
    <message>
        <source>3. &quot;Вывод&quot;: файлы изображений (PNG, JPEG, PDF или BMP с выбранным разрешением) в папку, печать листами (от 1 до 4 карточек на листе; перед печатью выбираются принтер, бумага и число копий), один файл PDF со всеми карточками или печать на готовых карточках (см. &quot;ГОТОВЫЕ КАРТОЧКИ И КАЛИБРОВКА ПРИНТЕРА&quot;).</source>
        <translation>3. &quot;Output&quot;: image files (PNG, JPEG, PDF or BMP at the chosen resolution) in a folder, printed sheets (1 to 4 cards a sheet; the printer, paper and number of copies are chosen before printing), one PDF file holding every card, or printing on pre-printed cards (see &quot;PRE-PRINTED CARDS AND PRINTER CALIBRATION&quot;).</translation>
    </message>
    <message>
        <source>4. Отметьте &quot;Записать ADIF отправленных QSL&quot;, и программа запишет новый файл ADIF с QSO, на которые сделаны карточки, отмеченными как отправленные (QSL_SENT Y и дата отправки): импортируйте его в свой журнал. Сам лог программа не изменяет.</source>
        <translation>4. Tick &quot;Write an ADIF file of the sent QSLs&quot; and the program writes a new ADIF file of the QSOs that got a card, marked as sent (QSL_SENT Y and the date sent): import it into your logging program. The log itself is never changed.</translation>
    </message>
    <message>
        <source>5. Нажмите &quot;Создать&quot;. &quot;Отмена&quot; останавливает работу после текущей карточки; файл отправленных QSL тогда называет только сделанные карточки.</source>
        <translation>5. Press &quot;Make&quot;. &quot;Cancel&quot; stops after the card being made; the file of sent QSLs then names only the cards that were made.</translation>
    </message>
    <message>
        <source>НАКЛЕЙКИ ПО ЛОГУ</source>
        <translation>LABELS FROM A LOG</translation>
    </message>
    <message>
        <source>&quot;Файл&quot; - &quot;Наклейки по логу…&quot; печатает адресные наклейки для конвертов и карточек: &quot;To Radio&quot; и позывной, &quot;via&quot; из поля QSL_VIA лога, таблица QSO, PSE QSL или TNX QSL и ваш позывной.</source>
        <translation>&quot;File&quot; - &quot;Labels from a log…&quot; prints address labels for envelopes and cards: &quot;To Radio&quot; and the call sign, &quot;via&quot; from the log&apos;s QSL_VIA field, a table of the QSOs, PSE QSL or TNX QSL, and your call sign.</translation>
    </message>
    <message>
        <source>1. Выберите файл лога; QSO отмечаются и фильтруются так же, как в &quot;Карточках по логу&quot;.</source>
        <translation>1. Choose the log file; QSOs are checked and filtered as in &quot;Cards from a log&quot;.</translation>
    </message>
    <message>
        <source>2. &quot;Лист наклеек&quot;: найдите лист в базе по марке и номеру (например Avery L7160 на A4 или Avery 5160 на Letter) или задайте &quot;Свой лист, мм&quot;: бумагу, размер наклейки, столбцы и строки, поля. Базу листов устанавливает пакет Debian glabels-data. Пока вы не выбрали лист, окно предлагает лист бумаги вашей страны.</source>
        <translation>2. &quot;Sheet of labels&quot;: find the sheet in the database by brand and part (for example Avery L7160 on A4 or Avery 5160 on Letter), or give a &quot;Custom sheet, mm&quot;: the paper, the label&apos;s size, columns and rows, margins. Debian&apos;s glabels-data package installs the database. Until you choose a sheet, the window offers one for your country&apos;s paper.</translation>
    </message>
    <message>
        <source>3. &quot;Начать с наклейки №&quot; позволяет допечатать начатый лист: первые наклейки останутся пустыми.</source>
        <translation>3. &quot;Start at label no.&quot; finishes a sheet already begun: the labels before it are left blank.</translation>
    </message>
    <message>
        <source>4. &quot;Наклейки&quot;: одна на каждое QSO или одна на позывной с несколькими QSO; &quot;Порядок&quot; - как в логе или по позывному (так сортирует бюро); &quot;Просьба&quot; - PSE или TNX по полю QSL_RCVD лога; &quot;В таблице&quot; - диапазон или частота.</source>
        <translation>4. &quot;Labels&quot;: one for each QSO, or one per call sign with several QSOs; &quot;Order&quot;: the log&apos;s or by call sign (as bureaus sort); &quot;Request&quot;: PSE or TNX from the log&apos;s QSL_RCVD field; &quot;In the table&quot;: the band or the frequency.</translation>
    </message>
    <message>
        <source>5. Просмотр показывает лист так, как он будет напечатан. &quot;Печать…&quot; открывает выбор принтера, &quot;В PDF…&quot; записывает один файл PDF размером с лист наклеек.</source>
        <translation>5. The preview shows the sheet as it will be printed. &quot;Print…&quot; opens the choice of printer; &quot;To PDF…&quot; writes one PDF file the size of the label sheet.</translation>
    </message>
    <message>
        <source>Если наклейки печатаются со сдвигом, откалибруйте принтер (см. следующую тему).</source>
        <translation>If the labels come out shifted, calibrate the printer (see the next topic).</translation>
    </message>
    <message>
        <source>ГОТОВЫЕ КАРТОЧКИ И КАЛИБРОВКА ПРИНТЕРА</source>
        <translation>PRE-PRINTED CARDS AND PRINTER CALIBRATION</translation>
    </message>
    <message>
        <source>Готовые карточки - это уже напечатанные в типографии QSL. В окне &quot;Карточки по логу&quot; выберите вывод &quot;На готовых карточках&quot;: программа напечатает на каждой карточке только отмеченные тексты и ячейки LOG, на их местах в вашем оформлении; фон и рамка не печатаются.</source>
        <translation>Pre-printed cards are QSLs a print shop has already printed. In the &quot;Cards from a log&quot; window choose the output &quot;On pre-printed cards&quot;: on each card the program prints only the texts and LOG cells you tick, at their places in your design; the background and the frame are never printed.</translation>
    </message>
    <message>
        <source>Размер карточки: 140 × 90 мм, IARU 139,7 × 88,9 мм или другой (ширина и высота в миллиметрах). Куда: принтер по умолчанию, выбранный принтер или один файл PDF.</source>
        <translation>Card size: 140 × 90 mm, IARU 139.7 × 88.9 mm or another (width and height in millimetres). To: the default printer, a printer you choose, or one PDF file.</translation>
    </message>
    <message>
        <source>Калибровка принтера</source>
        <translation>Printer calibration</translation>
    </message>
    <message>
        <source>Многие принтеры кладут печать на несколько миллиметров в сторону. Чтобы наклейки и тексты на готовых карточках попадали на место:</source>
        <translation>Many printers place the print a few millimetres off. To put labels and the texts on pre-printed cards where they belong:</translation>
    </message>
    <message>
        <source>1. &quot;Файл&quot; - &quot;Калибровка принтера…&quot; (или кнопка в окне готовых карточек), выберите принтер.</source>
        <translation>1. &quot;File&quot; - &quot;Printer calibration…&quot; (or the button beside the pre-printed card choices), and choose the printer.</translation>
    </message>
    <message>
        <source>2. &quot;Напечатать тестовую страницу&quot;: на ней крест и линейки в миллиметрах. Крест должен стоять в 20 мм от левого и от верхнего края листа.</source>
        <translation>2. &quot;Print test page&quot;: it holds a cross and millimetre rulers. The cross should stand 20 mm from the left and from the top edge of the paper.</translation>
    </message>
    <message>
        <source>3. Измерьте линейкой, где крест оказался, и введите смещения: новое смещение = смещение этой печати + 20 - измеренное расстояние. По X плюс сдвигает вправо, по Y - вниз.</source>
        <translation>3. Measure with a ruler where the cross landed and enter the offsets: new offset = offset of this print + 20 - the measured distance. Plus moves the print right on X and down on Y.</translation>
    </message>
    <message>
        <source>Смещения запоминаются для каждого принтера отдельно, и каждая печать наклеек и готовых карточек на этом принтере их учитывает.</source>
        <translation>The offsets are kept for each printer, and every print of labels and pre-printed cards on that printer applies them.</translation>
    </message>
    <message>
        <source>ЯЗЫК</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Программа говорит по-русски и по-английски. Без вашего выбора она следует языку системы: русский для русской локали и для локали без языка (например C), английский для любой другой.</source>
        <translation>The program speaks Russian and English. Until you choose, it follows the system&apos;s language: Russian for a Russian locale and for one that names no language (such as C), English for any other.</translation>
    </message>
    <message>
        <source>Выбрать язык: &quot;Файл&quot; - &quot;Настройка&quot; - &quot;Язык&quot; (Русский или English) - &quot;ОК&quot;. Выбор запоминается для вашего пользователя и действует со следующего запуска.</source>
        <translation>To choose: &quot;File&quot; - &quot;Settings&quot; - &quot;Language&quot; (Русский or English) - &quot;OK&quot;. The choice is kept for your user and takes effect at the next start.</translation>
    </message>
    <message>
        <source>На один запуск язык задаёт командная строка: veltrano --lang ru или veltrano --lang en.</source>
        <translation>For one run the command line sets it: veltrano --lang ru or veltrano --lang en.</translation>
    </message>
    <message>
        <source>На том же языке говорят стандартные окна (выбор файла, шрифта, цвета, принтера). По-русски дата QSO по умолчанию пишется ДД.ММ.ГГ, на других языках DD MMM YYYY (05 JAN 2024); форму даты можно выбрать в окнах по логу.</source>
        <translation>The standard dialogs (files, fonts, colors, printers) speak the same language. In Russian the QSO date is written DD.MM.YY by default, in other languages DD MMM YYYY (05 JAN 2024); the windows for logs let you choose the date form.</translation>
    </message>
    <message>
        <source>Сама карточка не переводится: её надписи (&quot;Op.&quot;, &quot;QTH:&quot;, &quot;To Radio&quot;...) и ваши тексты остаются такими, как в проекте.</source>
        <translation>The card itself is never translated: its captions (&quot;Op.&quot;, &quot;QTH:&quot;, &quot;To Radio&quot;...) and your texts stay as the project has them.</translation>
    </message>
    <message>
        <source>КОМАНДНАЯ СТРОКА</source>
        <translation>THE COMMAND LINE</translation>
    </message>
    <message>
        <source>Без окна, для сценариев:</source>
        <translation>Without a window, for scripts:</translation>
    </message>
    <message>
        <source>Файлы карточек называются ПОЗЫВНОЙ_ГГГГММДД_ЧЧММ, например UA3ABC_20240105_1230.png.</source>
        <translation>Card files are named CALL_YYYYMMDD_HHMM, for example UA3ABC_20240105_1230.png.</translation>
    </message>
    <message>
        <source>Ход работы печатается в stderr, итог - одной строкой в stdout. Код выхода: 0 - всё сделано, 1 - часть карточек не удалась (у --labels - фильтры не оставили ни одного QSO), 2 - неверные параметры, файл, который нельзя прочитать, или файлы карточек, которые уже есть в папке (их заменяет --overwrite).</source>
        <translation>Progress goes to stderr, the summary as one line to stdout. Exit status: 0 - all done; 1 - some cards failed (for --labels: the filters left no QSO); 2 - bad options, a file that cannot be read, or card files already in the folder (--overwrite replaces them).</translation>
    </message>
    <message>
        <source>открыть проект в окне программы.</source>
        <translation>open the project in the program&apos;s window.</translation>
    </message>
    <message>
        <source>все параметры с пояснениями.</source>
        <translation>every option, explained.</translation>
    </message>
    <message>
        <source>версия и папки, в которых программа хранит свои файлы.</source>
        <translation>the version and the folders where the program keeps its files.</translation>
    </message>
    <message>
        <source>нарисовать карточку в файл .png, .jpg, .bmp или .pdf; --dpi N - разрешение, --sheet N - лист с N карточками, --paper a4 или letter - бумага листа.</source>
        <translation>draw the card into a .png, .jpg, .bmp or .pdf file; --dpi N - the resolution, --sheet N - the sheet with N cards, --paper a4 or letter - the sheet&apos;s paper.</translation>
    </message>
    <message>
        <source>карточка на каждое QSO лога. Параметры: --format (png, jpg, bmp, pdf), --per-call, --date-format, --sent-adif sent.adi и --via B, D или E, --overwrite, --continue. Фильтры: --since и --until ГГГГММДД, --band, --mode, --call, --not-sent.</source>
        <translation>a card for each QSO of the log. Options: --format (png, jpg, bmp, pdf), --per-call, --date-format, --sent-adif sent.adi and --via B, D or E, --overwrite, --continue. Filters: --since and --until YYYYMMDD, --band, --mode, --call, --not-sent.</translation>
    </message>
    <message>
        <source>наклейки в один PDF. Параметры: --start N, --per-label N, --sort log или call, --qsl log, pse или tnx, --mhz, --my-call и фильтры --cards.</source>
        <translation>labels into one PDF. Options: --start N, --per-label N, --sort log or call, --qsl log, pse or tnx, --mhz, --my-call and the filters of --cards.</translation>
    </message>
    <message>
        <source>Ctrl+C останавливает --cards после текущей карточки (код 130); та же команда с --continue доделывает остальные. --labels при Ctrl+C не оставляет ни PDF, ни отметок об отправке.</source>
        <translation>Ctrl+C stops --cards after the card being written (exit status 130); the same command with --continue makes the rest. --labels stopped by Ctrl+C leaves neither a PDF nor any QSO marked as sent.</translation>
    </message>
</context>
<context>
    <name>HistoryStep</name>
    <message>
        <source>ввод</source>
        <translation>typing</translation>
    </message>
    <message>
        <source>размер</source>
        <translation>size</translation>
    </message>
    <message>
        <source>переключатель</source>
        <translation>switch</translation>
    </message>
    <message>
        <source>шрифт</source>
        <translation>font</translation>
    </message>
    <message>
        <source>цвет</source>
        <translation>color</translation>
    </message>
    <message>
        <source>Дополнительно %1</source>
        <translation>Extra %1</translation>
    </message>
    <message>
        <source>, %1-й QSO</source>
        <translation>, QSO %1</translation>
    </message>
    <message>
        <source>2-й QSO</source>
        <translation>QSO 2</translation>
    </message>
    <message>
        <source>цвет LOG (Ч/Б)</source>
        <translation>LOG color (B/W)</translation>
    </message>
    <message>
        <source>перемещение</source>
        <translation>moving</translation>
    </message>
</context>
<context>
    <name>ImportWindow</name>
    <message>
        <source>Позывной</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время нач.</source>
        <translation>Time on</translation>
    </message>
    <message>
        <source>Время кон.</source>
        <translation>Time off</translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Чтение файла ADIF…</source>
        <translation>Reading the ADIF file…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>В файле нет ни одного QSO</source>
        <translation>The file holds no QSO</translation>
    </message>
    <message>
        <source>Пропущено записей: %1</source>
        <translation>Records skipped: %1</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>MHz / Band</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>канал FIFO</source>
        <translation>a FIFO</translation>
    </message>
    <message>
        <source>устройство</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>это не файл</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>это не файл (%1)</source>
        <translation>not a file (%1)</translation>
    </message>
    <message>
        <source>файл слишком велик (%1 МБ)</source>
        <translation>file too large (%1 MB)</translation>
    </message>
</context>
<context>
    <name>LabelDatabase</name>
    <message>
        <source>размер бумаги не читается</source>
        <translation>no readable paper size</translation>
    </message>
    <message>
        <source>неизвестная бумага &quot;%1&quot;</source>
        <translation>unknown paper &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ширина или высота наклейки не длина</source>
        <translation>the label&apos;s width or height is not a length</translation>
    </message>
    <message>
        <source>числа раскладки не читаются</source>
        <translation>a layout&apos;s numbers are not readable</translation>
    </message>
    <message>
        <source>нет раскладки наклеек</source>
        <translation>no layout of labels</translation>
    </message>
    <message>
        <source>шаблон</source>
        <translation>a template</translation>
    </message>
    <message>
        <source>%1, строка %2: %3 равен %4, которого нет в базе</source>
        <translation>%1, line %2: %3 is an equivalent of %4, which is not in the database</translation>
    </message>
    <message>
        <source>%1, строка %2: %3 пропущен: %4</source>
        <translation>%1, line %2: %3 skipped: %4</translation>
    </message>
    <message>
        <source>%1, строка %2: дальше не прочитан: %3</source>
        <translation>%1, line %2: not read further: %3</translation>
    </message>
    <message>
        <source>%1: нет базы наклеек (её устанавливает пакет Debian glabels-data)</source>
        <translation>%1: no label database (Debian&apos;s glabels-data package installs it)</translation>
    </message>
</context>
<context>
    <name>PrintSheets</name>
    <message>
        <source>Печать: листов %1 (%2)</source>
        <translation>Print: %1 sheet(s) (%2)</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Дополнительно %1</source>
        <translation>Extra %1</translation>
    </message>
    <message>
        <source> (размер)</source>
        <translation> (size)</translation>
    </message>
    <message>
        <source> (шрифт)</source>
        <translation> (font)</translation>
    </message>
    <message>
        <source>%1, строка %2</source>
        <translation>%1, row %2</translation>
    </message>
    <message>
        <source>Фоновый рисунок</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>Стиль оформления</source>
        <translation>Window style</translation>
    </message>
</context>
<context>
    <name>QslRoute</name>
    <message>
        <source>через бюро</source>
        <translation>via the bureau</translation>
    </message>
    <message>
        <source>напрямую</source>
        <translation>direct</translation>
    </message>
    <message>
        <source>электронно</source>
        <translation>electronic</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SentAdifPath</name>
    <message>
        <source>ADIF отправленных QSL</source>
        <translation>ADIF of the sent QSLs</translation>
    </message>
    <message>
        <source>Файл ADIF (*.adi)|*.adi</source>
        <translation>ADIF file (*.adi)|*.adi</translation>
    </message>
    <message>
        <source>Это файл самого лога. Отправленные QSL записываются в новый файл: выберите другое имя.</source>
        <translation>This is the log file itself. The sent QSLs are written to a new file: choose another name.</translation>
    </message>
</context>
<context>
    <name>SheetPrinter</name>
    <message>
        <source>Принтер не принял задание.</source>
        <translation>The printer did not accept the job.</translation>
    </message>
    <message>
        <source>Принтер по умолчанию не найден. Установите принтер и повторите печать.</source>
        <translation>No default printer was found. Set up a printer and print again.</translation>
    </message>
    <message>
        <source>Принтер по умолчанию недоступен.</source>
        <translation>The default printer is not available.</translation>
    </message>
    <message>
        <source>Лист не помещается на бумаге</source>
        <translation>The sheet does not fit the paper</translation>
    </message>
    <message>
        <source>На бумаге %1 не помещается ни одна карточка. Выберите бумагу больше.</source>
        <translation>Not one card fits on %1 paper. Choose a larger paper.</translation>
    </message>
    <message>
        <source>Карточек на листе: %1, в натуральную величину</source>
        <translation>Cards on the sheet: %1, at real size</translation>
    </message>
    <message>
        <source>Карточек на листе: %1, лист в масштабе %2 %</source>
        <translation>Cards on the sheet: %1, the sheet at %2 %</translation>
    </message>
    <message>
        <source>На бумаге %1 карточки листа (%2) целиком не помещаются. Как печатать?</source>
        <translation>The sheet&apos;s cards (%2) do not fit whole on %1 paper. How should it be printed?</translation>
    </message>
</context>
<context>
    <name>UndoActions</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>WriteErrors</name>
    <message>
        <source>на диске нет свободного места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись в эту папку или в этот файл</source>
        <translation>no permission to write into this folder or this file</translation>
    </message>
    <message>
        <source>диск или носитель доступен только для чтения</source>
        <translation>the disk or medium is read-only</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
</context>
<context>
    <name>veltrano::BackSideControls</name>
    <message>
        <source>140 × 90 мм</source>
        <translation>140 × 90 mm</translation>
    </message>
    <message>
        <source>IARU 139,7 × 88,9 мм</source>
        <translation>IARU 139.7 × 88.9 mm</translation>
    </message>
    <message>
        <source>Другой размер</source>
        <translation>Other size</translation>
    </message>
    <message>
        <source>Ш x В, мм: 148x105</source>
        <translation>W x H, mm: 148x105</translation>
    </message>
    <message>
        <source>Ширина и высота карточки в миллиметрах, каждая от %1 до %2</source>
        <translation>The card&apos;s width and height in millimetres, each from %1 to %2</translation>
    </message>
    <message>
        <source>Принтер по умолчанию</source>
        <translation>Default printer</translation>
    </message>
    <message>
        <source>Выбрать принтер…</source>
        <translation>Choose printer…</translation>
    </message>
    <message>
        <source>Один файл PDF</source>
        <translation>One PDF file</translation>
    </message>
    <message>
        <source>Калибровка принтера…</source>
        <translation>Printer calibration…</translation>
    </message>
    <message>
        <source>Что печатать на готовых карточках; фон и рамка не печатаются</source>
        <translation>What to print on pre-printed cards; the background and frame are never printed</translation>
    </message>
    <message>
        <source>LOG: линии и заголовки</source>
        <translation>LOG: lines and captions</translation>
    </message>
    <message>
        <source>Размер карточки</source>
        <translation>Card size</translation>
    </message>
    <message>
        <source>Куда</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Размер карточки %1 не подходит: каждая сторона должна быть от %2 до %3 мм.</source>
        <translation>The card size %1 does not fit: each side must be from %2 to %3 mm.</translation>
    </message>
    <message>
        <source>Введите размер карточки в миллиметрах, например 148x105.</source>
        <translation>Enter the card size in millimetres, for example 148x105.</translation>
    </message>
    <message>
        <source>Размер карточки «%1» не понятен. Введите ширину и высоту в миллиметрах, например 148x105.</source>
        <translation>The card size “%1” is not understood. Enter the width and height in millimetres, for example 148x105.</translation>
    </message>
    <message>
        <source>На готовых карточках</source>
        <translation>On pre-printed cards</translation>
    </message>
    <message>
        <source>Не отмечено, что печатать на карточках.</source>
        <translation>Nothing is ticked to print on the cards.</translation>
    </message>
    <message>
        <source>На карточке %1 × %2 мм не помещается: %3. Печатать всё равно?</source>
        <translation>Does not fit on a %1 × %2 mm card: %3. Print anyway?</translation>
    </message>
    <message>
        <source>Готовые карточки в PDF</source>
        <translation>Pre-printed cards as PDF</translation>
    </message>
    <message>
        <source>Файл PDF (*.pdf)|*.pdf</source>
        <translation>PDF file (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>в файле %1</source>
        <translation>in the file %1</translation>
    </message>
    <message>
        <source>Карточки QSL</source>
        <translation>QSL cards</translation>
    </message>
    <message>
        <source>на принтере %1</source>
        <translation>on the printer %1</translation>
    </message>
    <message>
        <source>готовых карточек: %1</source>
        <translation>pre-printed cards: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::BatchContactsModel</name>
    <message>
        <source>Позывной</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Диапазон</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Вид связи</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Сделано сейчас</source>
        <translation>Made now</translation>
    </message>
</context>
<context>
    <name>veltrano::BatchWindow</name>
    <message>
        <source>Карточки по логу — </source>
        <translation>Cards from a log — </translation>
    </message>
    <message>
        <source>Отметить все</source>
        <translation>Check all</translation>
    </message>
    <message>
        <source>Снять все</source>
        <translation>Uncheck all</translation>
    </message>
    <message>
        <source>Пропущено записей лога: %1</source>
        <translation>Log records skipped: %1</translation>
    </message>
    <message>
        <source>Записи без позывного или с испорченным полем</source>
        <translation>Records without a call sign or with a broken field</translation>
    </message>
    <message>
        <source>Карточки</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Одна на каждое QSO</source>
        <translation>One for each QSO</translation>
    </message>
    <message>
        <source>Одна на позывной (до двух QSO)</source>
        <translation>One per call sign (up to two QSOs)</translation>
    </message>
    <message>
        <source>Вывод</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Файлы изображений</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>Печать листами</source>
        <translation>Printed sheets</translation>
    </message>
    <message>
        <source>Один файл PDF</source>
        <translation>One PDF file</translation>
    </message>
    <message>
        <source>папка для файлов</source>
        <translation>folder for the files</translation>
    </message>
    <message>
        <source>Выбрать папку</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Записать ADIF отправленных QSL (QSL_SENT Y) для импорта в лог</source>
        <translation>Write an ADIF file of the sent QSLs (QSL_SENT Y) to import into the log</translation>
    </message>
    <message>
        <source>Формат</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Разрешение, dpi</source>
        <translation>Resolution, dpi</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Карточек на листе</source>
        <translation>Cards per sheet</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Папка для карточек</source>
        <translation>Folder for the cards</translation>
    </message>
    <message>
        <source>Остановка после текущей карточки…</source>
        <translation>Stopping after the current card…</translation>
    </message>
    <message>
        <source>Карточки по логу</source>
        <translation>Cards from a log</translation>
    </message>
    <message>
        <source>Не отмечено ни одного QSO.</source>
        <translation>No QSO is checked.</translation>
    </message>
    <message>
        <source>Укажите папку для файлов карточек.</source>
        <translation>Name a folder for the card files.</translation>
    </message>
    <message>
        <source>В папке уже есть файлы с такими именами (%1, первый — %2). Заменить их?</source>
        <translation>The folder already holds files of these names (%1, the first is %2). Replace them?</translation>
    </message>
    <message>
        <source>В папку %1 нельзя записать файлы.</source>
        <translation>Files cannot be written into the folder %1.</translation>
    </message>
    <message>
        <source>в папке %1</source>
        <translation>in the folder %1</translation>
    </message>
    <message>
        <source>Карточки в PDF</source>
        <translation>Cards as PDF</translation>
    </message>
    <message>
        <source>Файл PDF (*.pdf)|*.pdf</source>
        <translation>PDF file (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>в файле %1</source>
        <translation>in the file %1</translation>
    </message>
    <message>
        <source>Карточки QSL</source>
        <translation>QSL cards</translation>
    </message>
    <message>
        <source>на принтере %1</source>
        <translation>on the printer %1</translation>
    </message>
    <message>
        <source>Создаётся карточек: %1…</source>
        <translation>Making %1 cards…</translation>
    </message>
    <message>
        <source>Не удалось: %1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>Создано карточек: %1 из %2 %3.</source>
        <translation>Cards made: %1 of %2 %3.</translation>
    </message>
    <message>
        <source>Остановлено по команде «Отмена».</source>
        <translation>Stopped by &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>Не записано: %1</source>
        <translation>Not written: %1</translation>
    </message>
    <message>
        <source>Пропущено записей лога (без позывного или с ошибкой): %1.</source>
        <translation>Log records skipped (no call sign or a fault): %1.</translation>
    </message>
    <message>
        <source>Отправленные QSL записаны в %1.</source>
        <translation>The sent QSLs were written to %1.</translation>
    </message>
    <message>
        <source>Карточка выбранного QSO</source>
        <translation>The card of the selected QSO</translation>
    </message>
    <message>
        <source>Как дата QSO пишется на карточке</source>
        <translation>How the QSO date is written on the card</translation>
    </message>
    <message>
        <source>По позывным подряд (одно QSO на карточке)</source>
        <translation>Grouped by call sign (one QSO per card)</translation>
    </message>
    <message>
        <source>Вторая строка лога на карточке выключена: на каждой карточке одно QSO. Включите вторую строку в данных карточки, чтобы два QSO одного позывного шли на одну карточку.</source>
        <translation>The card&apos;s second LOG row is off: each card holds one QSO. Switch the second row on in the card&apos;s data to put two QSOs of one call sign on one card.</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>способ отправки не указывать</source>
        <translation>leave the route out</translation>
    </message>
    <message>
        <source>QSL_SENT_VIA в файле отправленных QSL</source>
        <translation>QSL_SENT_VIA in the file of sent QSLs</translation>
    </message>
    <message>
        <source>Карточки по этому файлу сделать нельзя: %1.</source>
        <translation>No cards can be made from this file: %1.</translation>
    </message>
    <message>
        <source>Нет выбранного QSO</source>
        <translation>No QSO selected</translation>
    </message>
    <message>
        <source>Показано QSO: %1, отмечено: %2, будет карточек: %3</source>
        <translation>QSOs shown: %1, checked: %2, cards to make: %3</translation>
    </message>
    <message>
        <source>Файл отправленных QSL не записан: не сделано ни одной карточки.</source>
        <translation>The file of sent QSLs was not written: no card was made.</translation>
    </message>
    <message>
        <source>Файл отправленных QSL %1 не записан: %2</source>
        <translation>The file of sent QSLs %1 was not written: %2</translation>
    </message>
    <message>
        <source>Прервать создание карточек?</source>
        <translation>Stop making the cards?</translation>
    </message>
    <message>
        <source>На готовых карточках</source>
        <translation>On pre-printed cards</translation>
    </message>
    <message>
        <source>Только отмеченные тексты и LOG, без фона и рамки, на карточку своего размера</source>
        <translation>Only the ticked texts and LOG, without background or frame, on a page the card&apos;s size</translation>
    </message>
    <message>
        <source>карточек: %1</source>
        <translation>cards: %1</translation>
    </message>
    <message>
        <source>Печать отменена: ничего не напечатано.</source>
        <translation>Printing cancelled: nothing was printed.</translation>
    </message>
    <message>
        <source>в порядке лога</source>
        <translation>in the log&apos;s order</translation>
    </message>
    <message>
        <source>по позывному</source>
        <translation>by call sign</translation>
    </message>
    <message>
        <source>для бюро</source>
        <translation>for the bureau</translation>
    </message>
    <message>
        <source>Для бюро: пачки по странам DXCC в порядке их префиксов (США по районам), в пачке по позывному; имена файлов начинаются с номера в этом порядке</source>
        <translation>For the bureau: packets by DXCC entity in the order of their prefixes (the USA by call area), by call sign within a packet; file names start with their position in that order</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Пачки для бюро:</source>
        <translation>Packets for the bureau:</translation>
    </message>
</context>
<context>
    <name>veltrano::ContactFilterBar</name>
    <message>
        <source>ДД.ММ.ГГГГ</source>
        <translation>DD MMM YYYY</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>часть позывного</source>
        <translation>part of a call sign</translation>
    </message>
    <message>
        <source>Не отправленные</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>Только QSO, у которых в логе QSL_SENT не Y</source>
        <translation>Only QSOs whose QSL_SENT in the log is not Y</translation>
    </message>
    <message>
        <source>С</source>
        <translation>From</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Диапазон</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Вид связи</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Позывной</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Дата в любом виде: 05.01.2024, 05.01.24, 05 JAN 2024, 2024-01-05 или 20240105</source>
        <translation>A date in any of these forms: 05 JAN 2024, 05.01.2024, 05.01.24, 2024-01-05 or 20240105</translation>
    </message>
</context>
<context>
    <name>veltrano::DesignerWindow</name>
    <message>
        <source>Конструктор</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>Количество карточек на листе:</source>
        <translation>Cards per sheet:</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Восстановить первоначальные положения надписей</source>
        <translation>Put the texts back in their first places</translation>
    </message>
    <message>
        <source>Уверены, что хотите восстановить исходный вид карточки?</source>
        <translation>Are you sure you want to restore the card&apos;s original layout?</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Предварительный просмотр и печать</source>
        <translation>Print preview and printing</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить изображение одной карточки в BMP файл</source>
        <translation>Save the picture of one card in a BMP file</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть с сохранением изменений</source>
        <translation>Close, keeping the changes</translation>
    </message>
    <message>
        <source>Текст выходит за край карточки и будет обрезан. Перетащите его на карточку или уменьшите шрифт.</source>
        <translation>The text runs off the card and will be cut. Drag it onto the card or make the font smaller.</translation>
    </message>
    <message>
        <source>Поле обреза</source>
        <translation>Trim margin</translation>
    </message>
    <message>
        <source>Пунктирная рамка в 3 мм от края: текст за ней типография может срезать</source>
        <translation>The dotted frame 3 mm inside the edge: the print shop may cut off text outside it</translation>
    </message>
    <message>
        <source>Текст ближе 3 мм к краю обреза: типография может его срезать. Перетащите его внутрь пунктирной рамки.</source>
        <translation>The text is closer than 3 mm to the trim: the print shop may cut it off. Drag it inside the dotted frame.</translation>
    </message>
</context>
<context>
    <name>veltrano::HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>veltrano::LabelSheetPicker</name>
    <message>
        <source>бумага</source>
        <translation>paper</translation>
    </message>
    <message>
        <source>размер наклейки</source>
        <translation>label size</translation>
    </message>
    <message>
        <source>столбцы и строки</source>
        <translation>columns and rows</translation>
    </message>
    <message>
        <source>поля</source>
        <translation>margins</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>pitch</translation>
    </message>
    <message>
        <source>поля не могут быть меньше 0 мм</source>
        <translation>margins cannot be below 0 mm</translation>
    </message>
    <message>
        <source>бумага должна быть больше 0 и не больше 2000 мм</source>
        <translation>the paper must be above 0 and at most 2000 mm</translation>
    </message>
    <message>
        <source>%1: должно быть больше 0</source>
        <translation>%1: must be above 0</translation>
    </message>
    <message>
        <source>не больше 100 столбцов и 100 строк</source>
        <translation>at most 100 columns and 100 rows</translation>
    </message>
    <message>
        <source>шаг меньше наклейки: наклейки налезут друг на друга</source>
        <translation>the pitch is smaller than the label: the labels would overlap</translation>
    </message>
    <message>
        <source>наклейки выходят за край бумаги (поле + шаги + наклейка больше бумаги)</source>
        <translation>the labels run off the paper (margin + pitches + label is larger than the paper)</translation>
    </message>
    <message>
        <source>размеры не поняты: %1</source>
        <translation>sizes not understood: %1</translation>
    </message>
    <message>
        <source>Лист из базы</source>
        <translation>Sheet from the database</translation>
    </message>
    <message>
        <source>марка и номер, например Avery L7160</source>
        <translation>brand and part, e.g. Avery L7160</translation>
    </message>
    <message>
        <source>Свой лист, мм</source>
        <translation>Custom sheet, mm</translation>
    </message>
    <message>
        <source>Бумага</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Наклейка</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Столбцы × строки</source>
        <translation>Columns × rows</translation>
    </message>
    <message>
        <source>Поля слева × сверху</source>
        <translation>Margins left × top</translation>
    </message>
    <message>
        <source>Шаг по горизонтали × по вертикали</source>
        <translation>Pitch across × down</translation>
    </message>
    <message>
        <source>База листов наклеек не найдена в %1: её устанавливает пакет Debian glabels-data (sudo apt install glabels-data). Пока доступен только свой лист.</source>
        <translation>No label sheet database in %1: Debian&apos;s glabels-data package installs it (sudo apt install glabels-data). Until then only a custom sheet is offered.</translation>
    </message>
    <message>
        <source>%1 — %2×%3 мм, %4 на листе %5</source>
        <translation>%1 — %2×%3 mm, %4 per %5 sheet</translation>
    </message>
    <message>
        <source>Свой лист не годится: %1.</source>
        <translation>The custom sheet cannot be used: %1.</translation>
    </message>
    <message>
        <source>Выберите лист наклеек.</source>
        <translation>Choose a sheet of labels.</translation>
    </message>
    <message>
        <source>В базе нет листа «%1».</source>
        <translation>The database has no sheet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1: бумага %2×%3 мм, наклеек на листе: %4, каждая %5×%6 мм</source>
        <translation>%1: paper %2×%3 mm, %4 labels a sheet, each %5×%6 mm</translation>
    </message>
    <message>
        <source>Свой лист</source>
        <translation>Custom sheet</translation>
    </message>
    <message>
        <source>Шаблонов базы не прочитано: %1 (пропущены): %2</source>
        <translation>Database templates not read: %1 (skipped): %2</translation>
    </message>
</context>
<context>
    <name>veltrano::LabelsPreview</name>
    <message>
        <source>Масштаб: 100 % — настоящий размер листа</source>
        <translation>Zoom: 100 % is the sheet&apos;s real size</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Листов: %1</source>
        <translation>Sheets: %1</translation>
    </message>
</context>
<context>
    <name>veltrano::LabelsWindow</name>
    <message>
        <source>Наклейки по логу — </source>
        <translation>Labels from a log — </translation>
    </message>
    <message>
        <source>Отметить все</source>
        <translation>Check all</translation>
    </message>
    <message>
        <source>Снять все</source>
        <translation>Uncheck all</translation>
    </message>
    <message>
        <source>Пропущено записей лога: %1</source>
        <translation>Log records skipped: %1</translation>
    </message>
    <message>
        <source>Лист наклеек</source>
        <translation>Sheet of labels</translation>
    </message>
    <message>
        <source>Для начатого листа: номер первой свободной наклейки, по строкам слева направо</source>
        <translation>For a started sheet: the number of the first free label, row by row from the left</translation>
    </message>
    <message>
        <source>Начать с наклейки №</source>
        <translation>Start at label no.</translation>
    </message>
    <message>
        <source>Наклейки</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Одна на каждое QSO</source>
        <translation>One for each QSO</translation>
    </message>
    <message>
        <source>Одна на позывной, QSO до</source>
        <translation>One per call sign, contacts up to</translation>
    </message>
    <message>
        <source>Больше QSO одного позывного идут на следующую наклейку</source>
        <translation>More contacts of one call go on the next label</translation>
    </message>
    <message>
        <source>в порядке лога</source>
        <translation>in the log&apos;s order</translation>
    </message>
    <message>
        <source>по позывному</source>
        <translation>by call sign</translation>
    </message>
    <message>
        <source>PSE или TNX по логу (QSL_RCVD)</source>
        <translation>PSE or TNX from the log (QSL_RCVD)</translation>
    </message>
    <message>
        <source>диапазон</source>
        <translation>band</translation>
    </message>
    <message>
        <source>частота, МГц</source>
        <translation>frequency, MHz</translation>
    </message>
    <message>
        <source>ваш позывной</source>
        <translation>your call sign</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Просьба</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>В таблице</source>
        <translation>In the table</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Свой позывной</source>
        <translation>Own call</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Вывод</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Записать ADIF отправленных QSL (QSL_SENT Y) для импорта в лог</source>
        <translation>Write an ADIF file of the sent QSLs (QSL_SENT Y) to import into the log</translation>
    </message>
    <message>
        <source>способ отправки не указывать</source>
        <translation>leave the route out</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Выбрать принтер и его настройки</source>
        <translation>Choose the printer and its settings</translation>
    </message>
    <message>
        <source>В PDF…</source>
        <translation>To PDF…</translation>
    </message>
    <message>
        <source>Один файл PDF размером с лист наклеек</source>
        <translation>One PDF file the size of the label sheet</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Наклейки по этому файлу сделать нельзя: %1.</source>
        <translation>No labels can be made from this file: %1.</translation>
    </message>
    <message>
        <source> из %1</source>
        <translation> of %1</translation>
    </message>
    <message>
        <source>Показано QSO: %1, отмечено: %2, будет наклеек: %3</source>
        <translation>QSOs shown: %1, checked: %2, labels to make: %3</translation>
    </message>
    <message>
        <source>, листов: %1</source>
        <translation>, sheets: %1</translation>
    </message>
    <message>
        <source>Наклейки по логу</source>
        <translation>Labels from a log</translation>
    </message>
    <message>
        <source>Не отмечено ни одного QSO.</source>
        <translation>No QSO is checked.</translation>
    </message>
    <message>
        <source>Наклейки в PDF</source>
        <translation>Labels to PDF</translation>
    </message>
    <message>
        <source>Файл PDF (*.pdf)|*.pdf</source>
        <translation>PDF file (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Не удалось составить PDF наклеек.</source>
        <translation>Could not make the PDF of the labels.</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>в файле %1</source>
        <translation>in the file %1</translation>
    </message>
    <message>
        <source>на принтере %1</source>
        <translation>on the printer %1</translation>
    </message>
    <message>
        <source>Печать отменена: наклейки не напечатаны, ничего не отмечено отправленным.</source>
        <translation>Printing cancelled: no labels printed, nothing marked sent.</translation>
    </message>
    <message>
        <source>Наклейки QSL</source>
        <translation>QSL labels</translation>
    </message>
    <message>
        <source>Не удалось начать печать %1: принтер не принял задание.</source>
        <translation>Could not start printing %1: the printer did not take the job.</translation>
    </message>
    <message>
        <source>Печать %1 прервана: принтер отказался от страницы.</source>
        <translation>Printing %1 stopped: the printer refused a page.</translation>
    </message>
    <message>
        <source>Наклеек: %1 на листах: %2 (%3) %4.</source>
        <translation>Labels: %1 on sheets: %2 (%3) %4.</translation>
    </message>
    <message>
        <source>На последнем листе первая свободная наклейка — №%1.</source>
        <translation>On the last sheet the first free label is no. %1.</translation>
    </message>
    <message>
        <source>Пропущено записей лога (без позывного или с ошибкой): %1.</source>
        <translation>Log records skipped (no call sign or a fault): %1.</translation>
    </message>
    <message>
        <source>Отправленные QSL записаны в %1.</source>
        <translation>The sent QSLs were written to %1.</translation>
    </message>
    <message>
        <source>Файл отправленных QSL %1 не записан: %2</source>
        <translation>The file of sent QSLs %1 was not written: %2</translation>
    </message>
    <message>
        <source>наклеек: %1</source>
        <translation>labels: %1</translation>
    </message>
    <message>
        <source>Пачки для бюро:</source>
        <translation>Packets for the bureau:</translation>
    </message>
    <message>
        <source>для бюро</source>
        <translation>for the bureau</translation>
    </message>
    <message>
        <source>Для бюро: пачки по странам DXCC в порядке их префиксов (США по районам), в пачке по позывному; на наклейке мелко — префикс и страна пачки</source>
        <translation>For the bureau: packets by DXCC entity in the order of their prefixes (the USA by call area), by call sign within a packet; each label names its packet&apos;s prefix and country in small print</translation>
    </message>
</context>
<context>
    <name>veltrano::MainWindow</name>
    <message>
        <source>Генератор QSL карточек, проект: </source>
        <translation>QSL Card Designer, project: </translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>сброс положений</source>
        <translation>reset of positions</translation>
    </message>
    <message>
        <source>Проект карточки</source>
        <translation>Card project</translation>
    </message>
    <message>
        <source>Проект карточки (*.qso)|*.qso</source>
        <translation>Card project (*.qso)|*.qso</translation>
    </message>
    <message>
        <source>Старый формат файла или ошибка файла.</source>
        <translation>Old file format or a damaged file.</translation>
    </message>
    <message>
        <source>Щелкните мышкой в необходимое окно для изменения цвета</source>
        <translation>Click the box whose color you want to change</translation>
    </message>
    <message>
        <source>очистка карточки</source>
        <translation>clearing the card</translation>
    </message>
    <message>
        <source>очистка LOG</source>
        <translation>clearing the LOG</translation>
    </message>
    <message>
        <source>пример заполнения</source>
        <translation>sample card</translation>
    </message>
    <message>
        <source>Эти поля содержат символы, которые нельзя сохранить в файле проекта; они будут записаны как &quot;?&quot;:
</source>
        <translation>These fields hold characters a project file cannot keep; they will be written as &quot;?&quot;:
</translation>
    </message>
    <message>
        <source>

Сохранить проект?</source>
        <translation>

Save the project?</translation>
    </message>
    <message>
        <source>Проект не сохранён: </source>
        <translation>The project was not saved: </translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Фоновый рисунок</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>Не удалось открыть рисунок </source>
        <translation>Could not open the picture </translation>
    </message>
    <message>
        <source>фоновый рисунок</source>
        <translation>background picture</translation>
    </message>
    <message>
        <source>удаление рисунка</source>
        <translation>removing the picture</translation>
    </message>
    <message>
        <source>Импорт ADIF</source>
        <translation>ADIF import</translation>
    </message>
    <message>
        <source>Файл ADIF (*.adi)|*.adi</source>
        <translation>ADIF file (*.adi)|*.adi</translation>
    </message>
    <message>
        <source>Карточки по логу</source>
        <translation>Cards from a log</translation>
    </message>
    <message>
        <source>импорт QSO</source>
        <translation>QSO import</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Оставьте поле пустым, чтобы не отображать его в карточке</source>
        <translation>Leave the box empty to keep it off the card</translation>
    </message>
    <message>
        <source>Размер шрифта на карточке</source>
        <translation>Font size on the card</translation>
    </message>
    <message>
        <source>Редактор данных</source>
        <translation>Data editor</translation>
    </message>
    <message>
        <source>Фоновый рисунок (4:3)</source>
        <translation>Background picture (4:3)</translation>
    </message>
    <message>
        <source>Нажмите &quot;Фон-Фоновый рисунок&quot; в главном меню для смены рисунка</source>
        <translation>Choose &quot;Background - Background picture&quot; in the main menu to change the picture</translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation>Extra lines</translation>
    </message>
    <message>
        <source>Конструктор</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>Режим конструктора</source>
        <translation>Designer mode</translation>
    </message>
    <message>
        <source>Для очистки всего LOG, нажмите &quot;Файл-Очистить LOG&quot;</source>
        <translation>To clear the whole LOG, choose &quot;File - Clear LOG&quot;</translation>
    </message>
    <message>
        <source>Цвет сетки и шрифта LOG (Ч/Б)</source>
        <translation>LOG grid and font color (B/W)</translation>
    </message>
    <message>
        <source>Импорт из ADIF</source>
        <translation>Import from ADIF</translation>
    </message>
    <message>
        <source>Импорт из ADIF файла</source>
        <translation>Import from an ADIF file</translation>
    </message>
    <message>
        <source>Вкл/выкл</source>
        <translation>On/off</translation>
    </message>
    <message>
        <source>Вкл/выкл LOG</source>
        <translation>LOG on/off</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Сохранить проект</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Экспорт карточки…</source>
        <translation>Export card…</translation>
    </message>
    <message>
        <source>Экспорт листа…</source>
        <translation>Export sheet…</translation>
    </message>
    <message>
        <source>Импорт QSO из ADIF</source>
        <translation>Import QSO from ADIF</translation>
    </message>
    <message>
        <source>Карточки по логу…</source>
        <translation>Cards from a log…</translation>
    </message>
    <message>
        <source>Очистить LOG</source>
        <translation>Clear LOG</translation>
    </message>
    <message>
        <source>Очистить всю карточку</source>
        <translation>Clear the whole card</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Удалить рисунок</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>Формат</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Шрифт текущего элемента</source>
        <translation>Font of the current element</translation>
    </message>
    <message>
        <source>Цвет текущего элемента</source>
        <translation>Color of the current element</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>Пример заполнения</source>
        <translation>Sample card</translation>
    </message>
    <message>
        <source>Сохранить изменения в карточке?</source>
        <translation>Save the changes to the card?</translation>
    </message>
    <message>
        <source>Шрифт: %1 (заменён на %2)</source>
        <translation>Font: %1 (drawn with %2)</translation>
    </message>
    <message>
        <source>Шрифт: %1</source>
        <translation>Font: %1</translation>
    </message>
    <message>
        <source>Все рисунки (*.jpg *.jpeg *.bmp *.gif *.png)|*.jpg;*.jpeg;*.bmp;*.gif;*.png|JPG-рисунок (*.jpg)|*.jpg|Точечный рисунок (*.bmp)|*.bmp|GIF-рисунок (*.gif)|*.gif|PNG-рисунок (*.png)|*.png|Все файлы|*.*</source>
        <translation>All pictures (*.jpg *.jpeg *.bmp *.gif *.png)|*.jpg;*.jpeg;*.bmp;*.gif;*.png|JPG picture (*.jpg)|*.jpg|Bitmap picture (*.bmp)|*.bmp|GIF picture (*.gif)|*.gif|PNG picture (*.png)|*.png|All files|*.*</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Список пуст</source>
        <translation>The list is empty</translation>
    </message>
    <message>
        <source>Файл проекта %1 не найден. Он убран из списка последних проектов.</source>
        <translation>The project file %1 was not found. It has been removed from the list of recent projects.</translation>
    </message>
    <message>
        <source>Последние проекты</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Калибровка принтера…</source>
        <translation>Printer calibration…</translation>
    </message>
    <message>
        <source>Наклейки по логу</source>
        <translation>Labels from a log</translation>
    </message>
    <message>
        <source>Наклейки по логу…</source>
        <translation>Labels from a log…</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>заполнение рисунком</source>
        <translation>picture filling the card</translation>
    </message>
    <message>
        <source>растяжение рисунка</source>
        <translation>picture stretched</translation>
    </message>
    <message>
        <source>Растянуть</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Заполнить</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Сохранить пропорции рисунка и обрезать лишнее поровну с краёв</source>
        <translation>Keep the picture&apos;s proportions and crop the excess evenly from its edges</translation>
    </message>
    <message>
        <source>стиль оформления</source>
        <translation>window style</translation>
    </message>
</context>
<context>
    <name>veltrano::PreviewWindow</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить лист в BMP файл</source>
        <translation>Save the sheet in a BMP file</translation>
    </message>
    <message>
        <source>Точечный рисунок (*.bmp)|*.bmp</source>
        <translation>Bitmap picture (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Не удалось сохранить лист: </source>
        <translation>Could not save the sheet: </translation>
    </message>
    <message>
        <source>Лист не напечатан.</source>
        <translation>The sheet was not printed.</translation>
    </message>
    <message>
        <source>Лист отправлен на принтер «%1».</source>
        <translation>The sheet was sent to the printer “%1”.</translation>
    </message>
</context>
<context>
    <name>veltrano::PrinterCalibrationDialog</name>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Калибровка принтера</source>
        <translation>Printer calibration</translation>
    </message>
    <message>
        <source>Напечатайте тестовую страницу и измерьте линейкой, на каком расстоянии от левого и верхнего края листа оказался крест (он должен стоять в %1 мм от каждого края). Смещение = смещение, с которым печаталась страница, + %1 − измеренное расстояние. Смещения сохраняются для каждого принтера и применяются при печати наклеек и готовых карточек.</source>
        <translation>Print the test page and measure with a ruler how far from the left and top edges of the paper the cross landed (it should stand %1 mm from each edge). Offset = the offset the page was printed with + %1 − the measured distance. The offsets are kept for each printer and applied when printing labels and pre-printed cards.</translation>
    </message>
    <message>
        <source>Плюс — вправо, минус — влево</source>
        <translation>Plus moves right, minus left</translation>
    </message>
    <message>
        <source>Плюс — вниз, минус — вверх</source>
        <translation>Plus moves down, minus up</translation>
    </message>
    <message>
        <source>Принтер</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Смещение по X</source>
        <translation>X offset</translation>
    </message>
    <message>
        <source>Смещение по Y</source>
        <translation>Y offset</translation>
    </message>
    <message>
        <source>Напечатать тестовую страницу</source>
        <translation>Print test page</translation>
    </message>
    <message>
        <source>Принтеры не найдены. Установите принтер (CUPS) и откройте калибровку снова.</source>
        <translation>No printers found. Install a printer (CUPS) and open the calibration again.</translation>
    </message>
    <message>
        <source>Принтер %1 не найден.</source>
        <translation>Printer %1 not found.</translation>
    </message>
    <message>
        <source>Тестовая страница отправлена на принтер %1.</source>
        <translation>The test page was sent to the printer %1.</translation>
    </message>
    <message>
        <source>Принтер не принял задание.</source>
        <translation>The printer did not accept the job.</translation>
    </message>
    <message>
        <source>Veltrano: калибровка принтера %1</source>
        <translation>Veltrano: calibration of printer %1</translation>
    </message>
    <message>
        <source>Крест должен стоять в %1 мм от левого и от верхнего края листа.</source>
        <translation>The cross should stand %1 mm from the left and from the top edge of the paper.</translation>
    </message>
    <message>
        <source>Смещения этой печати: X %1 мм, Y %2 мм.</source>
        <translation>Offsets of this print: X %1 mm, Y %2 mm.</translation>
    </message>
    <message>
        <source>Новое смещение = смещение этой печати + %1 − измеренное расстояние.</source>
        <translation>New offset = offset of this print + %1 − the measured distance.</translation>
    </message>
</context>
<context>
    <name>veltrano::SettingsDialog</name>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Стиль оформления вашей ОС</source>
        <translation>Your system&apos;s window style</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске.</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <source>Не удалось сохранить стиль оформления в файл opt.opt: </source>
        <translation>Could not save the window style in opt.opt: </translation>
    </message>
    <message>
        <source>
Стиль действует до закрытия программы.</source>
        <translation>
The style holds until the program is closed.</translation>
    </message>
    <message>
        <source>Не удалось запомнить выбранный язык.</source>
        <translation>Could not remember the chosen language.</translation>
    </message>
    <message>
        <source>Рамка окна в стиле Windows XP: голубой заголовок со скруглёнными углами</source>
        <translation>A window frame in the Windows XP style: a blue title bar with rounded corners</translation>
    </message>
    <message>
        <source>Рамка окна в стиле Windows 98: серая рамка и синий заголовок</source>
        <translation>A window frame in the Windows 98 style: a grey frame and a navy title bar</translation>
    </message>
    <message>
        <source>Карточка выходит целой с любым стилем.</source>
        <translation>The card comes out whole with either style.</translation>
    </message>
    <message>
        <source>Файл стран</source>
        <translation>Country file</translation>
    </message>
    <message>
        <source>cty.csv для порядка «для бюро»; пусто — файл пакета hamradio-files. Более новый — на country-files.com.</source>
        <translation>cty.csv for the order &quot;for the bureau&quot;; empty: the file of the hamradio-files package. Newer ones are at country-files.com.</translation>
    </message>
    <message>
        <source>Выбрать файл стран</source>
        <translation>Choose the country file</translation>
    </message>
    <message>
        <source>Файл стран (*.csv)|*.csv</source>
        <translation>Country file (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Этот файл стран не годится: %1.</source>
        <translation>This country file cannot be used: %1.</translation>
    </message>
    <message>
        <source>Не удалось запомнить выбранный файл стран.</source>
        <translation>Could not remember the chosen country file.</translation>
    </message>
</context>
</TS>
