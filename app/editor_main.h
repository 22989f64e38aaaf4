// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The whole program from its command line to the end of its event loop.
// main() runs it with Qt's dialogs; the start-up benchmark runs the same
// start with a hook that ends it once the window is on the screen.

#include <functional>

class RQItemName;
class UserDialogs;

int editorMain(int argc, char *argv[], UserDialogs &dialogs,
               const std::function<void(RQItemName &)> &whenShown = {});
