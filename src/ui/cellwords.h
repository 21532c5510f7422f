// The cells and the chains of threes in the player's words: the cell names of
// model/notation.h, Russian plurals, a proof told in short sentences, and the
// links that let a text point at its cells on a board beside it (hovering a
// name outlines the cell, choosing it does the same until another is chosen).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "engine/chain.h"
#include "view/boardview.h"

class QLabel;
class QListWidget;

// "2b3"; with Link, a link a QLabel set up by PointAtCells turns into the cell.
QString CellText(uint8_t Cell, bool Link = false);
// "2a1 и 3d1", "2a1, 3d1 и 4d4": the cells of a set in increasing index order.
QString CellsText(uint64_t Cells, bool Link = false);
// The form of a Russian noun after the number N: One for 1, 21, ...; Few for
// 2..4, 22..24, ...; Many for the rest (5..20, 25..30, 11..14 included).
QString Plural(int N, const QString& One, const QString& Few, const QString& Many);
// A text with the count N: Translated (a %n source translated with N) when a
// translation answered, else the Russian form among One, Few and Many (each
// with %n; Many is the source), so Russian needs no translation loaded.
QString CountText(const QString& Translated, int N, const char* One, const char* Few, const char* Many);
// "1 ход", "3 хода", "5 ходов".
QString MovesText(int N);
// A proof in short sentences: "Ход 2b3 сразу заканчивает линию." or "Тройка
// 1b1, ответ 1c1. Затем 2b2 — двойная угроза: 2a1 и 3d1, обе не закрыть."
QString ChainWords(const engine::TWinProof& Proof, bool Link = false);

// Outlines Cell on a board in the cursor colour (NoCell: none), giving the
// cell outlined before its grid outline back, or the hint's when it is one
// of Outlined. View.Highlighted holds the cell, which the cube shows too.
void PointCell(TBoardView& View, TCanvas& Canvas, uint8_t Cell, uint64_t Outlined);

// Makes the cell links of Label's text point: Point(cell) while the mouse is
// on a link, Point(NoCell) when it leaves, and the cell stays pointed when
// the link is clicked.
void PointAtCells(QLabel* Label, std::function<void(uint8_t)> Point);
// The same for a list whose rows name a cell each: Point(CellOfRow(row)) for
// the row under the mouse, and for the current row when the mouse leaves.
void PointAtRows(QListWidget* List, std::function<uint8_t(int)> CellOfRow, std::function<void(uint8_t)> Point);
