// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The editor's real start, `rq-item-name-edit FILE`, through the same
// editorMain() as the program: command line, Qt and its translations, the
// load step on FILE. It ends once the canvas has painted item 0 with the
// list filled; a dialog of any kind is a failure.
#include "app/editor_main.h"
#include "app/rq_item_name.h"
#include "app/user_dialogs.h"
#include "first_paint.h"
#include "render/name_canvas.h"

#include <QComboBox>

#include <cstdio>
#include <cstdlib>

namespace {

class NoDialogs final : public UserDialogs {
public:
    std::optional<QString> chooseFile(QWidget *, const QString &title,
                                      const std::vector<FileFilter> &) override {
        std::fprintf(stderr, "unexpected file dialog: %s\n", qPrintable(title));
        std::_Exit(3);
    }
    Answer showMessage(QWidget *, const Message &message) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.text));
        std::_Exit(3);
    }

protected:
    [[noreturn]] void quit(int status) override { std::_Exit(status); }
};

} // namespace

int main(int argc, char *argv[]) {
    NoDialogs dialogs;
    return editorMain(argc, argv, dialogs, [](RQItemName &window) {
        new EndAfterFirstPaint(*window.canvas(), [&window] {
            return window.findChild<QComboBox *>(QStringLiteral("cmbItems"))->count() == 358 &&
                   window.CurItem() == 0 && window.isVisible();
        });
    });
}
