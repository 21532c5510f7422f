#include "plot/trainplot.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

void DrawLearningCurve(const std::vector<TTrainBlock>& blocks, const std::string& title, const std::string& file) {
  // No display is needed: the picture is drawn into memory.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "zorvel-lab";
  char* argv[] = {name, nullptr};
  // Qt's own complaints (no runtime directory and the like) say nothing about the picture.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  std::unique_ptr<QApplication> app;
  if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);

  auto* score = new QLineSeries;
  score->setName("score of the computer per block (win 1, draw ½)");
  auto* recall = new QLineSeries;
  recall->setName("share of its moves recalled");
  auto* nodes = new QLineSeries;
  nodes->setName("nodes in the knowledge base");
  double maxNodes = 1;
  unsigned lastGames = 1;
  for (const TTrainBlock& b : blocks) {
    score->append(b.GamesPlayed, b.Score());
    recall->append(b.GamesPlayed, b.RecallShare());
    nodes->append(b.GamesPlayed, double(b.Nodes));
    maxNodes = std::max(maxNodes, double(b.Nodes));
    lastGames = std::max(lastGames, b.GamesPlayed);
  }

  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(title));
  chart->addSeries(score);
  chart->addSeries(recall);
  chart->addSeries(nodes);
  auto* games = new QValueAxis;
  games->setTitleText("games played");
  games->setRange(0, lastGames);
  games->setLabelFormat("%d");
  auto* share = new QValueAxis;
  share->setTitleText("score, recall share");
  share->setRange(0, 1);
  auto* size = new QValueAxis;
  size->setTitleText("nodes");
  size->setRange(0, maxNodes * 1.05);
  size->setLabelFormat("%d");
  chart->addAxis(games, Qt::AlignBottom);
  chart->addAxis(share, Qt::AlignLeft);
  chart->addAxis(size, Qt::AlignRight);
  for (QLineSeries* s : {score, recall, nodes}) s->attachAxis(games);
  score->attachAxis(share);
  recall->attachAxis(share);
  nodes->attachAxis(size);
  chart->legend()->setAlignment(Qt::AlignBottom);

  const QRectF area(0, 0, 1200, 700);
  QGraphicsScene scene;  // owns the chart
  scene.addItem(chart);
  chart->setGeometry(area);
  QApplication::processEvents();  // lets the chart lay itself out
  QImage image(area.size().toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
  }
  QSaveFile out(QString::fromStdString(file));
  if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
    throw std::runtime_error(file + ": the plot cannot be written");
}
