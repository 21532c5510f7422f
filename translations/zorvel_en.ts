<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoardAccess</name>
    <message>
        <source>слой %1, ряд %2, клетка %3</source>
        <translation>layer %1, row %2, column %3</translation>
    </message>
    <message>
        <source>крестик</source>
        <translation>cross</translation>
    </message>
    <message>
        <source>нолик</source>
        <translation>nought</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, подсказка</source>
        <translation>%1, hint</translation>
    </message>
    <message>
        <source>Вы</source>
        <translation>You</translation>
    </message>
    <message>
        <source>Соперник</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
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
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>CellWords</name>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message numerus="yes">
        <source>%n ходов</source>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message>
        <source>Ход %1 сразу заканчивает линию.</source>
        <translation>Move %1 completes a line at once.</translation>
    </message>
    <message>
        <source>%1, ответ %2</source>
        <translation>%1, reply %2</translation>
    </message>
    <message>
        <source>Ход %1 — двойная угроза: %2, обе не закрыть.</source>
        <translation>Move %1 is a double threat: %2, and the two cannot both be blocked.</translation>
    </message>
    <message>
        <source>Тройка %1. Затем %2 — двойная угроза: %3, обе не закрыть.</source>
        <translation>Three %1. Then %2 is a double threat: %3, and the two cannot both be blocked.</translation>
    </message>
    <message>
        <source>Тройки: %1. Затем %2 — двойная угроза: %3, обе не закрыть.</source>
        <translation>Threes: %1. Then %2 is a double threat: %3, and the two cannot both be blocked.</translation>
    </message>
</context>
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
    <name>Dictionary</name>
    <message>
        <source>нет хода после позиции</source>
        <translation>no move after the position</translation>
    </message>
    <message>
        <source>недопустимый знак в позиции</source>
        <translation>a character not allowed in the position</translation>
    </message>
    <message>
        <source>позиция длиннее 64 клеток</source>
        <translation>the position is longer than 64 cells</translation>
    </message>
    <message>
        <source>крестиков и ноликов не поровну</source>
        <translation>the crosses and noughts are not equal in number</translation>
    </message>
    <message>
        <source>ход не число от 0 до 63</source>
        <translation>the move is not a number from 0 to 63</translation>
    </message>
    <message>
        <source>ход в занятую клетку</source>
        <translation>the move is to a taken cell</translation>
    </message>
    <message>
        <source>Словарь стратегии %1 не найден или не читается</source>
        <translation>The strategy dictionary %1 is missing or unreadable</translation>
    </message>
    <message>
        <source>Словарь стратегии %1 не читается</source>
        <translation>The strategy dictionary %1 is unreadable</translation>
    </message>
    <message>
        <source>Словарь стратегии %1, строка %2: %3</source>
        <translation>The strategy dictionary %1, line %2: %3</translation>
    </message>
    <message>
        <source>лишняя строка</source>
        <translation>an extra line</translation>
    </message>
    <message>
        <source>строка изменена</source>
        <translation>the line has been changed</translation>
    </message>
    <message>
        <source>файл обрывается</source>
        <translation>the file breaks off</translation>
    </message>
    <message>
        <source>Словарь стратегии %1: файл изменён (%2 байт)</source>
        <translation>The strategy dictionary %1: the file has been changed (%2 bytes)</translation>
    </message>
    <message>
        <source>Словарь стратегии %1: %2</source>
        <translation>The strategy dictionary %1: %2</translation>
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
    <message>
        <source>«%1/%2»%3</source>
        <translation>“%1/%2”%3</translation>
    </message>
