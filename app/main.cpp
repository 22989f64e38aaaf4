// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "editor_main.h"
#include "user_dialogs.h"

int main(int argc, char *argv[]) {
    QtUserDialogs dialogs;
    return editorMain(argc, argv, dialogs);
}
