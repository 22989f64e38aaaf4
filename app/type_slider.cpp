// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "type_slider.h"

#include "rq_item_name.h"

#include <QMouseEvent>

TypeSlider::TypeSlider(QWidget *parent) : QSlider(Qt::Vertical, parent) {
    setRange(0, 4);
    setSingleStep(1);
    setPageStep(1);
    // Type 0 at the top.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::TicksBothSides);
    setTickInterval(1);
}

void TypeSlider::mousePressEvent(QMouseEvent *event) {
    QSlider::mousePressEvent(event);
    emit pressedAt(event->position().y() * RQItemName::kTwipsPerPixel);
    // A press on the groove also starts Qt's page-step repeat towards the
    // pointer, which would move the value off the step just chosen while
    // the button is held.
    setRepeatAction(QAbstractSlider::SliderNoAction);
}