</context>
<context>
    <name>Lessons</name>
    <message>
        <source>линия в слое</source>
        <translation>a line in a layer</translation>
    </message>
    <message>
        <source>вертикаль</source>
        <translation>a vertical</translation>
    </message>
    <message>
        <source>диагональ через слои</source>
        <translation>a diagonal through the layers</translation>
    </message>
    <message>
        <source>диагональ куба</source>
        <translation>a diagonal of the cube</translation>
    </message>
    <message>
        <source>Линия в слое</source>
        <translation>A line in a layer</translation>
    </message>
    <message>
        <source>Четыре клетки подряд в одном слое — по ряду, по столбцу или по диагонали слоя — это линия: сделайте ход, который её соберёт.</source>
        <translation>Four cells in a row in one layer (along a row, a column or a diagonal of the layer) make a line: make the move that completes it.</translation>
    </message>
    <message>
        <source>Вертикаль</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Линия может идти прямо вверх, через все четыре слоя по одной и той же клетке: соберите такую вертикаль.</source>
        <translation>A line can go straight up, through all four layers on the same cell: complete such a vertical.</translation>
    </message>
    <message>
        <source>Диагональ через слои</source>
        <translation>Diagonal through the layers</translation>
    </message>
    <message>
        <source>Линия может подниматься наискосок, на слой выше с каждой клеткой: соберите такую диагональ через слои.</source>
        <translation>A line can rise slantwise, one layer higher with each cell: complete such a diagonal through the layers.</translation>
    </message>
    <message>
        <source>Диагонали куба</source>
        <translation>Diagonals of the cube</translation>
    </message>
    <message>
        <source>Четыре диагонали куба идут из угла в угол через все слои и центр: соберите одну из них.</source>
        <translation>The four diagonals of the cube run from corner to corner through all the layers and the centre: complete one of them.</translation>
    </message>
    <message>
        <source>Семь линий</source>
        <translation>Seven lines</translation>
    </message>
    <message>
        <source>Через угол куба и через каждую из восьми внутренних клеток проходят семь линий, через остальные клетки — четыре: займите клетку на семи линиях.</source>
        <translation>Seven lines pass through a corner of the cube and through each of the eight inner cells, four through the other cells: take a cell on seven lines.</translation>
    </message>
    <message>
        <source>Тройка и защита</source>
        <translation>A three and its block</translation>
    </message>
    <message>
        <source>У соперника три знака на одной линии и четвёртая клетка свободна — это тройка: закройте её, пока он не собрал линию.</source>
        <translation>The opponent has three marks on one line and the fourth cell is free: that is a three. Block it before the line is completed.</translation>
    </message>
    <message>
        <source>Двойная угроза</source>
        <translation>Double threat</translation>
    </message>
    <message>
        <source>Одну тройку соперник закроет, две сразу — нет: сделайте одним ходом две тройки, а потом соберите линию.</source>
        <translation>The opponent can block one three, but not two at once: make two threes with one move, then complete a line.</translation>
    </message>
    <message>
        <source>Цепочка троек</source>
        <translation>A chain of threes</translation>
    </message>
    <message>
        <source>Каждую тройку соперник обязан закрыть: ставьте тройки одну за другой, пока не получится двойная угроза, и соберите линию.</source>
        <translation>The opponent must block every three: make threes one after another until you get a double threat, then complete a line.</translation>
    </message>
    <message>
        <source>Урок уже пройден.</source>
        <translation>The lesson is already done.</translation>
    </message>
    <message>
        <source>Здесь нет клетки.</source>
        <translation>There is no cell here.</translation>
    </message>
    <message>
        <source>Клетка %1 уже занята.</source>
        <translation>Cell %1 is already taken.</translation>
    </message>
    <message>
        <source>Верно: через %1 проходят семь линий, и одна из них — диагональ куба %2.</source>
        <translation>Right: seven lines pass through %1, and one of them is the diagonal of the cube %2.</translation>
    </message>
    <message>
        <source>Через %1 проходят только четыре линии. Семь линий — у восьми углов куба и восьми клеток в его середине.</source>
        <translation>Only four lines pass through %1. The eight corners of the cube and the eight cells in its middle have seven lines.</translation>
    </message>
    <message>
        <source>Верно: тройка закрыта, линия %1 соперника больше не соберётся.</source>
        <translation>Right: the three is blocked, and the opponent&apos;s line %1 can no longer be completed.</translation>
    </message>
    <message>
        <source>Клетка %1 тройку не закрывает: соперник соберёт линию ходом в %2.</source>
        <translation>Cell %1 does not block the three: the opponent completes the line with a move to %2.</translation>
    </message>
    <message>
        <source>Верно: %1 %2 собрана.</source>
        <translation>Right: %1 %2 is complete.</translation>
    </message>
    <message>
        <source>Линия %1 собрана, но это %2, а нужна %3.</source>
        <translation>The line %1 is complete, but it is %2, and %3 is wanted.</translation>
    </message>
    <message>
        <source>Клетка %1 не заканчивает линию: ни на одной из %2 линий через неё нет трёх ваших знаков без знаков соперника.</source>
        <translation>Cell %1 does not complete a line: none of the %2 lines through it holds three of your marks and none of the opponent&apos;s.</translation>
    </message>
    <message>
        <source>Линия %1 собрана — победа!</source>
        <translation>Line %1 is complete: a win!</translation>
    </message>
    <message>
        <source>Ход в %1 линию не собирает, а собрать её можно ходом в %2.</source>
        <translation>A move to %1 does not complete a line, but a move to %2 would.</translation>
    </message>
    <message>
        <source>После хода в %1 соперник соберёт линию ходом в %2: сначала закройте его тройку.</source>
        <translation>After a move to %1 the opponent completes a line with a move to %2: block the opponent&apos;s three first.</translation>
    </message>
    <message>
        <source>Ход в %1 не делает тройки: соперник не обязан отвечать и сам перейдёт в атаку.</source>
        <translation>A move to %1 makes no three: the opponent need not answer and attacks instead.</translation>
    </message>
    <message>
        <source>Двойная угроза: линию можно собрать в %1. Соперник закрыл %2, а вторую клетку ему уже не закрыть: соберите линию.</source>
        <translation>Double threat: a line can be completed at %1. The opponent blocked %2 but cannot block the other cell: complete the line.</translation>
    </message>
    <message>
        <source>Ход в %1 делает одну тройку, и соперник закроет её ходом в %2. Нужны две тройки одним ходом.</source>
        <translation>A move to %1 makes one three, and the opponent blocks it with a move to %2. Two threes with one move are needed.</translation>
    </message>
    <message>
        <source>Тройка есть, но соперник закроет её ходом в %1, и выигрыша дальше нет: ищите другую тройку.</source>
        <translation>That is a three, but the opponent blocks it with a move to %1 and no win follows: look for another three.</translation>
    </message>
    <message>
        <source>Тройка! Соперник обязан закрыть её ходом в %1. Его ход делает тройку: закройте %2.</source>
        <translation>A three! The opponent must block it with a move to %1. That move makes a three: block %2.</translation>
    </message>
    <message>
        <source>Тройка! Соперник обязан закрыть её ходом в %1. Ваш ход.</source>
        <translation>A three! The opponent must block it with a move to %1. Your move.</translation>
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
    <message>
        <source>Палитра</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Стрелки — выбрать цвет для пункта списка.</source>
        <translation>Arrow keys choose the colour for the item in the list.</translation>
    </message>
    <message>
        <source>Что раскрасить</source>
        <translation>What to colour</translation>
    </message>
    <message>
        <source>Палитра: %1</source>
        <translation>Palette: %1</translation>
    </message>
