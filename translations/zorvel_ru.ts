<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>CellWords</name>
    <message numerus="yes">
        <source>%n ходов</source>
        <translation>
            <numerusform>%n ход</numerusform>
            <numerusform>%n хода</numerusform>
            <numerusform>%n ходов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPuzzleDialog</name>
    <message numerus="yes">
        <source>%n троек</source>
        <translation>
            <numerusform>%n тройка</numerusform>
            <numerusform>%n тройки</numerusform>
            <numerusform>%n троек</numerusform>
        </translation>
    </message>
</context>
</TS>
