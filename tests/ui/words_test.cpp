// Cells in the player's words: a review's and a puzzle's sentences with the
// cell names, a name in a text pointing at its cell on the board beside it,
// "Опции → Координаты" around the board (and nothing with it off), and
// "Опции → Звук" without an audio device; the core's texts in English.
#include <QLabel>
#include <QListWidget>
#include <QPolygon>
#include <QSettings>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

#include "engine/lessons.h"
#include "engine/review.h"
#include "ui/boardimage.h"
#include "ui/cellwords.h"
#include "ui/coordinates.h"
#include "ui/coretext.h"
#include "ui/options.h"
#include "ui/puzzledialog.h"
#include "ui/replayview.h"
#include "ui/reviewpanel.h"
#include "ui/sound.h"
#include "ui_support.h"

namespace {

QString Plain(const QString& Rich) { return QTextDocumentFragment::fromHtml(Rich).toPlainText(); }

// The board image as the screen shows it, overlays included.
QImage Shown(QWidget* Board) { return Board->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The drawn outline of a cell, in canvas pixels, grown by a pixel for the pen.
QPolygon CellArea(uint8_t Cell, int s) {
  const TCellOrigin o = CellOrigin(Cell, s);
  return QPolygon({QPoint(o.X0 - 1, o.Y0 + 1), QPoint(o.X0 + 8 * s - 1, o.Y0 - 8 * s - 1),
                   QPoint(o.X0 + 19 * s + 1, o.Y0 - 8 * s - 1), QPoint(o.X0 + 11 * s + 1, o.Y0 + 1)});
}

// The translations of a .ts file as its compiled form answers them: the
// unfinished left out, a count's form by the English rule (one for 1).
class TTsTranslator : public QTranslator {
public:
  explicit TTsTranslator(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"name") context = xml.readElementText();
      if (xml.name() == u"source") source = xml.readElementText();
      if (xml.name() != u"translation") continue;
      const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
      QString text;
      QStringList forms;
      while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"translation")) {
        if (xml.isStartElement() && xml.name() == u"numerusform") forms << xml.readElementText();
        if (xml.isCharacters()) text += xml.text();
      }
      if (!unfinished) FTexts[context + QLatin1Char('\n') + source] = forms.isEmpty() ? QStringList{text} : forms;
    }
  }
  bool isEmpty() const override { return FTexts.isEmpty(); }
  QString translate(const char* Context, const char* Source, const char*, int N) const override {
    const QStringList forms = FTexts.value(QString::fromUtf8(Context) + QLatin1Char('\n') + QString::fromUtf8(Source));
    return forms.isEmpty() ? QString() : forms.value(forms.size() > 1 && N != 1 ? 1 : 0);
  }

private:
  QHash<QString, QStringList> FTexts;
};

// The answers of a lesson to every cell, then to every cell after each
// accepted step, a few steps deep, and to a move after the lesson is done.
std::vector<engine::TLessonAnswer> LessonAnswers(const engine::TLesson& Lesson) {
  std::vector<engine::TLessonAnswer> answers;
  std::function<void(const engine::TLessonRun&, int)> walk = [&](const engine::TLessonRun& Run, int Depth) {
    for (int cell = 0; cell <= 64; ++cell) {
      engine::TLessonRun run = Run;
      answers.push_back(run.Play(uint8_t(cell)));
      if (answers.back().Verdict == engine::TLessonVerdict::Step && Depth < 4) walk(run, Depth + 1);
      if (answers.back().Verdict == engine::TLessonVerdict::Done) answers.push_back(run.Play(0));
    }
  };
  walk(engine::TLessonRun(Lesson), 0);
  return answers;
}

}  // namespace

class TWordsTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  // The fork at 1a1 (cell 0) that move 8 let the opponent have, and the
  // plain-words forms of a chain and of a count.
  void reviewAndChainInWords() {
    const TStoredMark fatal{7, TStoredMarkKind::Fatal, false, {{0}, (1ull << 3) | (1ull << 12), false}, 0};
    QCOMPARE(MarkDetail(fatal, 100000),
             QStringLiteral("Роковой ход: после него у соперника выигрыш в 1 ход. Ход 1a1 — двойная угроза: 1d1 и 1a4, "
                            "обе не закрыть. Ход в клетку 1a1 не оставлял сопернику выигрыша."));
    // With links the same words, each name pointing at its cell.
    const QString linked = MarkDetail(fatal, 100000, true);
    QCOMPARE(Plain(linked), MarkDetail(fatal, 100000));
    QVERIFY(linked.contains(QStringLiteral("<a href=\"cell:12\">1a4</a>")));
    engine::TWinProof chain;
    chain.Moves = {17, 18, 5, 6, 22};
    chain.Finish = (1ull << 38) | (1ull << 54);
    QCOMPARE(ChainWords(chain), QStringLiteral("Тройки: 2b1, ответ 2c1; 1b2, ответ 1c2. Затем 2c2 — двойная угроза: "
                                               "3c2 и 4c2, обе не закрыть."));
    const TStoredMark missed{8, TStoredMarkKind::MissedWin, false, {chain.Moves, chain.Finish, false}};
    QVERIFY(MarkDetail(missed, 100000).startsWith(QStringLiteral("Упущен выигрыш в 3 хода. Тройки: 2b1")));
    // A quiet move's win: the move, a reply, then the chain; named as such.
    TStoredProof quietLine{{30, 31}, chain.Finish, false, true};
    quietLine.Moves.insert(quietLine.Moves.end(), chain.Moves.begin(), chain.Moves.end());
    const TStoredMark quiet{8, TStoredMarkKind::Fatal, false, quietLine, 40};
    QCOMPARE(MarkName(quiet, 100000), QStringLiteral("роковой ход (тихий ход)"));
    QCOMPARE(MarkDetail(quiet, 100000),
             QStringLiteral("Роковой ход: после него у соперника выигрыш тихим ходом. Тихий ход 2c4 не делает тройки, "
                            "но после него на любой ответ есть цепь троек. Например, на ответ 2d4: ") +
                 ChainWords(chain) + QStringLiteral(" Ход в клетку 3a3 не оставлял сопернику выигрыша."));
    struct {
      int N;
      const char* Words;
    } counts[] = {{1, "1 ход"}, {2, "2 хода"}, {4, "4 хода"}, {5, "5 ходов"}, {11, "11 ходов"},
                  {12, "12 ходов"}, {21, "21 ход"}, {22, "22 хода"}, {111, "111 ходов"}};
    for (const auto& c : counts) QCOMPARE(MovesText(c.N), QString::fromUtf8(c.Words));
    QCOMPARE(GoalText(1), QStringLiteral("Выигрыш в 1 ход: двойная угроза."));
    QCOMPARE(GoalText(2), QStringLiteral("Выигрыш в 2 хода: 1 тройка, затем двойная угроза."));
    QCOMPARE(GoalText(6), QStringLiteral("Выигрыш в 6 ходов: 5 троек, затем двойная угроза."));
  }

  // The core's texts as the window shows them: the core's Russian with no
  // translation loaded; under English every lesson's title, task and answer
  // and every level's name and line have English words, and an answer keeps
  // its cell names and counts.
  void coreTextsInEnglish() {
    std::vector<engine::TLessonAnswer> answers;
    for (const engine::TLesson& lesson : engine::Lessons())
      for (engine::TLessonAnswer& answer : LessonAnswers(lesson)) answers.push_back(std::move(answer));
    for (const engine::TLessonAnswer& answer : answers)
      QCOMPARE(CoreText(answer.Words), QString::fromStdString(answer.Text));

    TTsTranslator english(QStringLiteral(ZORVEL_TESTS_DIR "/../translations/zorvel_en.ts"));
    QVERIFY(!english.isEmpty());
    QCoreApplication::installTranslator(&english);
    QStringList faults;
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    auto check = [&](const QString& Text, const std::vector<TPhraseWord>& Words = {}) {
      if (Text.contains(cyrillic)) faults << Text;
      for (const TPhraseWord& word : Words)
        if (!word.Marked && !Text.contains(QString::fromStdString(word.Text)))
          faults << Text + QStringLiteral(" (no ") + QString::fromStdString(word.Text) + QLatin1Char(')');
    };
    for (const TLevelInfo& level : Ladder()) {
      check(LevelName(level.Level));
      check(LevelDescription(level.Level));
    }
    for (const engine::TLesson& lesson : engine::Lessons()) {
      check(CoreText("Lessons", lesson.Title));
      check(CoreText("Lessons", lesson.Task));
    }
    for (const engine::TLessonAnswer& answer : answers) check(CoreText(answer.Words), answer.Words.Words);
    const QString one = MovesText(1), three = MovesText(3), goal = GoalText(3);
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join(QLatin1Char('\n'))));
    QCOMPARE(one, QStringLiteral("1 move"));
    QCOMPARE(three, QStringLiteral("3 moves"));
    QCOMPARE(goal, QStringLiteral("A win in 3 moves: 2 threes, then a double threat."));
  }

  // A move of the review's list, hovered or chosen, and a cell named in its
  // words are outlined on the replay board in the cursor colour; the hint's
  // outline comes back when the pointing moves on.
  void namesPointAtTheirCells() {
    TBoardView look;
    look.SetColors(0x0000FF, 0xFF0000, 0xFFFFFF, 0xC0C0C0, 0x000000, 0x00FFFF, 0xFFFFFF);
    TReplayView replay(look);
    TReviewPanel panel(&replay, nullptr);
    TArchivedGame game;
    game.Moves = {1, 63, 2, 54, 4, 45, 8, 59, 33};
    replay.Show(game);
    panel.ShowGame(game, nullptr);
    const auto edge = [&](uint8_t cell) {
      const TCellOrigin o = CellOrigin(cell, replay.Replay.Board.Scale);
      return replay.Board->Canvas().Pixel(o.X0 + 2, o.Y0);
    };
    QCOMPARE(panel.MoveList->item(1)->text(), QStringLiteral("2. вторые: 4d4"));
    panel.MoveList->setCurrentRow(1);
    QCOMPARE(replay.StepLabel->text(), QStringLiteral("Ход 2 из 9: 4d4"));
    QCOMPARE(edge(63), look.CursorColor);
    // Hovering another row moves the outline; leaving the list goes back to the chosen move.
    emit panel.MoveList->itemEntered(panel.MoveList->item(4));
    QCOMPARE(edge(4), look.CursorColor);
    QCOMPARE(edge(63), look.GridColor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel.MoveList->viewport(), &leave);
    QCOMPARE(edge(63), look.CursorColor);
    QCOMPARE(edge(4), look.GridColor);
    // A link in the words: hovered, then left; a hint outline stays a hint outline.
    replay.Outline(uint64_t(1) << 12);
    emit panel.MarkLabel->linkHovered(QStringLiteral("cell:12"));
    QCOMPARE(edge(12), look.CursorColor);
    emit panel.MarkLabel->linkHovered(QString());
    QCOMPARE(edge(12), look.BlinkColor);
    QCOMPARE(replay.Replay.Board.Highlighted, NoCell);
  }

  // Off (the default) the board shows exactly its canvas; on, the names are
  // written around the layers and never over a cell, at every size, and the
  // choice is kept in zorvel.ini beside setup.dat.
  void coordinatesAroundTheBoard() {
    auto form = Fixture.Start();
    QAction* item = form->Item("Coordinates");
    QVERIFY(item && item->isCheckable() && !item->isChecked());
    for (const char* size : {"SizeSmall", "SizeMedium", "SizeLarge", "SizeGiant"}) {
      form->Item(size)->trigger();
      QApplication::processEvents();
      const int s = form->Board.Scale;
      const TCanvas& canvas = form->BoardImage->Canvas();
      form->BoardImage->SetMarker(std::nullopt);  // the last move's dot, painted over the canvas
      const QImage off = Shown(form->BoardImage);
      for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
          QCOMPARE(off.pixel(x, y) & 0xFFFFFF, qRgb(canvas.Pixel(x, y) & 0xFF, canvas.Pixel(x, y) >> 8 & 0xFF,
                                                      canvas.Pixel(x, y) >> 16 & 0xFF) & 0xFFFFFF);
      item->trigger();
      QApplication::processEvents();
      const QImage on = Shown(form->BoardImage);
      int changed = 0;
      for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x) {
          if (on.pixel(x, y) == off.pixel(x, y)) continue;
          ++changed;
          for (uint8_t c = 0; c < 64; ++c)
            QVERIFY2(!CellArea(c, s).containsPoint(QPoint(x, y), Qt::OddEvenFill),
                     qPrintable(QStringLiteral("%1: (%2, %3) in cell %4").arg(size).arg(x).arg(y).arg(c)));
        }
      // Twelve labels a layer at the least.
      QVERIFY2(changed > 48 * 4, qPrintable(QStringLiteral("%1: %2 pixels").arg(size).arg(changed)));
      item->trigger();
    }
    item->trigger();
    QCOMPARE(QSettings(Fixture.Work->Path(OptionsFileName()), QSettings::IniFormat).value("options/coordinates").toBool(),
             true);
    form.reset();
    form = Fixture.Start();
    QVERIFY(form->Item("Coordinates")->isChecked());
    QVERIFY(form->Coordinates->isVisible());
    QVERIFY(Fixture.Messages.Texts.isEmpty());
  }

  // No audio device here (the offscreen platform, no sound server): the
  // window plays silently, the switch still works and is kept, and the
  // sounds themselves, played without a device, neither fail nor crash.
  void soundOffWithoutADevice() {
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    auto form = Fixture.Start();
    QAction* item = form->Item("Sound");
    QVERIFY(item && item->isChecked());
    QVERIFY(form->Sound && !form->Sound->Audible());
    uint8_t free = 0;
    while (form->Game.Position().CellAt(free) != 0) ++free;
    const int before = form->Game.Record().MoveNo;
    form->PlayCell(free);
    QTRY_VERIFY(form->Game.Record().MoveNo >= before + 2);  // the move and the computer's answer
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(ReadBoolOption("sound", true), false);
    TEffectSound effects;
    for (TSound s : {TSound::Move, TSound::ComputerMove, TSound::Win, TSound::Loss, TSound::Draw}) effects.Play(s);
    QTest::qWait(200);
    QVERIFY(Fixture.Messages.Texts.isEmpty());
  }
};

QTEST_MAIN(TWordsTest)
#include "words_test.moc"