</context>
<context>
    <name>TCoordinates</name>
    <message>
        <source>слой %1</source>
        <translation>layer %1</translation>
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
    <name>TGamesModel</name>
    <message>
        <source>Разбор повреждён: %1.</source>
        <translation>The review is damaged: %1.</translation>
    </message>
    <message>
        <source>Отметок разбора: упущенных выигрышей и роковых ходов</source>
        <translation>Review marks: missed wins and fatal moves</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Начинал</source>
        <translation>Opened</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ходов</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Отм.</source>
        <translation>Marks</translation>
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
    <name>TLessonDialog</name>
    <message>
        <source>Уроки</source>
        <translation>Lessons</translation>
    </message>
    <message>
        <source>Список уроков</source>
        <translation>List of lessons</translation>
    </message>
    <message>
        <source>&amp;Сначала</source>
        <translation>&amp;Restart</translation>
    </message>
    <message>
        <source>Начать урок с его позиции</source>
        <translation>Start the lesson from its position</translation>
    </message>
    <message>
        <source>&amp;Дальше</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Следующий урок</source>
        <translation>Next lesson</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Доска урока</source>
        <translation>Lesson board</translation>
    </message>
    <message>
        <source>Доска урока, куб</source>
        <translation>Lesson board, cube</translation>
    </message>
    <message>
        <source>, пройден</source>
        <translation>, done</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1.&lt;/b&gt; %2 Вы — первый игрок%3.</source>
        <translation>&lt;b&gt;%1.&lt;/b&gt; %2 You are the first player%3.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1.&lt;/b&gt; %2 Вы — второй игрок%3.</source>
        <translation>&lt;b&gt;%1.&lt;/b&gt; %2 You are the second player%3.</translation>
    </message>
    <message>
        <source>Этот урок уже пройден; его можно пройти ещё раз.</source>
        <translation>This lesson is already done; you can do it again.</translation>
    </message>
    <message>
        <source>Ваш ход.</source>
        <translation>Your move.</translation>
    </message>
    <message>
        <source>Не так. %1 Попробуйте ещё раз.</source>
        <translation>Not quite. %1 Try again.</translation>
    </message>
    <message>
        <source>%1 &lt;b&gt;Урок пройден.&lt;/b&gt;</source>
        <translation>%1 &lt;b&gt;Lesson done.&lt;/b&gt;</translation>
    </message>
    <message>
        <source> Отметка о пройденном уроке не сохранена в архиве %1: %2</source>
        <translation> The lesson could not be marked as done in the archive %1: %2</translation>
    </message>
    <message>
        <source>Клетка %1.</source>
        <translation>Cell %1.</translation>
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
    <message>
        <source>Начинает</source>
        <translation>Who starts</translation>
    </message>
    <message>
        <source>Игры в локальной сети</source>
        <translation>Games on the local network</translation>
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
    <name>TPuzzleDialog</name>
    <message>
        <source>%1 в папке %2</source>
        <translation>%1 in the folder %2</translation>
    </message>
    <message>
        <source>Файл задач %1 не читается: %2.</source>
        <translation>The puzzle file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>В файле задач %1 нет ни одной задачи: предложены задачи, поставляемые с игрой.</source>
        <translation>The puzzle file %1 holds no puzzles: the puzzles shipped with the game are offered.</translation>
    </message>
    <message>
        <source>строка %1 (%2)</source>
        <translation>line %1 (%2)</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>В файле задач %1 пропущено задач, не прошедших проверку: %2 из %3 — %4.</source>
        <translation>In the puzzle file %1, puzzles that failed the check were skipped: %2 of %3 (%4).</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Puzzles</translation>
    </message>
    <message>
        <source> Остаются задачи из ваших партий.</source>
        <translation> The puzzles from your games remain.</translation>
    </message>
    <message>
        <source>Какие задачи</source>
        <translation>Which puzzles</translation>
    </message>
    <message>
        <source>Ранг %1</source>
        <translation>Grade %1</translation>
    </message>
    <message>
        <source>Ранг %1 и выше</source>
        <translation>Grade %1 and above</translation>
    </message>
    <message>
        <source>%1: задач %2</source>
        <translation>%1: %2 puzzles</translation>
    </message>
    <message>
        <source>Из ваших партий (%1)</source>
        <translation>From your games (%1)</translation>
    </message>
    <message>
        <source>&amp;Следующая задача</source>
        <translation>&amp;Next puzzle</translation>
    </message>
    <message>
        <source>Показать &amp;решение</source>
        <translation>Show the &amp;solution</translation>
    </message>
    <message>
        <source>Ещё &amp;раз</source>
        <translation>&amp;Again</translation>
    </message>
    <message>
        <source>Начать эту задачу сначала</source>
        <translation>Start this puzzle again</translation>
    </message>
    <message>
        <source>Сыграйте за сторону, у которой выигрыш: ставьте тройки, на которые соперник обязан отвечать, и закончите двойной угрозой. Ход, который упускает выигрыш, заканчивает попытку.</source>
        <translation>Play the side that has a win: make threes the opponent must answer, and finish with a double threat. A move that misses the win ends the attempt.</translation>
    </message>
    <message>
        <source>Доска задачи</source>
        <translation>Puzzle board</translation>
    </message>
    <message>
        <source>Доска задачи, куб</source>
        <translation>Puzzle board, cube</translation>
    </message>
    <message>
        <source>Упущенных выигрышей пока нет: разберите свои партии в «Игра → Статистика...».</source>
        <translation>No missed wins yet: review your games in “Game → Statistics...”.</translation>
    </message>
    <message>
        <source>Задач этого ранга нет.</source>
        <translation>There are no puzzles of this grade.</translation>
    </message>
    <message>
        <source>второго игрока</source>
        <translation>the second player</translation>
    </message>
    <message>
        <source>первого игрока</source>
        <translation>the first player</translation>
    </message>
    <message>
        <source> Позиция из вашей партии перед ходом %1.</source>
        <translation> The position from your game before move %1.</translation>
    </message>
    <message>
        <source>Ранг %1. %2 Ваш ход: вы играете за %3.%4</source>
        <translation>Grade %1. %2 Your move: you play as %3.%4</translation>
    </message>
    <message>
        <source>Выигрыш в 1 ход: двойная угроза.</source>
        <translation>A win in 1 move: a double threat.</translation>
    </message>
    <message>
        <source>Выигрыш в %1: %2, затем двойная угроза.</source>
        <translation>A win in %1: %2, then a double threat.</translation>
    </message>
    <message numerus="yes">
        <source>%n троек</source>
        <translation>
            <numerusform>%n three</numerusform>
            <numerusform>%n threes</numerusform>
        </translation>
    </message>
    <message>
        <source>Решено: линия собрана!</source>
        <translation>Solved: the line is complete!</translation>
    </message>
    <message>
        <source> Соперник собрал линию ходом в %1.</source>
        <translation> The opponent completed a line with a move to %1.</translation>
    </message>
    <message>
        <source> Соперник закрыл тройку ходом в %1.</source>
        <translation> The opponent blocked the three with a move to %1.</translation>
    </message>
    <message>
        <source> Соперник ответил ходом в %1.</source>
        <translation> The opponent answered with a move to %1.</translation>
    </message>
    <message>
        <source>Ход %1 упускает выигрыш.%2 Нажмите «Ещё раз», чтобы попробовать снова, или «Показать решение», чтобы пройти его по ходам.</source>
        <translation>Move %1 misses the win.%2 Press “Again” to try once more, or “Show the solution” to go through it move by move.</translation>
    </message>
    <message>
        <source> Ваш ход.</source>
        <translation> Your move.</translation>
    </message>
    <message>
        <source> Результат не сохранён: %1</source>
        <translation> The result was not saved: %1</translation>
    </message>
    <message>
        <source>Решение, ход %1 из %2. Дальше вынужденный ответ соперника в %3.</source>
        <translation>Solution, move %1 of %2. Next, the opponent&apos;s forced reply at %3.</translation>
    </message>
    <message>
        <source>Решение, ход %1 из %2. Дальше ваша тройка в %3.</source>
        <translation>Solution, move %1 of %2. Next, your three at %3.</translation>
    </message>
    <message>
        <source>&amp;Дальше</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Решение: двойная угроза в %1 — обе соперник не закроет.</source>
        <translation>Solution: a double threat at %1; the opponent cannot block both.</translation>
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
    <name>TReplayView</name>
    <message>
        <source>Доска просмотра</source>
        <translation>Replay board</translation>
    </message>
    <message>
        <source>Доска просмотра, куб</source>
        <translation>Replay board, cube</translation>
    </message>
    <message>
        <source>В начало</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>В конец</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Ход %1 из %2: %3</source>
        <translation>Move %1 of %2: %3</translation>
    </message>
    <message>
        <source>Ход %1 из %2</source>
        <translation>Move %1 of %2</translation>
    </message>
