// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/cursor_box.h"

#include "render/pixel_frame.h"

#include <QPainter>

namespace rq::render {

CursorBox::CursorBox(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Selected"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kSize, kSize);
    hide();
}

void CursorBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fillPixelFrame(painter, rect(), kPenWidth, QColor(255, 0, 0));
}

} // namespace rq::render
