<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Colours</name>
    <message>
        <source>чёрные</source>
        <translation>black</translation>
    </message>
    <message>
        <source>чёрных</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>бордовые</source>
        <translation>maroon</translation>
    </message>
    <message>
        <source>бордовых</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>зелёные</source>
        <translation>green</translation>
    </message>
    <message>
        <source>зелёных</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>синие</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>синих</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>тёмно-синие</source>
        <translation>navy</translation>
    </message>
    <message>
        <source>тёмно-синих</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>фиолетовые</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>фиолетовых</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>бирюзовые</source>
        <translation>teal</translation>
    </message>
    <message>
        <source>бирюзовых</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>серые</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>серых</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>серебристые</source>
        <translation>silver</translation>
    </message>
    <message>
        <source>серебристых</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>красные</source>
        <translation>red</translation>
    </message>
    <message>
        <source>красных</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>салатовые</source>
        <translation>lime</translation>
    </message>
    <message>
        <source>салатовых</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>жёлтые</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>жёлтых</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>оливковые</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>оливковых</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>розовые</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>розовых</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>голубые</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>голубых</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>белые</source>
        <translation>white</translation>
    </message>
    <message>
        <source>белых</source>
        <translation>White</translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это канал (FIFO), а не обычный файл</source>
        <translation>it is a pipe (FIFO), not a plain file</translation>
    </message>
    <message>
        <source>это устройство, а не обычный файл</source>
        <translation>it is a device, not a plain file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a plain file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a plain file</translation>
    </message>
    <message>
        <source>слишком длинное имя или путь</source>
        <translation>the name or path is too long</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>ссылки по пути ведут по кругу</source>
        <translation>the links on the path go round in a circle</translation>
    </message>
    <message>
        <source>ошибка чтения или записи на диске</source>
        <translation>read or write error on the disk</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода %1</source>
        <translation>input/output error %1</translation>
    </message>
    <message>
        <source>ссылка ведёт на несуществующий файл %1</source>
        <translation>the link leads to a file that does not exist, %1</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>файл слишком велик (%1 байт, допустимо до %2)</source>
        <translation>the file is too large (%1 bytes, at most %2 allowed)</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>файл обрывается посреди записи</source>
        <translation>the file breaks off in the middle of a record</translation>
    </message>
    <message>
        <source>диск заполнен</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>не число или число вне допустимых значений</source>
        <translation>not a number, or a number out of range</translation>
    </message>
    <message>
        <source>Компьютер начинает без выученного.</source>
        <translation>The computer starts with nothing learnt.</translation>
    </message>
    <message>
        <source>Компьютер начинает без выученного; при выходе файл будет создан.</source>
        <translation>The computer starts with nothing learnt; the file will be created on exit.</translation>
    </message>
    <message>
        <source>Загружено целых записей: %1; обрывок записи в конце файла не используется и при выходе будет отброшен.</source>
        <translation>Whole records loaded: %1; the piece of a record at the end of the file is not used and will be dropped on exit.</translation>
    </message>
    <message>
        <source>Компьютер играет без выученного; при выходе файл не будет перезаписан.</source>
        <translation>The computer plays with nothing learnt; the file will not be overwritten on exit.</translation>
    </message>
    <message>
        <source>Компьютер пользуется прочитанными записями (%1); при выходе файл не будет перезаписан, чтобы не потерять остальные.</source>
        <translation>The computer uses the records it read (%1); the file will not be overwritten on exit, so that the rest are not lost.</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2. %3</source>
        <translation>Could not read %1: %2. %3</translation>
    </message>
    <message>
        <source>Файл %1 нельзя будет сохранить: %2. Если не исправить это до выхода, то, чему компьютер научится в этот раз, не сохранится.</source>
        <translation>The file %1 cannot be saved: %2. Unless this is put right before the exit, what the computer learns this time will not be saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить %1: %2. То, чему компьютер научился в этот раз, не сохранено.</source>
        <translation>Could not save %1: %2. What the computer learnt this time has not been saved.</translation>
    </message>
    <message>
        <source>В файле %1 повреждено записей: %2 из %3. Компьютер ими не пользуется.</source>
        <translation>Damaged records in the file %1: %2 of %3. The computer does not use them.</translation>
    </message>
    <message>
        <source>строка %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2%3. Действуют стандартные настройки.</source>
        <translation>Could not read %1: %2%3. The default settings apply.</translation>
    </message>
    <message>
        <source>пустая строка</source>
        <translation>empty line</translation>
    </message>
    <message>
        <source>«%1» — не число</source>
        <translation>“%1” is not a number</translation>
    </message>
    <message>
        <source>%1 — не 0 и не 1</source>
        <translation>%1 is neither 0 nor 1</translation>
    </message>
    <message>
        <source>вид доски</source>
        <translation>board view</translation>
    </message>
    <message>
        <source>показ троек</source>
        <translation>showing threes</translation>
    </message>
    <message>
        <source>линии через клетку</source>
        <translation>lines through the cell</translation>
    </message>
    <message>
        <source>строка %1: %2 (%3)</source>
        <translation>line %1: %2 (%3)</translation>
    </message>
    <message>
        <source>Настройки из %1 прочитаны, кроме повреждённых строк, для которых взяты значения по умолчанию: %2.</source>
        <translation>The settings of %1 were read, except for the damaged lines, which take their default values: %2.</translation>
    </message>
    <message>
        <source>Цвета из %1 не годятся: %2 Действуют стандартные настройки.</source>
        <translation>The colours of %1 cannot be used: %2 The default settings apply.</translation>
    </message>
    <message>
        <source>Не удалось сохранить %1: %2. Настройки не сохранены, прежний файл не изменён.</source>
        <translation>Could not save %1: %2. The settings were not saved; the old file is unchanged.</translation>
    </message>
    <message>
        <source> (папка удалена)</source>
        <translation> (folder deleted)</translation>
    </message>
    <message>
        <source>%1. «Мастер» и «Подсказка» недоступны, компьютер играет на уровне «Обучаемый».</source>
        <translation>%1. “Master” and “Hint” are not available; the computer plays at the “Learner” level.</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Новичок</source>
        <translation>Novice</translation>
    </message>
    <message>
        <source>Видит линии только в своём слое и порой не замечает тройку</source>
        <translation>Sees lines only within its own layer and sometimes misses a three</translation>
    </message>
    <message>
        <source>Любитель</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Видит линии в слое и по вертикали, но не диагонали через слои</source>
        <translation>Sees lines in a layer and vertical ones, but not diagonals through the layers</translation>
    </message>
    <message>
        <source>Обучаемый</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Играет набором приёмов и учится на выигранных партиях</source>
        <translation>Plays a set of tactics and learns from the games it wins</translation>
    </message>
    <message>
        <source>Знаток</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Ищет вынужденные выигрыши и считает на несколько ходов вперёд</source>
        <translation>Looks for forced wins and calculates several moves ahead</translation>
    </message>
    <message>
        <source>Мастер</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Первым ходом выигрывает всегда, вторым играет в полную силу</source>
        <translation>Always wins when it moves first; plays at full strength when second</translation>
    </message>
