// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's name canvas: the eleven cells of a name in the game's font.

#include "text/glyph_art.h"
#include "text/glyph_cell.h"

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QRegion>

#include <bitset>
#include <map>
#include <optional>
#include <span>

namespace rq::render {

class CursorBox;

// The name canvas "picName": eleven 16x16 cells showing a name in the game's
// 8x8 font at double size, with the cursor box "Selected" on cell PosX. It
// keeps its picture in an image of its own, so whatever was drawn comes back
// whenever the widget is exposed. It draws and reports input; editing the
// name is the main window's job.
class NameCanvas : public QFrame {
    Q_OBJECT

public:
    static constexpr int kCells = static_cast<int>(text::kNameLength);
    static constexpr int kDrawingWidth = kCells * text::kCellPixels; // 176
    static constexpr int kDrawingHeight = text::kCellPixels;         // 16

    explicit NameCanvas(QWidget *parent = nullptr);
    ~NameCanvas() override;

    void setSheets(const QImage &imgText, const QImage &imgSymb);
    // A team's redrawn glyphs: Paint_Text draws these codes with them
    // instead of the sheets' cells.
    void setTeamGlyphs(const std::map<text::NameCode, text::CellPixels> &cells);
    // One 8x8 cell per code, cell n for code n: the team's glyphs.
    [[nodiscard]] const QImage &teamSheet() const { return m_teamSheet; }
    [[nodiscard]] const QImage &imgText() const { return m_imgText; }
    [[nodiscard]] const QImage &imgSymb() const { return m_imgSymb; }

    // Copies cell Char of source (8x8 at column Char*8) to canvas column Pos,
    // each pixel as a 2x2 block, replacing what was there.
    void GraphWrite(const QImage &source, int Pos, int Char);

    // Draws each code of Cadena into consecutive cells from cell Posicion on,
    // advancing the cursor once per code.
    void Paint_Text(std::span<const text::NameCode> Cadena, int Posicion);

    [[nodiscard]] int PosX() const { return m_posX; }
    void setPosX(int posX) { m_posX = posX; } // callers follow with Refresh_PosX()
    void Refresh_PosX();

    void setCursorVisible(bool visible);
    [[nodiscard]] QWidget *cursorBox() const;

    // What the cells show, for screen readers: the codes Paint_Text last
    // drew (a blank in a cell it has not drawn), each cell as its text in
    // rq-items' text form (the built-in text::TextTable), so that every mark
    // and punctuation is told apart and an icon is a token of several
    // characters. Trailing blanks stay, one space a cell.
    [[nodiscard]] QString nameText() const;
    // Where cell `cell` begins in nameText(); kCells gives its length.
    [[nodiscard]] int textOffset(int cell) const;
    // The cell whose text holds `offset` (the last cell from the end of the text on).
    [[nodiscard]] int cellAtTextOffset(int offset) const;
    // The rectangle of a cell in widget coordinates.
    [[nodiscard]] QRect cellRect(int cell) const;

    // The picture, one pixel per drawing-area pixel.
    [[nodiscard]] const QImage &image() const { return m_image; }

    // What paintEvent has redrawn, in drawing-area coordinates, since the last
    // reset: lets tests and the benchmark see that a cell write repaints only
    // that cell.
    [[nodiscard]] const QRegion &repaintedRegion() const { return m_repainted; }
    [[nodiscard]] int repaintCount() const { return m_repaintCount; }
    void resetRepaintRecord();

    // Whether a key press types its text into the name: one character, with
    // no Alt, Ctrl or Meta held (AltGr aside).
    [[nodiscard]] static bool isTyping(const QKeyEvent &event);

signals:
    // After every GraphWrite, with its destination column.
    void cellDrawn(int column);
    void focusChanged(bool hasFocus);
    void keyDown(int qtKey);
    void characterTyped(char32_t character);
    void pressed(Qt::MouseButton button, QPointF positionInDrawingArea);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QPoint drawingOrigin() const;
    // Screen readers hear of a change once the event that made it has been
    // handled: a caller that draws a name and then moves the cursor (a new
    // item, an undo) is heard once, with the text and the caret as they end.
    void announceLater();
    // The text change waiting to be told, then the caret if it has moved.
    void announce();
    void announceTextChange();

    QImage m_image;
    QImage m_imgText;
    QImage m_imgSymb;
    QImage m_teamSheet;
    std::bitset<256> m_teamCodes;
    CursorBox *m_cursor;
    int m_posX = 0;
    text::Name m_codes;
    int m_announcedCell = 0;
    bool m_announcing = false; // an announce() is queued
    // The text before the first Paint_Text not yet told, and the cells drawn since.
    struct TextChange {
        QString before;
        int firstCell;
        int endCell;
    };
    std::optional<TextChange> m_textChange;
    QRegion m_repainted;
    int m_repaintCount = 0;
};

} // namespace rq::render
