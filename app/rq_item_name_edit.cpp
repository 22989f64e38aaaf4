// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Choosing an item, its type, and editing its name on the canvas.
#include "rq_item_name.h"

#include "render/glyph_icon.h"
#include "render/name_canvas.h"
#include "rom/item_types.h"
#include "rounding.h"
#include "text/glyph_cell.h"
#include "text/name_code.h"
#include "type_slider.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QUndoStack>

#include <functional>

namespace {

// Height of one slider step, in twips.
constexpr double kSliderPitchTwips = 393.0;

// One undoable change, told by what puts it back and what does it again.
class EditStep final : public QUndoCommand {
public:
    EditStep(std::function<void()> undo, std::function<void()> redo)
        : m_undo(std::move(undo)), m_redo(std::move(redo)) {}
    void undo() override { m_undo(); }
    void redo() override { m_redo(); }

private:
    std::function<void()> m_undo;
    std::function<void()> m_redo;
};

} // namespace

QString RQItemName::en_texto(std::span<const rq::text::NameCode> Cadena) const {
    return QString::fromStdString(rq::text::en_texto(Cadena, m_texts));
}

QString RQItemName::en_hex(std::span<const rq::text::NameCode> Cadena) const {
    return QString::fromStdString(rq::text::en_hex(Cadena));
}

void RQItemName::Refresh_Data(bool RefreshPaint) {
    m_curItem = cmbItems->currentIndex();
    if (m_curItem < 0) return; // no image read yet
    const rq::text::Name &name = m_table.ItemNames[static_cast<std::size_t>(m_curItem)];
    cmbItems->setItemText(m_curItem, en_texto(name));
    Hexa->setText(en_hex(name));
    if (RefreshPaint) Paint_Text(name, 0);

    if (static_cast<std::size_t>(m_curItem) < rq::rom::kTypedItemCount) {
        sldItemType->setEnabled(true);
        for (QLabel *label : lblItemType)
            label->setEnabled(true);
        sldItemType->setValue(m_table.ItemTypes[static_cast<std::size_t>(m_curItem)]);
    } else {
        sldItemType->setEnabled(false);
        for (QLabel *label : lblItemType)
            label->setEnabled(false);
    }
}

void RQItemName::cmbItems_Click() {
    Refresh_Data(true);
    setPosX(0);
    Refresh_PosX();
}

void RQItemName::sldItemType_Change(int value) {
    if (m_curItem < 0 || static_cast<std::size_t>(m_curItem) >= rq::rom::kTypedItemCount || !m_imageLoaded)
        return;
    const auto type = static_cast<std::uint8_t>(value);
    const std::uint8_t old = m_table.ItemTypes[static_cast<std::size_t>(m_curItem)];
    // Showing an item sets the slider to the type it has: no change, no step.
    if (type == old) return;
    const int item = m_curItem;
    m_undo->push(
        new EditStep([this, item, old] { putType(item, old); }, [this, item, type] { putType(item, type); }));
}

void RQItemName::putType(int item, std::uint8_t type) {
    selectItem(item);
    m_table.ItemTypes[static_cast<std::size_t>(item)] = type;
    // Its value change finds the type already stored and adds no step.
    sldItemType->setValue(type);
}

void RQItemName::sldItemType_MouseDown(double yTwips) {
    sldItemType->setValue(static_cast<int>(roundHalfEven(yTwips / kSliderPitchTwips)));
    sldItemType->update();
}

int RQItemName::PosX() const { return picName->PosX(); }

void RQItemName::setPosX(int cell) { picName->setPosX(cell); }

void RQItemName::Paint_Text(std::span<const rq::text::NameCode> Cadena, int Posicion) {
    picName->Paint_Text(Cadena, Posicion);
}

void RQItemName::GraphWrite(const QImage &source, int Pos, int Char) {
    picName->GraphWrite(source, Pos, Char);
}

void RQItemName::Refresh_PosX() { picName->Refresh_PosX(); }

