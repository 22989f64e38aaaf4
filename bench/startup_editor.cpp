// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The editor's real start on the image named on the command line, its file
// dialog answered through the dialog seam; it ends as soon as the window is
// shown with its list filled and item 0 painted.
#include "app/rq_item_name.h"
#include "app/user_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdio>

namespace {

class AnsweringDialogs final : public UserDialogs {
public:
    explicit AnsweringDialogs(QString path) : m_path(std::move(path)) {}
    std::optional<QString> chooseFile(QWidget *, const QString &, const std::vector<FileFilter> &) override {
        return m_path;
    }
    Answer showMessage(QWidget *, const Message &message) override {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        std::_Exit(3);
    }

protected:
    [[noreturn]] void quit(int status) override { std::_Exit(status); }

private:
    QString m_path;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    AnsweringDialogs dialogs(QString::fromLocal8Bit(argv[1]));
    RQItemName window(dialogs);
    window.Form_Load();
    window.show();
    // Ready once the first frame with the painted name is on the screen.
    QTimer::singleShot(0, &window, [&] {
        const bool ready = window.findChild<QComboBox *>(QStringLiteral("cmbItems"))->count() == 358 &&
                           window.CurItem() == 0 && window.isVisible();
        QApplication::exit(ready ? 0 : 1);
    });
    return QApplication::exec();
}
