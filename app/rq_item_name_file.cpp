// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Start-up, the File commands, and the read and write of the item tables.
#include "rq_item_name.h"

#include "command_line.h"

#include "file/path_text.h"
#include "render/glyph_icon.h"
#include "render/glyph_sheets.h"
#include "render/name_canvas.h"
#include "rom/copier_header_text.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "text/hex_digits.h"
#include "text/name_code.h"
#include "ui/string_loader.h"
#include "user_dialogs.h"

#include "rq_version.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QUndoStack>

#include <cstdio>
#include <string>
#include <utility>

namespace {

const QString kApplicationTitle = QString::fromLatin1(rq::version::kApplicationTitle);

// The core's own UTF-8 conversion: a Qt 6 file name is UTF-8 on Linux, and
// on Windows the path must reach the core as UTF-16, not the ANSI code page.
std::filesystem::path toPath(const QString &path) { return rq::file::pathFromUtf8(path.toStdString()); }

// In double quotes, a byte that is not UTF-8 as \xNN, as the core's messages.
QString shownPath(const std::filesystem::path &path) {
    return QString::fromStdString(rq::file::quotedPath(path));
}

} // namespace

void RQItemName::Form_Load(const std::optional<std::filesystem::path> &file) {
    mdlStringLoad::Load_Strings(this);
    auto sheets = rq::render::loadGlyphSheets();
    m_imgText = std::move(sheets.imgText);
    imgText->setPixmap(QPixmap::fromImage(m_imgText));
    m_imgSymb = std::move(sheets.imgSymb);
    imgSymb->setPixmap(QPixmap::fromImage(m_imgSymb));
    picName->setSheets(m_imgText, m_imgSymb);
    for (QAction *item : mnu_smbl->actions())
        item->setIcon(rq::render::glyphIcon(m_imgText, m_imgSymb,
                                            rq::text::symbolCode(item->property("index").toInt())));
    if (!m_teamGlyphs.empty()) picName->setTeamGlyphs(m_teamGlyphs);
    addTeamSymbols();
    openImage(file);
}

void RQItemName::Open() { openImage(std::nullopt); }

std::optional<std::filesystem::path> RQItemName::chooseImage() {
    const auto chosen = m_dialogs.chooseFile(
        this, QStringLiteral("Choose an american Runequarry rom"),
        {{QStringLiteral("Snes Rom (") + imagePatterns().join(QLatin1Char(';')) + QLatin1Char(')'),
          imagePatterns()},
         {QStringLiteral("Todos lor archivos"), {QStringLiteral("*")}}});
    if (!chosen) return std::nullopt;
    return toPath(*chosen);
}

