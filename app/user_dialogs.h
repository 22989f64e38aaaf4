// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Everything the editor asks or tells the user, and the ending of the
// program, goes through this one interface: a real run answers it with Qt's
// file dialog and message boxes, tests answer it from a script.

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <optional>
#include <vector>

class QWidget;

class UserDialogs {
public:
    enum class Icon { Stop, Information, Exclamation };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileFilter {
        QString description;
        QStringList patterns;
    };

    struct Message {
        QString title;
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer defaultButton = Answer::Ok;
        Icon icon = Icon::Information;

        friend bool operator==(const Message &, const Message &) = default;
    };

    virtual ~UserDialogs() = default;

    // A modal file-open dialog; the first filter is selected when it opens.
    // No value means the user cancelled, which is never an empty choice.
    [[nodiscard]] virtual std::optional<QString> chooseFile(QWidget *parent, const QString &title,
                                                            const std::vector<FileFilter> &filters) = 0;

    // A modal message box; closing it counts as its cancel (or only) button.
    virtual Answer showMessage(QWidget *parent, const Message &message) = 0;

    // Ends the program at once: no further handler runs.
    [[noreturn]] void endProgram(int status) {
        quit(status);
        std::abort(); // quit() never returns
    }

protected:
    // Must not return: ends the process, or in tests unwinds to the test.
    virtual void quit(int status) = 0;
};

// The real dialogs.
class QtUserDialogs final : public UserDialogs {
public:
    [[nodiscard]] std::optional<QString> chooseFile(QWidget *parent, const QString &title,
                                                    const std::vector<FileFilter> &filters) override;
    Answer showMessage(QWidget *parent, const Message &message) override;

protected:
    [[noreturn]] void quit(int status) override;
};
