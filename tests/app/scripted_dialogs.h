// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Answers the editor's dialogs from a script and records what was asked, so
// that no test ever waits on a real modal dialog.

#include "app/user_dialogs.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

struct ProgramEnded {
    int status;
};

class ScriptedDialogs final : public UserDialogs {
public:
    // What the next file dialogs answer: a path, or nothing for a cancel.
    std::deque<std::optional<QString>> fileAnswers;
    // What the next message boxes answer.
    std::deque<Answer> messageAnswers;

    struct FileRequest {
        QString title;
        std::vector<FileFilter> filters;
    };
    std::vector<FileRequest> fileRequests;
    std::vector<Message> messages;
    std::optional<int> endStatus;

    std::optional<QString> chooseFile(QWidget *, const QString &title,
                                      const std::vector<FileFilter> &filters) override {
        fileRequests.push_back({title, filters});
        if (fileAnswers.empty())
            throw ProgramEnded{-100}; // the script ran out: a flow asked more than expected
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    Answer showMessage(QWidget *, const Message &message) override {
        messages.push_back(message);
        if (messageAnswers.empty()) return message.defaultButton;
        const Answer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

protected:
    [[noreturn]] void quit(int status) override {
        endStatus = status;
        // Unwinds out of the window's operation to the test, so that nothing
        // after the end of the program runs.
        throw ProgramEnded{status};
    }
};
