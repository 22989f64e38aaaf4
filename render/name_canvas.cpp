// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/name_canvas.h"

#include "render/cursor_box.h"
#include "render/name_canvas_accessible.h"
#include "render/pixel_frame.h"
#include "text/text_table.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <span>
#include <utility>

namespace rq::render {

namespace {

using text::kCellPixels;
using text::kCellScale;
using text::kGlyphSize;

// Draws name codes into an off-screen picture, paints that picture inside a frame, and reports
// cell and cursor changes to screen readers. Paint_Text picks a glyph for each code and GraphWrite
// copies it into m_image and asks for a repaint, which paintEvent serves from the image. The codes
// also go into m_codes, from which listText and the offsets are worked out. Changes gather in
// m_textChange and m_posX until a queued announce sends them. Sheets are needed before drawing: a
// null one reads as black.
constexpr int kLastCell = NameCanvas::kCells - 1;

} // namespace

NameCanvas::NameCanvas(QWidget *parent)
    : QFrame(parent), m_image(kDrawingWidth, kDrawingHeight, QImage::Format_RGB32),
      m_cursor(new CursorBox(this)) {
    m_codes.fill(text::kBlank);
    installNameCanvasAccessibility();
    setObjectName(QStringLiteral("picName"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // One frame pixel on each side: 178x18 leaves a contentsRect of exactly 176x16, so paintEvent
    // draws the image without stretching it.
    setFixedSize(kDrawingWidth + 2, kDrawingHeight + 2);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by us (image plus frame); skip the erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new QImage holds uninitialised pixels, and cells not yet drawn are shown too.
    m_image.fill(palette().color(QPalette::Base));
    // Refresh_PosX changes the box's x and keeps its y, so the row is settled here.
    m_cursor->move(drawingOrigin());
}

NameCanvas::~NameCanvas() = default;

// Later draws use the new sheets; what is already in m_image stays as it is.
void NameCanvas::setSheets(const QImage &imgText, const QImage &imgSymb) {
    m_imgText = imgText;
    m_imgSymb = imgSymb;
}

void NameCanvas::setTeamGlyphs(const std::map<text::NameCode, text::CellPixels> &cells) {
    m_teamSheet = QImage(256 * kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    m_teamSheet.fill(Qt::black);
    m_teamCodes.reset();
    for (const auto &[code, pixels] : cells) {
        m_teamCodes.set(code);
        for (int v = 0; v < kGlyphSize; ++v)
            for (int u = 0; u < kGlyphSize; ++u) {
                const auto rgb =
                    text::kSheetPalette[pixels[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)]];
                m_teamSheet.setPixel(code * kGlyphSize + u, v, qRgb(rgb.red, rgb.green, rgb.blue));
            }
    }
}

void NameCanvas::GraphWrite(const QImage &source, int Pos, int Char) {
    const int sourceX = Char * kGlyphSize;
    for (int v = 0; v < kGlyphSize; ++v) {
        for (int u = 0; u < kGlyphSize; ++u) {
            // Outside the sheet reads as black, as QImage::copy() would give.
            const QPoint from(sourceX + u, v);
            const QRgb colour = source.valid(from) ? source.pixel(from) : qRgb(0, 0, 0);
            for (int b = 0; b < kCellScale; ++b) {
                const int y = kCellScale * v + b;
                auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
                for (int a = 0; a < kCellScale; ++a) {
                    const int x = Pos + kCellScale * u + a;
                    // Columns outside the image are skipped, so a cell partly or wholly off the
                    // canvas cannot write past the scan line. Pos 160 with u 7 and a 1 gives 175,
                    // the last column.
                    if (x >= 0 && x < m_image.width()) line[x] = 0xFF000000 | colour;
                }
            }
        }
    }
    update(QRect(drawingOrigin() + QPoint(Pos, 0), QSize(kCellPixels, kCellPixels)));
    // Paint_Text stores the code after this returns, so a directly connected slot still finds the
    // old one in listText().
    emit cellDrawn(Pos);
}

void NameCanvas::Paint_Text(std::span<const text::NameCode> Cadena, int Posicion) {
    const int p = Posicion;
    const int first = std::clamp(p, 0, kCells);
    const int end = std::clamp(static_cast<int>(p + Cadena.size()), first, kCells);
    if (m_textChange && (first > m_textChange->endCell || end < m_textChange->firstCell))
        announceTextChange(); // apart from the cells drawn before: two changes
    if (!m_textChange) m_textChange = TextChange{nameText(), first, end};
    m_textChange->firstCell = std::min(m_textChange->firstCell, first);
    m_textChange->endCell = std::max(m_textChange->endCell, end);
    for (std::size_t i = 1; i <= Cadena.size(); ++i) {
        const int x = (p + static_cast<int>(i) - 1) * kCellPixels;
        const text::NameCode code = Cadena[i - 1];
        if (m_teamCodes.test(code)) {
            GraphWrite(m_teamSheet, x, code);
        } else {
            const text::GlyphCell glyph = text::glyphCellFor(code);
            GraphWrite(glyph.sheet == text::Sheet::Symbol ? m_imgSymb : m_imgText, x, glyph.cell);
        }
        if (const int cell = p + static_cast<int>(i) - 1; cell >= 0 && cell < kCells)
            m_codes[static_cast<std::size_t>(cell)] = code;
        ++m_posX;
        Refresh_PosX();
    }
    announceLater();
}

// setPosX stores its value unchecked; the clamp here brings it back to 0 to 10 before the box is
// moved.
void NameCanvas::Refresh_PosX() {
    m_posX = std::clamp(m_posX, 0, kLastCell);
    m_cursor->move(drawingOrigin().x() + kCellPixels * m_posX, m_cursor->y());
    announceLater();
}

void NameCanvas::announceLater() {
    if (m_announcing) return;
    m_announcing = true;
    QMetaObject::invokeMethod(this, &NameCanvas::announce, Qt::QueuedConnection);
}

void NameCanvas::announce() {
    // Cleared first, so that a change made while the events are being sent queues another
    // announce.
    m_announcing = false;
    announceTextChange();
    // On its own as well after a text change: the AT-SPI bridge reports no
    // caret move for one.
    if (m_posX == m_announcedCell) return;
    m_announcedCell = m_posX;
    QAccessibleTextCursorEvent event(this, textOffset(m_posX));
    sendAccessibleEvent(&event);
}

void NameCanvas::announceTextChange() {
    if (!m_textChange) return;
    const TextChange change = *std::exchange(m_textChange, std::nullopt);
    const QString &before = change.before;
    const QString after = nameText();
    if (after == before) return;
    // The cells drawn, as one change from their old text to their new.
    const int from = textOffset(change.firstCell);
    const int to = textOffset(change.endCell);
    const int oldLength = static_cast<int>(before.size() - (after.size() - to) - from);
    QAccessibleTextUpdateEvent event(this, from, before.mid(from, oldLength), after.mid(from, to - from));
    event.setCursorPosition(textOffset(m_posX));
    sendAccessibleEvent(&event);
}

namespace {

QString textOfCells(std::span<const text::NameCode> codes) {
    std::string utf8;
    for (const text::NameCode code : codes)
        utf8 += text::TextTable::builtIn().text(code);
    return QString::fromStdString(utf8);
}

} // namespace

QString NameCanvas::nameText() const { return textOfCells(m_codes); }

int NameCanvas::textOffset(int cell) const {
    const auto cells = static_cast<std::size_t>(std::clamp(cell, 0, kCells));
    return static_cast<int>(textOfCells(std::span(m_codes).first(cells)).size());
}

// Finds the first cell that ends beyond the offset. With a three-character token in cell 0,
// offsets 0 to 2 give cell 0 and 3 gives cell 1; a negative offset also gives cell 0.
int NameCanvas::cellAtTextOffset(int offset) const {
    for (int cell = 0; cell < kLastCell; ++cell)
        if (offset < textOffset(cell + 1)) return cell;
    return kLastCell;
}

QRect NameCanvas::cellRect(int cell) const {
    return {drawingOrigin() + QPoint(kCellPixels * std::clamp(cell, 0, kLastCell), 0),
            QSize(kCellPixels, kCellPixels)};
}

void NameCanvas::setCursorVisible(bool visible) {
    m_cursor->setVisible(visible);
    m_cursor->update();
}

QWidget *NameCanvas::cursorBox() const { return m_cursor; }

void NameCanvas::resetRepaintRecord() {
    m_repainted = QRegion();
    m_repaintCount = 0;
}

void NameCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Nearest neighbour only: the glyphs must stay pixel-sharp at any device
    // pixel ratio.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(contentsRect(), m_image);
    // The border drawn by hand: a stroked one-pixel line would bleed into
    // the glyphs at scale factors above one.
    fillPixelFrame(painter, rect(), lineWidth(), palette().color(QPalette::WindowText));
    // Shifted by the origin and clipped to the picture, so the frame is not recorded; the count
    // rises even when just the frame was painted.
    m_repainted += event->region().translated(-drawingOrigin()) & QRect(QPoint(0, 0), m_image.size());
    ++m_repaintCount;
}

void NameCanvas::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
    emit focusChanged(true);
}

void NameCanvas::focusOutEvent(QFocusEvent *event) {
    QFrame::focusOutEvent(event);
    emit focusChanged(false);
}

bool NameCanvas::isTyping(const QKeyEvent &event) {
    const auto characters = event.text().toUcs4();
    if (characters.size() != 1) return false;
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier) return true;
    // Windows reports AltGr as Ctrl+Alt: with both held and a printable
    // character the layout typed it ("#" on a Spanish keyboard). Ctrl+Alt with
    // a letter the layout does not put there gives no text or a control code.
    return held == (Qt::ControlModifier | Qt::AltModifier) && QChar::isPrint(characters.front());
}

void NameCanvas::keyPressEvent(QKeyEvent *event) {
    emit keyDown(event->key());
    // A combination with Alt, Ctrl or Meta is a command, not a character.
    if (isTyping(*event)) emit characterTyped(event->text().toUcs4().front());
    // Left unaccepted, as the base class does, so the key travels on to the
    // window like any key the canvas has no use for.
    QFrame::keyPressEvent(event);
}

void NameCanvas::mousePressEvent(QMouseEvent *event) {
    // A press on the frame is reported too, with a coordinate below zero or beyond the drawing
    // area.
    emit pressed(event->button(), event->position() - QPointF(drawingOrigin()));
    QFrame::mousePressEvent(event);
}

QPoint NameCanvas::drawingOrigin() const { return contentsRect().topLeft(); }

} // namespace rq::render