</context>
<context>
    <name>TReviewPanel</name>
    <message>
        <source>вторые</source>
        <translation>second</translation>
    </message>
    <message>
        <source>первые</source>
        <translation>first</translation>
    </message>
    <message>
        <source>повреждённых отметок пропущено: %1</source>
        <translation>damaged marks skipped: %1</translation>
    </message>
    <message>
        <source>упущен выигрыш</source>
        <translation>missed win</translation>
    </message>
    <message>
        <source>роковой ход</source>
        <translation>fatal move</translation>
    </message>
    <message>
        <source> (насколько видно за %1 позиций)</source>
        <translation> (as far as %1 positions show)</translation>
    </message>
    <message>
        <source>насколько видно за %1 позиций</source>
        <translation>as far as %1 positions show</translation>
    </message>
    <message>
        <source>Упущен выигрыш: ход %1 сразу заканчивал линию.</source>
        <translation>Missed win: move %1 completed a line at once.</translation>
    </message>
    <message>
        <source>Упущен выигрыш в %1. %2</source>
        <translation>Missed win in %1. %2</translation>
    </message>
    <message>
        <source> Что сыгранный ход выигрыш не сохранил — %1.</source>
        <translation> The move played lost the win, %1.</translation>
    </message>
    <message>
        <source>Роковой ход: после него у соперника выигрыш в %1. %2</source>
        <translation>Fatal move: after it the opponent has a win in %1. %2</translation>
    </message>
    <message>
        <source> Ход в клетку %1 не оставлял сопернику выигрыша%2.</source>
        <translation> A move to cell %1 left the opponent no win%2.</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>&amp;Разбор</source>
        <translation>&amp;Review</translation>
    </message>
    <message>
        <source>Найти упущенные выигрыши и роковые ходы</source>
        <translation>Find missed wins and fatal moves</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ход разбора</source>
        <translation>Review progress</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Ходы партии</source>
        <translation>Moves of the game</translation>
    </message>
    <message>
        <source>Показать &amp;выигрыш</source>
        <translation>Show the &amp;win</translation>
    </message>
    <message>
        <source>Разбор повреждён: %1. Прочитано отметок: %2. «Разбор» разберёт партию заново.</source>
        <translation>The review is damaged: %1. Marks read: %2. “Review” reviews the game again.</translation>
    </message>
    <message>
        <source>Разбор не нашёл ни упущенных выигрышей, ни роковых ходов.</source>
        <translation>The review found no missed wins and no fatal moves.</translation>
    </message>
    <message>
        <source>Отметок: %1. Выберите отмеченный ход, чтобы увидеть выигрыш.</source>
        <translation>Marks: %1. Choose a marked move to see the win.</translation>
    </message>
    <message>
        <source>Идёт разбор...</source>
        <translation>Reviewing...</translation>
    </message>
    <message>
        <source>Разбор прерван.</source>
        <translation>The review was cancelled.</translation>
    </message>
    <message>
        <source>Разбор не удался: %1</source>
        <translation>The review failed: %1</translation>
    </message>
    <message>
        <source> Разбор не сохранён: %1.</source>
        <translation> The review was not saved: %1.</translation>
    </message>
    <message>
        <source>Ход %1: отметок не прочитано, разбор повреждён.</source>
        <translation>Move %1: no marks read, the review is damaged.</translation>
    </message>
    <message>
        <source>Ход %1 без отметок.</source>
        <translation>Move %1 has no marks.</translation>
    </message>
    <message>
        <source>Ход %1 (%2, %3). </source>
        <translation>Move %1 (%2, %3). </translation>
    </message>
    <message>
        <source>Выигрыш, ход %1 из %2. Дальше вынужденный ответ в %3.</source>
        <translation>Win, move %1 of %2. Next, the forced reply at %3.</translation>
    </message>
    <message>
        <source>Выигрыш, ход %1 из %2. Дальше тройка в %3.</source>
        <translation>Win, move %1 of %2. Next, a three at %3.</translation>
    </message>
    <message>
        <source>Выигрыш: линия закончена.</source>
        <translation>Win: the line is complete.</translation>
    </message>
    <message>
        <source>Выигрыш: двойная угроза в %1 — обе не закрыть.</source>
        <translation>Win: a double threat at %1; the two cannot both be blocked.</translation>
    </message>
    <message>
        <source>&amp;Дальше</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source> (тихий ход)</source>
        <translation> (quiet move)</translation>
    </message>
    <message>
        <source>Тихий ход %1 не делает тройки, но после него на любой ответ есть цепь троек. Например, на ответ %2: %3</source>
        <translation>The quiet move %1 makes no three, but after it every reply meets a chain of threes. For example, after the reply %2: %3</translation>
    </message>
    <message>
        <source>Упущен выигрыш тихим ходом. %1</source>
        <translation>Missed win by a quiet move. %1</translation>
    </message>
    <message>
        <source>Роковой ход: после него у соперника выигрыш тихим ходом. %1</source>
        <translation>Fatal move: after it the opponent wins by a quiet move. %1</translation>
    </message>
    <message>
        <source>Выигрыш, ход %1 из %2. Дальше ответ соперника (любой другой проигрывает тоже) в %3.</source>
        <translation>Win, move %1 of %2. Next, the opponent&apos;s reply (any other loses too) at %3.</translation>
    </message>