</context>
<context>
    <name>Refusals</name>
    <message>
        <source>Игра уже идёт с другим соперником</source>
        <translation>A game with another opponent is already on</translation>
    </message>
    <message>
        <source>Это не игра Зорвель</source>
        <translation>This is not a Zorvel game</translation>
    </message>
    <message>
        <source>Ожидалось приветствие</source>
        <translation>A greeting was expected</translation>
    </message>
    <message>
        <source>Версии протокола не совпадают: обновите программу</source>
        <translation>The protocol versions differ: update the program</translation>
    </message>
    <message>
        <source>Неверный код игры</source>
        <translation>Wrong game code</translation>
    </message>
</context>
<context>
    <name>Studies</name>
    <message>
        <source>отметки разбора потеряны вместе с таблицей review_marks</source>
        <translation>the review marks were lost with the table review_marks</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Зорвель</source>
        <translation>Zorvel</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Крестики-нолики на кубе 4×4×4.</source>
        <translation>Noughts and crosses on a 4×4×4 cube.</translation>
    </message>
    <message>
        <source>Играйте с компьютером или вдвоём.</source>
        <translation>Play against the computer or a friend.</translation>
    </message>
    <message>
        <source>Компьютер учится на выигранных</source>
        <translation>The computer learns from the games</translation>
    </message>
    <message>
        <source>партиях и помнит их в knowbase.dat.</source>
        <translation>it wins and keeps them in knowbase.dat.</translation>
    </message>
    <message>
        <source>Свободная программа, лицензия MIT.</source>
        <translation>Free software under the MIT licence.</translation>
    </message>
    <message>
        <source>«Мастер» играет по словарю стратегии O. Patashnik, «Qubic: 4x4x4 Tic-Tac-Toe», Mathematics Magazine 53:4, 1980; в нынешний вид словарь привёл K. Thompson в 1978 г.</source>
        <translation>“Master” plays by O. Patashnik’s strategy dictionary (“Qubic: 4x4x4 Tic-Tac-Toe”, Mathematics Magazine 53:4, 1980), put in its present form by K. Thompson in 1978.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TArchive</name>
    <message>
        <source>, папка удалена</source>
        <translation>, folder deleted</translation>
    </message>
    <message>
        <source>на его месте папка, а не файл</source>
        <translation>a folder stands in its place, not a file</translation>
    </message>
    <message>
        <source>на его месте не обычный файл (устройство, канал или сокет)</source>
        <translation>something other than a plain file stands in its place (a device, pipe or socket)</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>рабочая папка удалена</source>
        <translation>the working folder has been deleted</translation>
    </message>
    <message>
        <source>папки нет</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>папка только для чтения</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>полный путь к нему (%1 байт) длиннее, чем открывает SQLite (до %2 байт)</source>
        <translation>its full path (%1 bytes) is longer than SQLite opens (up to %2 bytes)</translation>
    </message>
    <message>
        <source>Архив партий недоступен: нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite).</source>
        <translation>The game archive is not available: the SQLite driver for Qt is missing (package libqt6sql6-sqlite).</translation>
    </message>
    <message>
        <source>Архив партий %1 занят другой программой.</source>
        <translation>The game archive %1 is in use by another program.</translation>
    </message>
    <message>
        <source>Архив партий %1 нельзя изменить: %2.</source>
        <translation>The game archive %1 cannot be changed: %2.</translation>
    </message>
    <message>
        <source>файл или папка только для чтения</source>
        <translation>the file or the folder is read-only</translation>
    </message>
    <message>
        <source>Архив партий %1 повреждён. Переименуйте или удалите его, и программа начнёт новый.</source>
        <translation>The game archive %1 is damaged. Rename or delete it, and the program will start a new one.</translation>
    </message>
    <message>
        <source>Архив партий %1 не записан: на диске нет места.</source>
        <translation>The game archive %1 was not written: the disk is full.</translation>
    </message>
    <message>
        <source>Архив партий %1 записан более новой версией программы.</source>
        <translation>The game archive %1 was written by a newer version of the program.</translation>
    </message>
    <message>
        <source>Архив партий %1 не открывается: %2.</source>
        <translation>The game archive %1 does not open: %2.</translation>
    </message>
    <message>
        <source>Архив партий %1 недоступен: %2.</source>
        <translation>The game archive %1 is not available: %2.</translation>
    </message>
    <message>
        <source> Игра продолжается без архива.</source>
        <translation> The game goes on without the archive.</translation>
    </message>
    <message>
        <source>В архиве партий %1 не было таблиц: %2. Они созданы заново; то, что в них хранилось, потеряно.</source>
        <translation>The game archive %1 lacked tables: %2. They have been created anew; what they held is lost.</translation>
    </message>
    <message>
        <source> Разборы, чьи отметки потеряны, показаны как повреждённые; партии можно разобрать снова.</source>
        <translation> Reviews whose marks are lost are shown as damaged; the games can be reviewed again.</translation>
    </message>
    <message>
        <source>В архиве партий %1 нет таблиц: %2, и создать их не удалось: %3. То, что хранится в них, не сохраняется; партии записываются в архив по-прежнему.</source>
        <translation>The game archive %1 lacks tables: %2, and they could not be created: %3. What they hold is not saved; games are still recorded in the archive.</translation>
    </message>
    <message>
        <source>в архиве партий %1 нет таблицы %2</source>
        <translation>the game archive %1 has no table %2</translation>
    </message>
    <message>
        <source>архив партий %1 занят другой программой</source>
        <translation>the game archive %1 is in use by another program</translation>
    </message>
    <message>
        <source>архив партий %1 нельзя изменить</source>
        <translation>the game archive %1 cannot be changed</translation>
    </message>
    <message>
        <source>архив партий %1 повреждён</source>
        <translation>the game archive %1 is damaged</translation>
    </message>
    <message>
        <source>на диске нет места для архива партий %1</source>
        <translation>the disk has no room for the game archive %1</translation>
    </message>
    <message>
        <source>архив партий %1 ответил ошибкой</source>
        <translation>the game archive %1 answered with an error</translation>
    </message>