void RQItemName::openImage(std::optional<std::filesystem::path> firstChoice) {
    // A loop where a retry would nest another Open: each pass is one showing
    // of the dialog, or the first one the file given in its place.
    for (;;) {
        const auto chosen = firstChoice ? std::exchange(firstChoice, std::nullopt) : chooseImage();
        if (!chosen) {
            if (!m_romFile.empty()) return;
            const auto answer = m_dialogs.showMessage(
                this,
                {kApplicationTitle, QStringLiteral("You must choose a file (Cancel for exit)"),
                 UserDialogs::Buttons::OkCancel, UserDialogs::Answer::Ok, UserDialogs::Icon::Information});
            if (answer != UserDialogs::Answer::Ok) m_dialogs.endProgram(0);
            continue;
        }

        // The path becomes the image's only once its tables were read, so a
        // failed Open never points a later Save at a file that was not read.
        try {
            Load_Data(*chosen);
            m_romFile = *chosen;
            m_undo->clear(); // the steps were edits of the image left behind
            return;
        } catch (const rq::file::FileError &error) {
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

void RQItemName::Load_Data(const std::filesystem::path &path) {
    // Into a fresh table first: a read that fails leaves everything as it was.
    std::uint64_t size = 0;
    m_table = rq::rom::readTables(path, {}, &size);
    m_onDisk = m_table;
    m_openedSize = size;
    m_imageLoaded = true;

    // A bad word ends the program with the list holding the entries up to
    // its item, as one pass over the items, entry then type, leaves it.
    std::optional<std::size_t> badItem;
    try {
        rq::rom::decodeTypes(m_table);
    } catch (const rq::rom::FatalDataError &error) {
        badItem = error.item().value_or(0);
    }
    {
        // Filling the list must not run the selection handling: Qt selects
        // the first entry by itself as soon as there is one.
        const QSignalBlocker blocker(cmbItems);
        cmbItems->clear();
        const std::size_t listed = badItem ? *badItem + 1 : rq::rom::kItemCount;
        for (std::size_t i = 0; i < listed; ++i)
            cmbItems->addItem(en_texto(m_table.ItemNames[i]));
        // A copy with a copier header has other data where the words are
        // looked for: the same hint as rq-items', which does read it.
        if (badItem)
            fatalError(
                rq::rom::describeBadWord(
                    path, {}, {*badItem, static_cast<std::uint16_t>(m_table.ItemTypePointers[*badItem])}),
                rq::rom::suggestsCopierHeader(size)
                    ? rq::rom::looksHeadered(path, size) +
                          "; the editor reads images without one (\"rq-items check\" tells whether "
                          "the tables are there past it)"
                    : std::string());
        cmbItems->setCurrentIndex(0);
    }
    cmbItems_Click();
    setPosX(0);
    Refresh_PosX();
}

void RQItemName::Save_Data() {
    // Every type becomes its word before the file is opened, so a bad type
    // ends the program with the file untouched.
    try {
        rq::rom::encodeTypes(m_table);
    } catch (const rq::rom::FatalDataError &error) {
        const std::size_t item = error.item().value_or(0);
        fatalError(rq::file::quotedPath(m_romFile) + ": item " + std::to_string(item) + ": type " +
                   std::to_string(m_table.ItemTypes[item]) + " is not one of the " +
                   std::to_string(rq::rom::kTypeCount) +
                   " item types; nothing was written (its pointer word is at offset " +
                   rq::text::hexNumber(rq::rom::TableLayout{}.pointersOffset() + 2 * item, 6) + ")");
    }
    // The tables are compared through the same open, locked file that is
    // then written, so what was compared is what gets replaced.
    rq::rom::TableWriter file(m_romFile);
    // Another layout (a copier header added, say) puts other data where the
    // tables were: nothing to ask, nothing to write.
    if (const auto change = file.otherImage(m_openedSize)) {
        const QString text =
            QStringLiteral("%1 is no longer the image that was opened: %2. Nothing was saved; the names "
                           "and types shown here are kept.")
                .arg(shownPath(m_romFile), QString::fromStdString(*change));
        m_dialogs.showMessage(this, {kApplicationTitle, text, UserDialogs::Buttons::Ok,
                                     UserDialogs::Answer::Ok, UserDialogs::Icon::Stop});
        return;
    }
    if (!file.holds(m_onDisk) && !confirmOverwriteChanged()) return;
    file.write(m_table);
    m_onDisk = m_table;
}

bool RQItemName::confirmOverwriteChanged() {
    const QString text = QStringLiteral("The item tables of %1 have changed on disk since they were read. "
                                        "Overwrite them with the names and types shown here?")
                             .arg(shownPath(m_romFile));
    return m_dialogs.showMessage(this, {kApplicationTitle, text, UserDialogs::Buttons::YesNo,
                                        UserDialogs::Answer::No, UserDialogs::Icon::Exclamation}) ==
           UserDialogs::Answer::Yes;
}

void RQItemName::fatalError(const std::string &where, const std::string &hint) {
    // The box says only what the design says; the line on standard error is
    // what a user can quote when reporting the image.
    std::fprintf(stderr, "rq-item-name-edit: %s\n", where.c_str());
    if (!hint.empty()) std::fprintf(stderr, "rq-item-name-edit: %s\n", hint.c_str());
    std::fflush(stderr);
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
