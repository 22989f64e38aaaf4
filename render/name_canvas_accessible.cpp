// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/name_canvas_accessible.h"

#include "render/name_canvas.h"

#include <algorithm>

namespace rq::render {

// Answers a screen reader's questions about a NameCanvas by working each one out from the canvas
// when asked, so there is no second copy of the text or caret to keep in step. Readers speak in
// offsets into nameText() and in screen points, the canvas in cells, and the methods translate
// between them through textOffset, cellAtTextOffset and cellRect. Every canvas installs the
// factory in its constructor, which is how Qt comes to create these objects. In the other
// direction, the canvas sends its events out through sendAccessibleEvent.
NameCanvasAccessible::NameCanvasAccessible(NameCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::EditableText) {}

// The constructor takes nothing but a NameCanvas, so the downcast needs no check.
NameCanvas *NameCanvasAccessible::canvas() const { return static_cast<NameCanvas *>(widget()); }

QString NameCanvasAccessible::text(QAccessible::Text type) const {
    // The value is the name itself, for readers that ask an edit for it.
    if (type == QAccessible::Value) return canvas()->nameText();
    return QAccessibleWidget::text(type);
}

QAccessible::State NameCanvasAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.focusable = true;
    state.multiLine = false;
    return state;
}

// The cast matters: the text interface is the second base class, so a plain `this` turned into
// void* would point at the wrong part of the object.
void *NameCanvasAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void NameCanvasAccessible::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int NameCanvasAccessible::cursorPosition() const { return canvas()->textOffset(canvas()->PosX()); }

// A position inside an icon's token lands on the start of that cell, and one past the end on the
// last cell. setPosX only stores the number; Refresh_PosX moves the box and queues the caret
// event.
void NameCanvasAccessible::setCursorPosition(int position) {
    canvas()->setPosX(canvas()->cellAtTextOffset(position));
    canvas()->Refresh_PosX();
}

QString NameCanvasAccessible::text(int startOffset, int endOffset) const {
    const QString all = canvas()->nameText();
    // The start is clamped first because it is the lower bound for the end: (5, 3) becomes (5, 5)
    // and gives an empty string. A negative end means the end of the text.
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString NameCanvasAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const {
    // Past this check the offset lies inside the text, so the cell found holds it. For the last
    // cell, cell + 1 is kCells, whose offset is the length of the text.
    if (boundaryType != QAccessible::CharBoundary || offset < 0 || offset >= characterCount())
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // A character is a cell: an icon's whole token, not one of its letters.
    const int cell = canvas()->cellAtTextOffset(offset);
    *startOffset = canvas()->textOffset(cell);
    *endOffset = canvas()->textOffset(cell + 1);
    return text(*startOffset, *endOffset);
}

int NameCanvasAccessible::characterCount() const { return static_cast<int>(canvas()->nameText().size()); }

// All the characters of an icon's token share one rectangle, and an offset at the end of the text
// gets the last cell's.
QRect NameCanvasAccessible::characterRect(int offset) const {
    const QRect cell = canvas()->cellRect(canvas()->cellAtTextOffset(offset));
    return {canvas()->mapToGlobal(cell.topLeft()), cell.size()};
}

int NameCanvasAccessible::offsetAtPoint(const QPoint &point) const {
    const QPoint local = canvas()->mapFromGlobal(point);
    // A point on the frame or outside the widget is in no cell and gives -1.
    for (int cell = 0; cell < NameCanvas::kCells; ++cell)
        if (canvas()->cellRect(cell).contains(local)) return canvas()->textOffset(cell);
    return -1;
}

QString NameCanvasAccessible::attributes(int offset, int *startOffset, int *endOffset) const {
    // No attributes: one run over the whole text.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

namespace {

// Shared by all canvases in the process.
AccessibleEventObserver eventObserver = nullptr;

QAccessibleInterface *nameCanvasFactory(const QString &, QObject *object) {
    // Null for any other object leaves it to Qt's remaining factories.
    if (auto *canvas = qobject_cast<NameCanvas *>(object)) return new NameCanvasAccessible(canvas);
    return nullptr;
}

} // namespace

void installNameCanvasAccessibility() {
    // A function-local static is initialised once, so later canvases do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(nameCanvasFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

void setAccessibleEventObserver(AccessibleEventObserver observer) { eventObserver = observer; }

// The event stays the caller's, and the canvas builds its events on the stack, so an observer must
// not keep the pointer.
void sendAccessibleEvent(QAccessibleEvent *event) {
    if (eventObserver) eventObserver(event);
    QAccessible::updateAccessibility(event);
}

} // namespace rq::render