</context>
<context>
    <name>TBoardKeys</name>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Игровое поле</source>
        <translation>Game board</translation>
    </message>
    <message>
        <source>Стрелки — клетка в слое, Page Up и Page Down — слой выше или ниже, Enter или пробел — ход в клетку под курсором, F10 — меню.</source>
        <translation>Arrows: a cell in the layer; Page Up and Page Down: the layer above or below; Enter or Space: move to the cell under the cursor; F10: the menu.</translation>
    </message>
</context>
<context>
    <name>TBoardViews</name>
    <message>
        <source>Игровое поле, куб</source>
        <translation>Game board, cube</translation>
    </message>
    <message>
        <source>Перетаскивание мышью или Ctrl со стрелками — повернуть куб, колесо мыши, плюс и минус — крупнее и мельче, Home — обычный вид. Стрелки — клетка в слое, Page Up и Page Down — слой выше или ниже, Enter или пробел — ход в клетку под курсором.</source>
        <translation>Drag with the mouse or Ctrl with the arrows: turn the cube; mouse wheel, plus and minus: larger and smaller; Home: the usual view. Arrows: a cell in the layer; Page Up and Page Down: the layer above or below; Enter or Space: move to the cell under the cursor.</translation>
    </message>
</context>
<context>
    <name>TColorDialog</name>
    <message>
        <source>Цвета сетки и фона не должны совпадать.</source>
        <translation>The grid and the background must differ in colour.</translation>
    </message>
    <message>
        <source>Цвета сетки и поля не должны совпадать.</source>
        <translation>The grid and the field must differ in colour.</translation>
    </message>
    <message>
        <source>Цвета игроков и фона не должны совпадать.</source>
        <translation>The players and the background must differ in colour.</translation>
    </message>
    <message>
        <source>Цвета игроков и сетки не должны совпадать.</source>
        <translation>The players and the grid must differ in colour.</translation>
    </message>
    <message>
        <source>Цвета игроков и поля не должны совпадать.</source>
        <translation>The players and the field must differ in colour.</translation>
    </message>
    <message>
        <source>Настройка цвета</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Первый игрок</source>
        <translation>First player</translation>
    </message>
    <message>
        <source>Второй игрок</source>
        <translation>Second player</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Мигание</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>Курсор</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Информация</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TGameLog</name>
    <message>
        <source>Зорвель</source>
        <translation>Zorvel</translation>
    </message>
    <message>
        <source>Записываю отложенные партии: %1 из %2</source>
        <translation>Recording kept games: %1 of %2</translation>
    </message>
    <message>
        <source>Архив партий %1 недоступен: %2.</source>
        <translation>The game archive %1 is not available: %2.</translation>
    </message>
    <message>
        <source>Архив партий %1 не прочитан: %2.</source>
        <translation>The game archive %1 was not read: %2.</translation>
    </message>
