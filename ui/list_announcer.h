// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

namespace rq::ui {

// A closed combo box moved with the arrow keys tells assistive technology
// only that its value changed, which a screen reader (Orca) passes over
// once the box has a name of its own. From this call on, each new entry
// chosen while the box has the focus and its list is closed is told the way
// the open list tells it: as the entry that now has the focus.
void announceEntriesWhileClosed(QComboBox *combo);

} // namespace rq::ui
