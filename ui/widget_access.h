// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What Qt's standard widgets leave out for the keyboard and for assistive
// technology, added to one widget at a time.

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QComboBox;
class QMenu;
QT_END_NAMESPACE

namespace rq::ui {

// A closed combo box moved with the arrow keys tells assistive technology
// only that its value changed, which a screen reader (Orca) passes over
// once the box has a name of its own. From this call on, each new entry
// chosen while the box has the focus and its list is closed is told the way
// the open list tells it: as the entry that now has the focus. (On Windows
// the box tells its value itself, and this does nothing.)
void announceEntriesWhileClosed(QComboBox *combo);

// Lets the keyboard choose the menu's items that have no mnemonic by their
// caption's first character, where no other item of the menu answers to
// that key (by its mnemonic or its own first character); the captions stay
// as they are. Qt's menus take only mnemonics ("&K") on Linux and Windows.
void chooseByFirstCharacter(QMenu *menu);

} // namespace rq::ui