</context>
<context>
    <name>THelpView</name>
    <message>
        <source>Зорвель — %1</source>
        <translation>Zorvel — %1</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>Открыть в редакторе</source>
        <translation>Open in editor</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файл %1 не найден в папке %2.</source>
        <translation>The file %1 was not found in the folder %2.</translation>
    </message>
    <message>
        <source>Файл %1 в папке %2 не показан: %3.</source>
        <translation>The file %1 in the folder %2 is not shown: %3.</translation>
    </message>
    <message>
        <source>Файл %1 не передан редактору: %2.</source>
        <translation>The file %1 was not handed to an editor: %2.</translation>
    </message>
    <message>
        <source>Для файла %1 на рабочем столе нет программы; текст показан здесь.</source>
        <translation>The desktop has no program for the file %1; the text is shown here.</translation>
    </message>
    <message>
        <source>Файл %1 передан программе рабочего стола.</source>
        <translation>The file %1 was handed to the desktop’s program.</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>&amp;Игра</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Новая</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Ход назад</source>
        <translation>&amp;Take back</translation>
    </message>
    <message>
        <source>Ход впе&amp;рёд</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Подсказка</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>&amp;Статистика...</source>
        <translation>&amp;Statistics...</translation>
    </message>
    <message>
        <source>&amp;Задачи...</source>
        <translation>&amp;Puzzles...</translation>
    </message>
    <message>
        <source>&amp;Уроки...</source>
        <translation>&amp;Lessons...</translation>
    </message>
    <message>
        <source>Се&amp;тевая игра...</source>
        <translation>Net&amp;work game...</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Опции</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Поле</source>
        <translation>&amp;Board</translation>
    </message>
    <message>
        <source>&amp;Малое</source>
        <translation>&amp;Small</translation>
    </message>
    <message>
        <source>&amp;Среднее</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>&amp;Крупное</source>
        <translation>&amp;Large</translation>
    </message>
    <message>
        <source>&amp;Гигант</source>
        <translation>&amp;Giant</translation>
    </message>
    <message>
        <source>&amp;Цвета...</source>
        <translation>&amp;Colours...</translation>
    </message>
    <message>
        <source>&amp;Начинает</source>
        <translation>&amp;First move</translation>
    </message>
    <message>
        <source>&amp;Игрок</source>
        <translation>&amp;Player</translation>
    </message>
    <message>
        <source>&amp;Компьютер</source>
        <translation>&amp;Computer</translation>
    </message>
    <message>
        <source>&amp;Случай</source>
        <translation>&amp;Random</translation>
    </message>
    <message>
        <source>&amp;Очередь</source>
        <translation>&amp;Alternately</translation>
    </message>
    <message>
        <source>&amp;2 игрока</source>
        <translation>&amp;2 players</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Слои</source>
        <translation>&amp;Layers</translation>
    </message>
    <message>
        <source>&amp;Куб</source>
        <translation>&amp;Cube</translation>
    </message>
    <message>
        <source>&amp;Линии через клетку</source>
        <translation>&amp;Lines through the cell</translation>
    </message>
    <message>
        <source>Показывать &amp;тройки</source>
        <translation>Show &amp;threes</translation>
    </message>
    <message>
        <source>Ко&amp;ординаты</source>
        <translation>C&amp;oordinates</translation>
    </message>
    <message>
        <source>&amp;Звук</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>La&amp;nguage</translation>
    </message>
    <message>
        <source>Как в &amp;системе</source>
        <translation>As the &amp;system</translation>
    </message>
    <message>
        <source>&amp;Стандартные</source>
        <translation>&amp;Defaults</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>S&amp;ave</translation>
    </message>
    <message>
        <source>По&amp;мощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Правила игры</source>
        <translation>&amp;Rules of the game</translation>
    </message>
    <message>
        <source>&amp;Работа с программой</source>
        <translation>Using the &amp;program</translation>
    </message>
    <message>
        <source>&amp;Самообучение</source>
        <translation>How it &amp;learns</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Зорвель</source>
        <translation>Zorvel</translation>
    </message>
    <message>
        <source>Уровень «%1» пройден</source>
        <translation>Level “%1” beaten</translation>
    </message>
    <message>
        <source> — попробуйте «%1»</source>
        <translation>: try “%1”</translation>
    </message>
    <message>
        <source> — сильнее уровня нет</source>
        <translation>: there is no stronger level</translation>
    </message>
    <message>
        <source>Ничья</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Вы выиграли</source>
        <translation>You won</translation>
    </message>
    <message>
        <source>Соперник выиграл</source>
        <translation>Your opponent won</translation>
    </message>
    <message>
        <source>Компьютер выиграл</source>
        <translation>The computer won</translation>
    </message>
    <message>
        <source>Выиграли %1</source>
        <translation>Winner: %1</translation>
    </message>
    <message>
        <source>Выиграл первый игрок</source>
        <translation>The first player won</translation>
    </message>
    <message>
        <source>Выиграл второй игрок</source>
        <translation>The second player won</translation>
    </message>
    <message>
        <source>Когда программа закрывалась в прошлый раз:

