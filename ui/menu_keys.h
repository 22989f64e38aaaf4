// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

namespace rq::ui {

// Lets the keyboard choose the menu's items that have no mnemonic by their
// caption's first character, where no other item of the menu answers to
// that key (by its mnemonic or its own first character); the captions stay
// as they are. Qt's menus take only mnemonics ("&K") on Linux and Windows.
void chooseByFirstCharacter(QMenu *menu);

} // namespace rq::ui