void RQItemName::GraphWrite_Character(rq::text::NameCode CharCode) {
    if (!m_imageLoaded) return;
    const int item = m_curItem;
    const int cell = PosX();
    const rq::text::NameCode old =
        m_table.ItemNames[static_cast<std::size_t>(item)][static_cast<std::size_t>(cell)];
    // The same code is written and redrawn all the same, but changes nothing
    // to undo.
    if (CharCode == old) {
        writeCell(CharCode);
        return;
    }
    m_undo->push(new EditStep([this, item, cell, old] { putCell(item, cell, old, true); },
                              [this, item, cell, CharCode] { putCell(item, cell, CharCode, false); }));
}

void RQItemName::writeCell(rq::text::NameCode code) {
    const int cell = PosX();
    m_table.ItemNames[static_cast<std::size_t>(m_curItem)][static_cast<std::size_t>(cell)] = code;
    Paint_Text({&code, 1}, cell);
    Refresh_Data(false);
}

void RQItemName::selectItem(int item) {
    if (item == m_curItem) return;
    cmbItems->setCurrentIndex(item);
    cmbItems_Click();
}

void RQItemName::showCell(int item, int cell) {
    selectItem(item);
    setPosX(cell);
    Refresh_PosX();
}

void RQItemName::putCell(int item, int cell, rq::text::NameCode code, bool cursorStays) {
    showCell(item, cell);
    writeCell(code); // moves the cursor on, as typing does
    if (cursorStays) showCell(item, cell);
}

void RQItemName::picName_FocusChanged(bool hasFocus) { picName->setCursorVisible(hasFocus); }

void RQItemName::picName_KeyDown(int key) {
    if (key == Qt::Key_Left) {
        setPosX(PosX() - 1);
        Refresh_PosX();
    } else if (key == Qt::Key_Right) {
        setPosX(PosX() + 1);
        Refresh_PosX();
    }
}

void RQItemName::picName_KeyPress(char32_t character) {
    if (const auto code = rq::text::typedCode(character, m_texts)) GraphWrite_Character(*code);
}

void RQItemName::picName_MouseDown(Qt::MouseButton button, QPointF position) {
    setPosX(static_cast<int>(roundHalfEven(position.x() / rq::text::kCellPixels)));
    Refresh_PosX();
    if (button == Qt::RightButton) mnu_smbl->popup(QCursor::pos());
}

void RQItemName::setTeam(const rq::text::TextTable &texts,
                         const std::map<rq::text::NameCode, rq::text::CellPixels> &glyphs) {
    m_texts = texts;
    m_teamGlyphs = glyphs;
}

void RQItemName::addTeamSymbols() {
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<rq::text::NameCode>(code);
        const QString text = QString::fromStdString(m_texts.text(c));
        // One letter is typed; a glyph of several is chosen here.
        if (!rq::text::isTeamText(m_texts, c) || text.toUcs4().size() < 2) continue;
        if (first) mnu_smbl->addSeparator()->setObjectName(QStringLiteral("sepTeam"));
        first = false;
        QAction *item = mnu_smbl->addAction(text);
        item->setObjectName(QStringLiteral("mnuTeam_%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
        // The team's glyph where it drew one, else the canvas's.
        item->setIcon(m_teamGlyphs.contains(c) ? rq::render::glyphIcon(picName->teamSheet(), code)
                                               : rq::render::glyphIcon(m_imgText, m_imgSymb, c));
        connect(item, &QAction::triggered, this, [this, c] { GraphWrite_Character(c); });
    }
}

void RQItemName::mnuSmbl_Click(int Index) { GraphWrite_Character(rq::text::symbolCode(Index)); }

void RQItemName::picName_MenuKey() {
    // Just below the cursor's cell, where a right press on it would be; above
    // it when the screen has no room below.
    const QPoint cell =
        picName->mapToGlobal(picName->contentsRect().topLeft() + QPoint(PosX() * rq::text::kCellPixels, 0));
    QPoint at = cell + QPoint(0, rq::text::kCellPixels);
    const int height = mnu_smbl->sizeHint().height();
    if (const QScreen *screen = picName->screen();
        screen && at.y() + height > screen->availableGeometry().bottom())
        at = cell - QPoint(0, height);
    mnu_smbl->popup(at);
}
