// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/widget_access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace rq::ui {

void announceEntriesWhileClosed(QComboBox *combo) {
#ifdef Q_OS_WIN
    // There the box keeps its accessible name and UI Automation tells the
    // new value as it is: nothing to add.
    Q_UNUSED(combo)
    return;
#endif
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
        // An open list tells its entries itself, and a box without the
        // focus is not where the user is.
        if (index < 0 || !combo->hasFocus() || combo->view()->isVisible()) return;
        // The box's one child is its list, whose children are the entries.
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(combo);
        QAccessibleInterface *list = box && box->childCount() > 0 ? box->child(0) : nullptr;
        QAccessibleInterface *entry = list && index < list->childCount() ? list->child(index) : nullptr;
        if (!entry) return;
        QAccessibleEvent event(entry, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

namespace {

// The character an item answers to: its mnemonic's ("&&" is a plain "&"),
// or else its caption's first.
QString keyOf(const QAction *action, bool &byMnemonic) {
    const QString text = action->text();
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size();
         at = text.indexOf(u'&', at + 2)) {
        if (text[at + 1] != u'&') {
            byMnemonic = true;
            return text.mid(at + 1, 1).toLower();
        }
    }
    byMnemonic = false;
    return text.left(1).toLower();
}

class FirstCharacterKeys final : public QObject {
public:
    explicit FirstCharacterKeys(QMenu *menu) : QObject(menu), m_menu(menu) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_menu || event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
        const QString typed = key->text().toLower();
        if (typed.size() != 1 || !typed[0].isPrint() || typed[0].isSpace()) return false;
        QAction *chosen = nullptr;
        int answering = 0;
        for (QAction *action : m_menu->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            bool byMnemonic = false;
            if (keyOf(action, byMnemonic) != typed) continue;
            ++answering;
            if (!byMnemonic && action->isEnabled()) chosen = action;
        }
        // A mnemonic is Qt's to take; a character two items share, nobody's.
        if (!chosen || answering != 1) return false;
        m_menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_menu, &enter);
        return true;
    }

private:
    QMenu *m_menu;
};

} // namespace

void chooseByFirstCharacter(QMenu *menu) { menu->installEventFilter(new FirstCharacterKeys(menu)); }

} // namespace rq::ui
