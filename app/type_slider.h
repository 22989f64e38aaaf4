// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The vertical item-type slider: five steps, 0 at the top. A mouse press is
// reported with its height in twips after the slider's own handling ran, so
// that the window can put the value on the step under the pointer.

#include <QSlider>

class TypeSlider : public QSlider {
    Q_OBJECT

public:
    explicit TypeSlider(QWidget *parent = nullptr);

signals:
    void pressedAt(double yTwips);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
