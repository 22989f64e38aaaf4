// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/list_announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace rq::ui {

void announceEntriesWhileClosed(QComboBox *combo) {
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

} // namespace rq::ui