</source>
        <translation>When the program closed last time:

</translation>
    </message>
    <message>
        <source>; уровень пройден</source>
        <translation>; level beaten</translation>
    </message>
    <message>
        <source>Архив партий %1 недоступен, статистика пуста.</source>
        <translation>The game archive %1 is not available; the statistics are empty.</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы</source>
        <translation>The language changes at the next start of the program</translation>
    </message>
</context>
<context>
    <name>TNetDialog</name>
    <message>
        <source>Сетевая игра</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Ваше &amp;имя:</source>
        <translation>Your &amp;name:</translation>
    </message>
    <message>
        <source>я</source>
        <translation>me</translation>
    </message>
    <message>
        <source>друг</source>
        <translation>my friend</translation>
    </message>
    <message>
        <source>по очереди</source>
        <translation>in turn</translation>
    </message>
    <message>
        <source>&amp;Начинает:</source>
        <translation>&amp;First move:</translation>
    </message>
    <message>
        <source>&amp;Порт:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Объявлять в &amp;локальной сети</source>
        <translation>Announce on the &amp;local network</translation>
    </message>
    <message>
        <source>&amp;Открыть игру</source>
        <translation>&amp;Open the game</translation>
    </message>
    <message>
        <source>&amp;Адреса этого компьютера:</source>
        <translation>&amp;Addresses of this computer:</translation>
    </message>
    <message>
        <source>&amp;Код игры:</source>
        <translation>Game &amp;code:</translation>
    </message>
    <message>
        <source>Откройте игру и передайте другу адрес, порт и код.</source>
        <translation>Open the game and give your friend the address, port and code.</translation>
    </message>
    <message>
        <source>&amp;Создать игру</source>
        <translation>&amp;Host a game</translation>
    </message>
    <message>
        <source>Игры в &amp;локальной сети:</source>
        <translation>Games on the &amp;local network:</translation>
    </message>
    <message>
        <source>&amp;Адрес:</source>
        <translation>&amp;Address:</translation>
    </message>
    <message>
        <source>П&amp;рисоединиться</source>
        <translation>&amp;Join</translation>
    </message>
    <message>
        <source>При&amp;соединиться</source>
        <translation>Jo&amp;in a game</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Поиск игр недоступен: %1</source>
        <translation>Looking for games is not available: %1</translation>
    </message>
    <message>
        <source>Порт %1 не открыт: %2</source>
        <translation>Port %1 was not opened: %2</translation>
    </message>
    <message>
        <source>Игра открыта на порту %1. Ждём соперника…</source>
        <translation>The game is open on port %1. Waiting for an opponent…</translation>
    </message>
    <message>
        <source>Адрес не понят: введите его цифрами, например 192.168.1.5</source>
        <translation>The address was not understood: type it in digits, for example 192.168.1.5</translation>
    </message>
    <message>
        <source>Введите код игры, который сообщил друг</source>
        <translation>Type the game code your friend gave you</translation>
    </message>
    <message>
        <source>Подключение не удалось</source>
        <translation>The connection failed</translation>
    </message>
    <message>
        <source>Подключаемся…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Зорвель</source>
        <translation>Zorvel</translation>
    </message>
    <message>
        <source>Идёт сетевая игра. Выйти из неё?</source>
        <translation>A network game is on. Leave it?</translation>
    </message>
