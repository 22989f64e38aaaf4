// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Start-up, the File commands, and the read and write of the item tables.
#include "rq_item_name.h"

#include "file/path_text.h"
#include "render/glyph_sheets.h"
#include "render/name_canvas.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "text/name_code.h"
#include "ui/string_loader.h"
#include "user_dialogs.h"

#include "rq_version.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QUndoStack>

#include <utility>

namespace {

const QString kApplicationTitle = QString::fromLatin1(rq::version::kApplicationTitle);

// The core's own UTF-8 conversion: a Qt 6 file name is UTF-8 on Linux, and
// on Windows the path must reach the core as UTF-16, not the ANSI code page.
std::filesystem::path toPath(const QString &path) { return rq::file::pathFromUtf8(path.toStdString()); }

} // namespace

void RQItemName::Form_Load(const std::optional<QString> &file) {
    mdlStringLoad::Load_Strings(this);
    auto sheets = rq::render::loadGlyphSheets();
    m_imgText = std::move(sheets.imgText);
    imgText->setPixmap(QPixmap::fromImage(m_imgText));
    m_imgSymb = std::move(sheets.imgSymb);
    imgSymb->setPixmap(QPixmap::fromImage(m_imgSymb));
    picName->setSheets(m_imgText, m_imgSymb);
    openImage(file);
}

void RQItemName::Open() { openImage(std::nullopt); }

std::optional<QString> RQItemName::chooseImage() {
    return m_dialogs.chooseFile(
        this, QStringLiteral("Choose an american Runequarry rom"),
        {{QStringLiteral("Snes Rom (*.smc;*.fig)"), {QStringLiteral("*.smc"), QStringLiteral("*.fig")}},
         {QStringLiteral("Todos lor archivos"), {QStringLiteral("*")}}});
}

void RQItemName::openImage(std::optional<QString> firstChoice) {
    // A loop where a retry would nest another Open: each pass is one showing
    // of the dialog, or the first one the file given in its place.
    for (;;) {
        const auto chosen = firstChoice ? std::exchange(firstChoice, std::nullopt) : chooseImage();
        if (!chosen) {
            if (!m_romFile.isEmpty()) return;
            const auto answer = m_dialogs.showMessage(
                this,
                {kApplicationTitle, QStringLiteral("You must choose a file (Cancel for exit)"),
                 UserDialogs::Buttons::OkCancel, UserDialogs::Answer::Ok, UserDialogs::Icon::Information});
            if (answer != UserDialogs::Answer::Ok) m_dialogs.endProgram(0);
            continue;
        }

        // The path becomes the image's only once its tables were read, so a
        // failed Open never points a later Save at a file that was not read.
        const QString previous = m_romFile;
        m_romFile = *chosen;
        try {
            Load_Data();
            m_undo->clear(); // the steps were edits of the image left behind
            return;
        } catch (const rq::file::FileError &error) {
            m_romFile = previous;
            showFileError(error);
            if (m_imageLoaded) return;
            // At start-up there is no image yet: ask again.
        }
    }
}

void RQItemName::Save() {
    const auto answer = m_dialogs.showMessage(
        this, {QStringLiteral("Confirmación"), QStringLiteral("Do you really want to save?"),
               UserDialogs::Buttons::YesNo, UserDialogs::Answer::No, UserDialogs::Icon::Exclamation});
    if (answer != UserDialogs::Answer::Yes) return;
    try {
        Save_Data();
    } catch (const rq::file::FileError &error) {
        showFileError(error);
    }
}

void RQItemName::Exit() { m_dialogs.endProgram(0); }

std::uint8_t RQItemName::ItemType(std::int16_t ItemTypePointer) {
    try {
        return rq::rom::ItemType(ItemTypePointer);
    } catch (const rq::rom::FatalDataError &) {
        fatalError();
    }
}

std::int16_t RQItemName::SetItemType(std::uint8_t ItemType) {
    try {
        return rq::rom::SetItemType(ItemType);
    } catch (const rq::rom::FatalDataError &) {
        fatalError();
    }
}

void RQItemName::Load_Data() {
    // Into a fresh table first: a read that fails leaves everything as it was.
    std::uint64_t size = 0;
    m_table = rq::rom::readTables(toPath(m_romFile), {}, &size);
    m_onDisk = m_table;
    m_openedSize = size;
    m_imageLoaded = true;

    {
        // Filling the list must not run the selection handling: Qt selects
        // the first entry by itself as soon as there is one.
        const QSignalBlocker blocker(cmbItems);
        cmbItems->clear();
        for (std::size_t i = 0; i < rq::rom::kItemCount; ++i) {
            const auto &name = m_table.ItemNames[i];
            cmbItems->addItem(en_texto({reinterpret_cast<const char *>(name.data()), name.size()}));
            if (i < rq::rom::kTypedItemCount) m_table.ItemTypes[i] = ItemType(m_table.ItemTypePointers[i]);
        }
        cmbItems->setCurrentIndex(0);
    }
    cmbItems_Click();
    setPosX(0);
    Refresh_PosX();
}

void RQItemName::Save_Data() {
    // Every type becomes its word before the file is opened, so a bad type
    // ends the program with the file untouched.
    for (std::size_t i = 0; i < rq::rom::kTypedItemCount; ++i)
        m_table.ItemTypePointers[i] = SetItemType(m_table.ItemTypes[i]);
    // The tables are compared through the same open, locked file that is
    // then written, so what was compared is what gets replaced.
    rq::rom::TableWriter file(toPath(m_romFile));
    // Another layout (a copier header added, say) puts other data where the
    // tables were: nothing to ask, nothing to write.
    if (const auto change = file.otherImage(m_openedSize)) {
        const QString text =
            QStringLiteral("\"%1\" is no longer the image that was opened: %2. Nothing was saved; the names "
                           "and types shown here are kept.")
                .arg(m_romFile, QString::fromStdString(*change));
        m_dialogs.showMessage(this, {kApplicationTitle, text, UserDialogs::Buttons::Ok,
                                     UserDialogs::Answer::Ok, UserDialogs::Icon::Stop});
        return;
    }
    if (!file.holds(m_onDisk) && !confirmOverwriteChanged()) return;
    file.write(m_table);
    m_onDisk = m_table;
}

bool RQItemName::confirmOverwriteChanged() {
    const QString text =
        QStringLiteral("The item tables of \"%1\" have changed on disk since they were read. "
                       "Overwrite them with the names and types shown here?")
            .arg(m_romFile);
    return m_dialogs.showMessage(this, {kApplicationTitle, text, UserDialogs::Buttons::YesNo,
                                        UserDialogs::Answer::No, UserDialogs::Icon::Exclamation}) ==
           UserDialogs::Answer::Yes;
}

void RQItemName::fatalError() {
    // The two lines are parted by a line feed, where a message box breaks.
    m_dialogs.showMessage(this, {kApplicationTitle,
                                 QStringLiteral("Error fatal\nPointers Erroneos. ROM incorrecto o hackeado."),
                                 UserDialogs::Buttons::Ok, UserDialogs::Answer::Ok, UserDialogs::Icon::Stop});
    m_dialogs.endProgram(1);
}

void RQItemName::showFileError(const std::exception &error) {
    m_dialogs.showMessage(this, {kApplicationTitle, QString::fromStdString(error.what()),
                                 UserDialogs::Buttons::Ok, UserDialogs::Answer::Ok, UserDialogs::Icon::Stop});
}
