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
    <name>TColorDialog</name>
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
    <name>TNetDialog</name>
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
    <name>TStatusLine</name>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
</context>
</TS>