</context>
<context>
    <name>TNetGame</name>
    <message>
        <source>Зорвель</source>
        <translation>Zorvel</translation>
    </message>
    <message>
        <source>соперник</source>
        <translation>opponent</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Не удалось подключиться к игре: %1</source>
        <translation>Could not connect to the game: %1</translation>
    </message>
    <message>
        <source>Соперник: %1</source>
        <translation>Opponent: %1</translation>
    </message>
    <message>
        <source>Связь восстановлена, партия продолжается</source>
        <translation>The connection is back; the game goes on</translation>
    </message>
    <message>
        <source>%1 просит взять ход назад. Согласиться?</source>
        <translation>%1 asks to take a move back. Agree?</translation>
    </message>
    <message>
        <source>%1 не согласен взять ход назад</source>
        <translation>%1 does not agree to take the move back</translation>
    </message>
    <message>
        <source>Вы сдались</source>
        <translation>You resigned</translation>
    </message>
    <message>
        <source>%1 сдаётся: вы выиграли</source>
        <translation>%1 resigns: you won</translation>
    </message>
    <message>
        <source>Связь с соперником потеряна: ждём её восстановления (до двух минут)</source>
        <translation>The connection to the opponent is lost: waiting for it to come back (up to two minutes)</translation>
    </message>
    <message>
        <source>Связь с соперником %1 потеряна. Партия продолжится, если связь восстановится в течение двух минут.</source>
        <translation>The connection to your opponent %1 is lost. The game goes on if the connection comes back within two minutes.</translation>
    </message>
    <message>
        <source>Связь с соперником не восстановлена: партия записана в архив как неоконченная.</source>
        <translation>The connection to the opponent did not come back: the game is recorded in the archive as unfinished.</translation>
    </message>
    <message>
        <source>Соединение отклонено: %1</source>
        <translation>Connection refused: %1</translation>
    </message>
    <message>
        <source>Соперник вышел из игры: партия записана как неоконченная.</source>
        <translation>The opponent left the game: it is recorded as unfinished.</translation>
    </message>
    <message>
        <source>Соперник вышел из игры.</source>
        <translation>The opponent left the game.</translation>
    </message>
    <message>
        <source>Нет связи с соперником: ход подождёт</source>
        <translation>No connection to the opponent: the move will wait</translation>
    </message>
    <message>
        <source>Партия окончена</source>
        <translation>The game is over</translation>
    </message>
    <message>
        <source>Сейчас ход соперника</source>
        <translation>It is the opponent’s turn</translation>
    </message>
    <message>
        <source>Просьба взять ход назад отправлена: %1 решает</source>
        <translation>The request to take the move back has been sent: %1 is deciding</translation>
    </message>
    <message>
        <source>Партия идёт. Сдаться и закончить её?</source>
        <translation>A game is on. Resign and end it?</translation>
    </message>
    <message>
        <source>Новую партию начинает %1</source>
        <translation>%1 starts a new game</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your move</translation>
    </message>
    <message>
        <source>Ход: %1</source>
        <translation>To move: %1</translation>
    </message>
