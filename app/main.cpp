// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rq_item_name.h"
#include "user_dialogs.h"

#include "rq_version.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rq-item-name-edit"));
    QApplication::setApplicationVersion(QString::fromLatin1(rq::version::kText));
    // Ties the window to the installed desktop entry (its icon, its name).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(rq::version::kAppId));

    QtUserDialogs dialogs;
    RQItemName window(dialogs);
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
