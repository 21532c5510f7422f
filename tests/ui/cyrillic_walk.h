// The texts of a window and everything in it that a player sees or a screen
// reader says, for the checks of a translated interface: every text,
// tooltip, status tip, accessible name and description, window title, item
// of a list, combo box or tab bar, placeholder, and the actions of menus and
// buttons (their text and tips).
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <functional>

// Calls See(where, text) for each text shown by Root and its descendants.
inline void WalkTexts(QWidget* Root, const std::function<void(const QString&, const QString&)>& See) {
  QList<QWidget*> widgets{Root};
  widgets += Root->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    See(where + QStringLiteral(" windowTitle"), w->windowTitle());
    See(where + QStringLiteral(" toolTip"), w->toolTip());
    See(where + QStringLiteral(" statusTip"), w->statusTip());
    See(where + QStringLiteral(" accessibleName"), w->accessibleName());
    See(where + QStringLiteral(" accessibleDescription"), w->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(w)) See(where + QStringLiteral(" text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) See(where + QStringLiteral(" text"), button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      See(where + QStringLiteral(" text"), edit->text());
      See(where + QStringLiteral(" placeholder"), edit->placeholderText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) See(where + QStringLiteral(" item"), combo->itemText(i));
    if (auto* list = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < list->count(); ++i) See(where + QStringLiteral(" item"), list->item(i)->text());
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) See(where + QStringLiteral(" tab"), tabs->tabText(i));
    for (QAction* a : w->actions()) {
      const QString item = where + QStringLiteral(" action ") + a->objectName();
      See(item + QStringLiteral(" text"), a->text());
      See(item + QStringLiteral(" toolTip"), a->toolTip());
      See(item + QStringLiteral(" statusTip"), a->statusTip());
    }
  }
}

// The texts of Root and its descendants with a Cyrillic letter in them, each
// as "where: text"; the actions named in Allowed (the language items, which
// name each language in its own words) are passed over.
inline QStringList CyrillicTexts(QWidget* Root, const QStringList& Allowed = {}) {
  static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
  QStringList found;
  WalkTexts(Root, [&](const QString& where, const QString& text) {
    for (const QString& name : Allowed)
      if (where.contains(QStringLiteral(" action ") + name + QLatin1Char(' '))) return;
    if (text.contains(cyrillic)) found << where + QStringLiteral(": ") + text;
  });
  found.removeDuplicates();
  return found;
}