</context>
<context>
    <name>TRecorder</name>
    <message>
        <source>файл занят другой копией программы</source>
        <translation>the file is in use by another copy of the program</translation>
    </message>
    <message>
        <source>не удалось создать файл блокировки %1</source>
        <translation>could not create the lock file %1</translation>
    </message>
    <message>
        <source>файл повреждён и не переименован</source>
        <translation>the file is damaged and was not renamed</translation>
    </message>
    <message>
        <source>запись запрещена для проверки</source>
        <translation>writing is forbidden for a test</translation>
    </message>
    <message>
        <source>папки нет</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>диск подключён только для чтения</source>
        <translation>the disk is mounted read-only</translation>
    </message>
    <message>
        <source>на его месте папка, а не файл</source>
        <translation>a folder stands in its place, not a file</translation>
    </message>
    <message>
        <source>на его месте не обычный файл</source>
        <translation>something other than a plain file stands in its place</translation>
    </message>
    <message>
        <source>папка только для чтения</source>
        <translation>the folder is read-only</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>архив занят другой программой</source>
        <translation>the archive is in use by another program</translation>
    </message>
    <message>
        <source>файл или папка только для чтения</source>
        <translation>the file or the folder is read-only</translation>
    </message>
    <message>
        <source>архив повреждён; переименуйте или удалите его, и программа начнёт новый</source>
        <translation>the archive is damaged; rename or delete it, and the program will start a new one</translation>
    </message>
    <message>
        <source>архив записан более новой версией программы</source>
        <translation>the archive was written by a newer version of the program</translation>
    </message>
    <message>
        <source>нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)</source>
        <translation>the SQLite driver for Qt is missing (package libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>архив недоступен</source>
        <translation>the archive is not available</translation>
    </message>
    <message>
        <source>Партия не записана в архив партий %1 (%2). Она сохранена в файле %3 и будет записана в архив при следующем запуске программы или в конце следующей партии.</source>
        <translation>The game was not recorded in the game archive %1 (%2). It is kept in the file %3 and will be recorded in the archive at the next start of the program or at the end of the next game.</translation>
    </message>
    <message>
        <source>Партия не записана ни в архив партий %1 (%2), ни в файл %3 (%4). Она будет потеряна при выходе из программы, если архив не освободится раньше: программа пробует записать её в конце каждой партии и при выходе.</source>
        <translation>The game was recorded neither in the game archive %1 (%2) nor in the file %3 (%4). It will be lost when the program exits unless the archive becomes free before: the program tries to record it at the end of every game and at the exit.</translation>
    </message>
    <message>
        <source>файл недоступен</source>
        <translation>the file is not available</translation>
    </message>
    <message>
        <source>Сыгранные партии некуда сохранить: файл %1 нельзя записать (%2). Программа хранит их в памяти, и при выходе они будут потеряны.</source>
        <translation>The games played have nowhere to go: the file %1 cannot be written (%2). The program keeps them in memory, and they will be lost at the exit.</translation>
    </message>
    <message>
        <source>Сыгранные партии сохраняются в файле %1 и будут записаны в архив, когда он станет доступен.</source>
        <translation>The games played are kept in the file %1 and will be recorded in the archive when it becomes available.</translation>
    </message>
    <message>
        <source>Партий потеряно при выходе: %1. Их не удалось записать ни в архив партий %2 (%3), ни в файл %4 (%5).</source>
        <translation>Games lost at the exit: %1. They could be recorded neither in the game archive %2 (%3) nor in the file %4 (%5).</translation>
    </message>
    <message>
        <source>Партий не записано в архив партий %1 при выходе: %2 (%3). Они сохранены в файле %4 и будут записаны в архив при следующем запуске программы.</source>
        <translation>Games not recorded in the game archive %1 at the exit: %2 (%3). They are kept in the file %4 and will be recorded in the archive at the next start of the program.</translation>
    </message>
    <message>
        <source>Файл отложенных партий %1 повреждён и не прочитан; переименовать его не удалось. Архив партий не изменён; новые партии программа хранит в памяти.</source>
        <translation>The file of kept games %1 is damaged and was not read; it could not be renamed. The game archive is unchanged; the program keeps new games in memory.</translation>
    </message>
    <message>
        <source>Файл отложенных партий %1 повреждён и не прочитан; он переименован в %2. Архив партий не изменён.</source>
        <translation>The file of kept games %1 is damaged and was not read; it has been renamed to %2. The game archive is unchanged.</translation>
    </message>
</context>
<context>
    <name>TStatusLine</name>
    <message>
        <source>Компьютер думает…</source>
        <translation>The computer is thinking…</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your move</translation>
    </message>
    <message>
        <source>Ход первого игрока</source>
        <translation>First player to move</translation>
    </message>
    <message>
        <source>Ход второго игрока</source>
        <translation>Second player to move</translation>
    </message>
    <message>
        <source>Ход %1</source>
        <translation>%1 to move</translation>
    </message>
    <message>
        <source>Уровень изменится со следующей партии</source>
        <translation>The level changes with the next game</translation>
    </message>
    <message>
        <source>Очерёдность изменится со следующей партии</source>
        <translation>Who moves first changes with the next game</translation>
    </message>
</context>
</TS>
