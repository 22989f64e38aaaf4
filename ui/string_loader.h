// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The string loader: a window's design texts replaced by the string
// table's, by ID.

#include "ui/number_reading.h"
#include "ui/string_table.h"

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Puts the string table's texts and font on a window designed with string
// IDs in place of its texts. Whatever cannot be resolved keeps its design
// text; nothing is reported.
//
// The window's controls are its descendant widgets and actions that carry
// an objectName (Qt's own internals, unnamed or named "qt_...", are not
// controls). Tags are the dynamic property "tag"; a tab's tag is its
// QTabBar::tabData(); a list view column's tag is its horizontal header data
// under kHeaderTagRole. Beside its kind's texts, every control's accessible
// name and description take the text of the ID they hold, read strictly. A widget with the dynamic property
// "noFont" set to true keeps its own font, like the kinds that have none (menus, actions, sliders, lines,
// image holders, file dialogs).
namespace mdlStringLoad {

inline constexpr int kHeaderTagRole = Qt::UserRole;

// Uses rq::ui::StringTable::application().
void Load_Strings(QWidget *window);
void Load_Strings(QWidget *window, const rq::ui::StringTable &table);

} // namespace mdlStringLoad