</context>
<context>
    <name>TStatsDialog</name>
    <message>
        <source>2 игрока</source>
        <translation>2 players</translation>
    </message>
    <message>
        <source>Сеть: %1</source>
        <translation>Network: %1</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Победа</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>Поражение</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Ничья</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Не доиграна</source>
        <translation>Unfinished</translation>
    </message>
    <message>
        <source>Выиграл первый</source>
        <translation>First player won</translation>
    </message>
    <message>
        <source>Выиграл второй</source>
        <translation>Second player won</translation>
    </message>
    <message>
        <source>уровень %1</source>
        <translation>level %1</translation>
    </message>
    <message>
        <source>Разборы партий не читаются: %1.</source>
        <translation>The game reviews cannot be read: %1.</translation>
    </message>
    <message>
        <source>Повреждённых записей разборов пропущено: %1.</source>
        <translation>Damaged review records skipped: %1.</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Итоги игрока</source>
        <translation>Player&apos;s totals</translation>
    </message>
    <message>
        <source>Решённые задачи</source>
        <translation>Solved puzzles</translation>
    </message>
    <message>
        <source>ранг %1: решено %2 из %3 (%4 %)</source>
        <translation>grade %1: %2 of %3 solved (%4 %)</translation>
    </message>
    <message>
        <source>Задачи: попытки решения не читаются: %1.</source>
        <translation>Puzzles: the attempts cannot be read: %1.</translation>
    </message>
    <message>
        <source>Задачи: попыток ещё не было.</source>
        <translation>Puzzles: no attempts yet.</translation>
    </message>
    <message>
        <source>Задачи — %1</source>
        <translation>Puzzles: %1</translation>
    </message>
    <message>
        <source>Сыгранные партии</source>
        <translation>Games played</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Начинал игрок</source>
        <translation>Player opened</translation>
    </message>
    <message>
        <source>Начинал компьютер</source>
        <translation>Computer opened</translation>
    </message>
    <message>
        <source>Уровень: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>Партий</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Побед</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Ничьих</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Поражений</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Не доиграно</source>
        <translation>Unfinished</translation>
    </message>
    <message>
        <source>Очки игрока, среднее по %1 партиям</source>
        <translation>Player&apos;s score, average over %1 games</translation>
    </message>
    <message>
        <source>Среднее по %1 (победа 1, ничья ½), партий: %2</source>
        <translation>Average over %1 (win 1, draw ½), games: %2</translation>
    </message>
    <message>
        <source>Партия</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>График очков игрока</source>
        <translation>Chart of the player&apos;s score</translation>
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
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
</context>
</TS>
