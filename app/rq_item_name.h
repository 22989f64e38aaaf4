// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's main window. It owns the item tables, the current item, the
// image path and every control; its operations are thin and hand the work
// to the core (tables, encoding) and to the name canvas (drawing).

#include "rom/item_table.h"
#include "text/glyph_art.h"
#include "text/text_table.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QUndoStack;
class TypeSlider;
class UserDialogs;
namespace rq::render {
class NameCanvas;
}

class RQItemName : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kTwipsPerPixel = 15;

    explicit RQItemName(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~RQItemName() override;

    // The load step, before the window is first shown: texts, glyph sheets,
    // then the Open command. It may end the program. A file given on the
    // command line is opened in place of the first showing of the dialog.
    void Form_Load(const std::optional<std::filesystem::path> &file = std::nullopt);
    // A team's letters, before Form_Load: its table's texts in the list, on
    // the keyboard (after the keyboard map) and, those of more than one
    // letter, in the symbol menu after a separator; its redrawn glyphs on
    // the canvas. Without it the built-in texts and the game's glyphs.
    void setTeam(const rq::text::TextTable &texts,
                 const std::map<rq::text::NameCode, rq::text::CellPixels> &glyphs);

    // Commands of the File menu.
    void Open();
    void Save();
    [[noreturn]] void Exit();

    // Operations on the tables.
    // Reads the image at path into the tables and the list; RomFile is the
    // caller's to set once this has succeeded.
    void Load_Data(const std::filesystem::path &path);
    void Save_Data();
    void Refresh_Data(bool RefreshPaint);
    [[nodiscard]] QString en_hex(std::span<const rq::text::NameCode> Cadena) const;

    // Drawing on the name canvas.
    void Paint_Text(std::span<const rq::text::NameCode> Cadena, int Posicion);
    void GraphWrite(const QImage &source, int Pos, int Char);
    void Refresh_PosX();
    void GraphWrite_Character(rq::text::NameCode CharCode);

    // State, for the handlers and for tests.
    [[nodiscard]] const rq::rom::ItemTable &table() const { return m_table; }
    [[nodiscard]] int CurItem() const { return m_curItem; }
    [[nodiscard]] int PosX() const;
    void setPosX(int cell);
    [[nodiscard]] const std::filesystem::path &RomFile() const { return m_romFile; }

    [[nodiscard]] rq::render::NameCanvas *canvas() const { return picName; }
    [[nodiscard]] QMenu *symbolMenu() const { return mnu_smbl; }
    // Every written cell and every type change, one step each; emptied by
    // a successful Open.
    [[nodiscard]] QUndoStack *undoStack() const { return m_undo; }

private:
    [[nodiscard]] QString en_texto(std::span<const rq::text::NameCode> Cadena) const;
    // The fatal message; `where` (the file, the item, the offset and what
    // was found there) goes to standard error, and `hint`, if any, on the
    // line after it.
    [[noreturn]] void fatalError(const std::string &where, const std::string &hint = {});
    void showFileError(const std::exception &error);
    void openImage(std::optional<std::filesystem::path> firstChoice);
    [[nodiscard]] std::optional<std::filesystem::path> chooseImage();
    [[nodiscard]] bool confirmOverwriteChanged();

    // The undo steps: each shows its item, writes, and redraws what a write
    // redraws.
    void writeCell(rq::text::NameCode code);
    void showCell(int item, int cell);
    void selectItem(int item);
    void putCell(int item, int cell, rq::text::NameCode code, bool cursorStays);
    void putType(int item, std::uint8_t type);

    // The window from its design: controls at their places, the focus and
    // tab order, the window's size, then the handlers.
    void buildControls();
    [[nodiscard]] QWidget *placeControls();
    void placeTypeLabels(QWidget *client);
    void setFocusOrder(QWidget *client);
    void fitWindowToClient();
    void connectControls();
    void buildMenus();
    void buildKeys();
    void addTeamSymbols();

    // Event handlers.
    void cmbItems_Click();
    void sldItemType_Change(int value);
    void sldItemType_MouseDown(double yTwips);
    void picName_FocusChanged(bool hasFocus);
    void picName_KeyDown(int key);
    void picName_KeyPress(char32_t character);
    void picName_MouseDown(Qt::MouseButton button, QPointF position);
    void mnuSmbl_Click(int Index);
    void picName_MenuKey();

    UserDialogs &m_dialogs;
    rq::rom::ItemTable m_table;
    // The names and pointer words last read from or written to RomFile, for
    // Save to tell whether another program has changed them since.
    rq::rom::ItemTable m_onDisk;
    std::uint64_t m_openedSize = 0; // the image's size when its tables were read
    int m_curItem = 0;
    std::filesystem::path m_romFile;
    bool m_imageLoaded = false;

    QImage m_imgText;
    QImage m_imgSymb;
    rq::text::TextTable m_texts;
    std::map<rq::text::NameCode, rq::text::CellPixels> m_teamGlyphs;

    rq::render::NameCanvas *picName = nullptr;
    QComboBox *cmbItems = nullptr;
    TypeSlider *sldItemType = nullptr;
    QLabel *Texto_X = nullptr;
    QLabel *imgText = nullptr;
    std::array<QLabel *, 5> lblItemType{};
    QLabel *imgSymb = nullptr;
    QLabel *Hexa = nullptr;

    QMenu *mnuFile = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *mnu_smbl = nullptr;

    QUndoStack *m_undo = nullptr;
};
