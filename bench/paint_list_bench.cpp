// PaintList over 10,000 tasks with seven rows in view while the close and
// preview fade runs: the time to compose the rows and copy them to the
// screen, against one 60 Hz frame (16.7 ms). Run with
// QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "core/task_record.h"
#include "mainwindow/task_list_view.h"
#include "tests/mainwindow/test_task_list_samples.h"
#include "widgets/glint_scroll_bar.h"

using namespace orvanta;

namespace {

constexpr int kTasks = 10000;
constexpr int kPaints = 400;
constexpr double kFrameMs = 16.7;

// The tests' sample task with some rows trimmed, converting or converted.
TaskPtr BenchTask(int i, bool withThumbnail)
{
    TaskPtr t = test::SampleTask("Holiday clip number " + std::to_string(i));
    t->TrimSet = i % 3 == 0;
    t->ProgressPercent = i % 4 == 0 ? 46 : 0;
    t->ProgressText = t->ProgressPercent > 0 ? "Remaining time: 00:01:05" : "";
    t->Converted = i % 7 == 0;
    if (!withThumbnail)
        t->Thumbnail.reset();
    return t;
}

void HoverAt(QWidget& view, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ORVANTA_HOME"))
        test::UseBuildProgramFolder();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1000, 650);
    TaskList tasks;
    // Thumbnails only around the rows in view: 10,000 of them would only
    // cost memory, the paint never reads rows out of view.
    const int position = 5000 * kRowHeight + 37;
    const int firstShown = position / kRowHeight;
    for (int i = 0; i < kTasks; ++i)
        tasks.Add(BenchTask(i, i >= firstShown - 2 && i <= firstShown + kVisibleRows + 2));
    tasks.CurrentTask = firstShown + 2;
    TaskListView view(&window);
    view.setTasks(&tasks);
    window.show();
    view.ScrollBar()->setPosition(position);

    std::set<int> levels;
    std::vector<double> ms;
    ms.reserve(kPaints);
    // The hover goes on and off a thumbnail every ten paints, so the fade
    // timer always runs; its tick (which repaints too) comes between paints.
    for (int i = 0; i < kPaints; ++i) {
        if (i % 10 == 0)
            HoverAt(view, i % 20 == 0 ? QPoint(60, 60) : QPoint(450, 60));
        const auto start = std::chrono::steady_clock::now();
        view.PaintList();
        view.repaint();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        view.FadeTick();
        levels.insert(view.Fade().Level);
        QCoreApplication::processEvents();
    }
    std::printf("fade_levels_seen=%d (80..255 in steps of 20)\n", static_cast<int>(levels.size()));
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("rows=%d visible=%d paints=%d p90_ms=%.3f\n", kTasks, kVisibleRows, kPaints,
                ms[ms.size() * 9 / 10]);
    std::printf("paintlist median_ms=%.3f ratio=%.3f\n", median, median / kFrameMs);
    return 0;
}
