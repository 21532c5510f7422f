<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
        <translation>Move %1 is a double threat: %2, both cannot be blocked.</translation>
    </message>
    <message>
        <source>Тройка %1. Затем %2 — двойная угроза: %3, обе не закрыть.</source>
        <translation>Three %1. Then %2 is a double threat: %3, both cannot be blocked.</translation>
    </message>
    <message>
        <source>Тройки: %1. Затем %2 — двойная угроза: %3, обе не закрыть.</source>
        <translation>Threes: %1. Then %2 is a double threat: %3, both cannot be blocked.</translation>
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
        <translation>Sees lines only within one layer and sometimes misses a three</translation>
    </message>
    <message>
        <source>Любитель</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Видит линии в слое и по вертикали, но не диагонали через слои</source>
        <translation>Sees lines in a layer and verticals, but not diagonals through the layers</translation>
    </message>
    <message>
        <source>Обучаемый</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Играет набором приёмов и учится на выигранных партиях</source>
        <translation>Plays by a set of tactics and learns from the games it wins</translation>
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
        <translation>Always wins moving first, plays at full strength moving second</translation>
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
    <message>
        <source> Результат не сохранён: %1</source>
        <translation> The result was not saved: %1</translation>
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
        <translation>Win: a double threat at %1; both cannot be blocked.</translation>
    </message>
    <message>
        <source>&amp;Дальше</source>
        <translation>&amp;Next</translation>
    </message>
</context>
<context>
    <name>TStatsDialog</name>
    <message>
        <source>2 игрока</source>
        <translation>2 players</translation>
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
    <message>
        <source>Сеть: %1</source>
        <translation>Network: %1</translation>
    </message>
    <message>
        <source>Задачи — %1</source>
        <translation>Puzzles: %1</translation>
    </message>
</context>
</TS>
