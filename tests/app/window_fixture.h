// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// A real main window on synthetic images, its dialogs answered by a script.

#include "app/rq_item_name.h"
#include "file/path_text.h"
#include "scripted_dialogs.h"
#include "tests/support/synthetic_image.h"

#include <QComboBox>
#include <QLabel>
#include <QString>

#include <filesystem>
#include <memory>
#include <utility>

// The path the window holds for a path the dialogs give as text.
inline std::filesystem::path pathOf(const QString &path) {
    return rq::file::pathFromUtf8(path.toStdString());
}

struct WindowFixture {
    rq::testing::TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<RQItemName> window = std::make_unique<RQItemName>(dialogs);

    // Writes a synthetic image and returns its path.
    QString image(const char *name, rq::testing::SyntheticImage image = rq::testing::SyntheticImage()) {
        const auto path = dir.file(name);
        image.save(path);
        return QString::fromStdString(path.string());
    }

    // The usual start: writes a synthetic image, answers the start-up's file
    // dialog with it and runs the load step; false when the program ended
    // during it. The image's path is kept in openedPath.
    bool startOn(rq::testing::SyntheticImage synthetic = rq::testing::SyntheticImage(),
                 const char *name = "a.smc") {
        openedPath = image(name, std::move(synthetic));
        dialogs.fileAnswers = {openedPath};
        return start();
    }
    QString openedPath;

    // Runs the load step; false when the program ended during it.
    bool start() {
        try {
            window->Form_Load();
        } catch (const ProgramEnded &) {
            return false;
        }
        window->show();
        return true;
    }

    // Runs a command; false when it ended the program.
    template <typename Command> bool run(Command command) {
        try {
            command();
        } catch (const ProgramEnded &) {
            return false;
        }
        return true;
    }

    [[nodiscard]] QComboBox *list() const {
        return window->findChild<QComboBox *>(QStringLiteral("cmbItems"));
    }
    [[nodiscard]] QLabel *hexa() const { return window->findChild<QLabel *>(QStringLiteral("Hexa")); }
    [[nodiscard]] QAction *action(const char *name) const {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
};
