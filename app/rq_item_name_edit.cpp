// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Choosing an item, its type, and editing its name on the canvas.
#include "rq_item_name.h"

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

namespace {

// Height of one slider step, in twips.
constexpr double kSliderPitchTwips = 393.0;

} // namespace

QString RQItemName::en_texto(std::string_view Cadena) const {
    return QString::fromStdString(rq::text::en_texto(rq::text::codesOf(Cadena)));
}

QString RQItemName::en_hex(std::string_view Cadena) const {
    return QString::fromStdString(rq::text::en_hex(rq::text::codesOf(Cadena)));
}

std::string_view RQItemName::currentName() const {
    const auto &name = m_table.ItemNames[static_cast<std::size_t>(m_curItem)];
    return {reinterpret_cast<const char *>(name.data()), name.size()};
}

void RQItemName::Refresh_Data(bool RefreshPaint) {
    m_curItem = cmbItems->currentIndex();
    if (m_curItem < 0) return; // no image read yet
    const std::string_view name = currentName();
    cmbItems->setItemText(m_curItem, en_texto(name));
    Hexa->setText(en_hex(name));
    if (RefreshPaint) Paint_Text(name, QStringLiteral("0"));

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
    if (m_curItem >= 0 && static_cast<std::size_t>(m_curItem) < rq::rom::kTypedItemCount && m_imageLoaded)
        m_table.ItemTypes[static_cast<std::size_t>(m_curItem)] = static_cast<std::uint8_t>(value);
}

void RQItemName::sldItemType_MouseDown(double yTwips) {
    sldItemType->setValue(static_cast<int>(roundHalfEven(yTwips / kSliderPitchTwips)));
    sldItemType->update();
}

int RQItemName::PosX() const { return picName->PosX(); }

void RQItemName::setPosX(int cell) { picName->setPosX(cell); }

void RQItemName::Paint_Text(std::string_view Cadena, const QString &Posicion) {
    picName->Paint_Text(QByteArrayView(Cadena.data(), static_cast<qsizetype>(Cadena.size())), Posicion);
}

void RQItemName::GraphWrite(const QImage &source, int Pos, int Char) {
    picName->GraphWrite(source, Pos, Char);
}

void RQItemName::Refresh_PosX() { picName->Refresh_PosX(); }

void RQItemName::GraphWrite_Character(const QString &CharCode) {
    if (!m_imageLoaded) return;
    const auto code = static_cast<rq::text::NameCode>(CharCode.toInt());
    const int cell = PosX();
    m_table.ItemNames[static_cast<std::size_t>(m_curItem)][static_cast<std::size_t>(cell)] = code;
    const char one = static_cast<char>(code);
    Paint_Text({&one, 1}, QString::number(cell));
    Refresh_Data(false);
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
    if (const auto code = rq::text::keyboardCode(character)) GraphWrite_Character(QString::number(*code));
}

void RQItemName::picName_MouseDown(Qt::MouseButton button, QPointF position) {
    setPosX(static_cast<int>(roundHalfEven(position.x() / rq::text::kCellPixels)));
    Refresh_PosX();
    if (button == Qt::RightButton) mnu_smbl->popup(QCursor::pos());
}

void RQItemName::mnuSmbl_Click(int Index) {
    GraphWrite_Character(QString::number(rq::text::symbolCode(Index)));
}
