// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// One keystroke on the canvas (the write, the repaint of its cell, the list
// entry and hexadecimal view) beside one item selection (all 11 cells, the
// type controls), on the real window.
#include "app/rq_item_name.h"
#include "app/user_dialogs.h"
#include "render/name_canvas.h"
#include "tests/support/synthetic_image.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Stands in for the user so that a run needs nobody at the screen: any file request is answered at
// once with the preset path, whatever its title or filters. A message or a quit aborts the
// process, so a run in which the editor complains ends without figures.
class AnsweringDialogs final : public UserDialogs {
public:
    QString path;
    std::optional<QString> chooseFile(QWidget *, const QString &, const std::vector<FileFilter> &) override {
        return path;
    }
    Answer showMessage(QWidget *, const Message &) override { std::abort(); }

protected:
    [[noreturn]] void quit(int) override { std::abort(); }
};

// Members are destroyed in reverse order, so the window goes before the dialogs it was built with
// and before the folder that holds its image.
struct Editor {
    rq::testing::TempDir dir;
    AnsweringDialogs dialogs;
    std::unique_ptr<RQItemName> window;

    Editor() {
        const auto image = dir.file("bench.smc");
        rq::testing::SyntheticImage().save(image);
        dialogs.path = QString::fromStdString(image.string());
        window = std::make_unique<RQItemName>(dialogs);
        window->Form_Load();
        window->show();
        QApplication::processEvents();
    }
};

// Built on the first call and shared by both benchmarks, so the state one leaves is where the
// other starts. Both call it ahead of their timed loop, which keeps the loading out of the
// figures.
Editor &editor() {
    static Editor instance;
    return instance;
}

void BM_Keystroke(benchmark::State &state) {
    auto &e = editor();
    auto *canvas = e.window->canvas();
    int repaintedPixels = 0;
    for (auto _ : state) {
        // Each pass returns to position 5, so that every key press meets the same position. This
        // step and its events lie inside the timed loop and count towards the figure.
        e.window->setPosX(5);
        e.window->Refresh_PosX();
        QApplication::processEvents();
        // Cleared only after the pending events have run, so that the record holds the repaint of
        // the key press and not that of the move before it.
        canvas->resetRepaintRecord();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
        QApplication::sendEvent(canvas, &press);
        QApplication::processEvents(); // the repaint
        int pixels = 0;
        for (const QRect &rect : canvas->repaintedRegion())
            pixels += rect.width() * rect.height();
        repaintedPixels = pixels;
    }
    // The area from the last pass alone, not a sum over the passes.
    state.counters["repainted_px"] = repaintedPixels;
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_SelectItem(benchmark::State &state) {
    auto &e = editor();
    auto *list = e.window->findChild<QComboBox *>(QStringLiteral("cmbItems"));
    int item = 0;
    for (auto _ : state) {
        // 37 and 358 share no factor, so the steps reach all 358 indices before one repeats: 0,
        // 37, and so on to 333, then 370 % 358 = 12.
        item = (item + 37) % 358;
        list->setCurrentIndex(item);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand.
        emit list->activated(item);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelectItem)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform while this object is constructed, so the variable has to be set before
    // it, and the object must exist before a benchmark creates the window.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
