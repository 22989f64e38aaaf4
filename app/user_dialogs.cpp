// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "user_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

// Runs the dialog modally and turns its outcome into a path or no value. An empty filter list is
// allowed: the dialog then opens without a preselected filter.
std::optional<QString> QtUserDialogs::chooseFile(QWidget *parent, const QString &title,
                                                 const std::vector<FileFilter> &filters) {
    QStringList nameFilters;
    // A description "Images" with the patterns *.smc and *.sfc becomes "Images (*.smc *.sfc)".
    for (const auto &filter : filters)
        // Qt reads the patterns from the last parentheses; the description
        // shows alone because the details are hidden.
        nameFilters << filter.description + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';

    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty()) dialog.selectNameFilter(nameFilters.first());
    // The second test keeps first() below from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

UserDialogs::Answer QtUserDialogs::showMessage(QWidget *parent, const Message &message) {
    static constexpr auto toStandard = [](Answer answer) {
        switch (answer) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Cancel: return QMessageBox::Cancel;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        }
        // Reached only by a value outside the enum, as the switch covers each named answer.
        return QMessageBox::NoButton;
    };
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (message.icon) {
    case Icon::Stop: icon = QMessageBox::Critical; break;
    case Icon::Information: icon = QMessageBox::Information; break;
    case Icon::Exclamation: icon = QMessageBox::Warning; break;
    }
    // The buttons and the escape answer are chosen together, so that escape is one of the buttons
    // shown: Cancel for OkCancel, No for YesNo, otherwise the lone Ok.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    Answer escape = Answer::Ok;
    switch (message.buttons) {
    case Buttons::Ok: break;
    case Buttons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = Answer::Cancel;
        break;
    case Buttons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = Answer::No;
        break;
    }
    QMessageBox box(icon, message.title, message.text, buttons, parent);
    // A message's defaultButton starts as Ok, which a YesNo box lacks, so such a message has to
    // name Yes or No itself.
    box.setDefaultButton(toStandard(message.defaultButton));
    // Makes the Escape key and closing the window end exec() with this button, so a dismissed
    // YesNo box returns Answer::No.
    box.setEscapeButton(toStandard(escape));
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return escape;
    }
}

void QtUserDialogs::quit(int status) {
    // _Exit need not write out buffered C streams, so pending output is flushed first;
    // std::ofstream buffers are not covered.
    std::fflush(nullptr);
    // At once, from wherever the call came: no event loop, no destructor of
    // a window runs any more of the program's own code.
    std::_Exit(status);
}
