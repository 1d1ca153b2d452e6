#pragma once
// Sample tasks and a host window for the task list view tests: the view
// reads its pictures from the build's program folder.

#include <QImage>
#include <QWidget>

#include <string>

#include "core/task_record.h"
#include "mainwindow/task_list_view.h"
#include "platform/program_folder.h"

namespace orvanta::test {

inline void UseBuildProgramFolder()
{
    qputenv("ORVANTA_HOME", QByteArray(ORVANTA_PROGRAM_DIR));
}

// A thumbnail of one flat colour (BGR bytes).
inline std::unique_ptr<Bitmap> FlatThumbnail(uint8_t b, uint8_t g, uint8_t r)
{
    auto bitmap = std::make_unique<Bitmap>(130, 99);
    for (int32_t y = 0; y < bitmap->height; ++y)
        for (uint8_t* p = bitmap->row(y); p < bitmap->row(y) + bitmap->rowBytes(); p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    return bitmap;
}

// An ordinary probed video task.
inline TaskPtr SampleTask(const std::string& name)
{
    TaskPtr t = NewTask();
    t->DisplayName = name;
    t->OutputExt = ".mp4";
    t->SourceFormat = "MOV";
    t->DurationText = "00:03:12";
    t->FileSizeText = "245.3 MB";
    t->SizeText = "88 MB";
    t->FrameWidth = t->SourceWidth = 1920;
    t->FrameHeight = t->SourceHeight = 1080;
    t->OutputWidth = 1280;
    t->OutputHeight = 720;
    t->TrimEnd = 192'000'000;
    t->Duration = 192'000'000;
    t->VideoStreamCount = 1;
    t->AudioStreamCount = 1;
    t->AudioTracks = {"English AAC", "French AC3"};
    t->SubtitleTracks = {"None", "English", "Add subtitle"};
    t->Thumbnail = FlatThumbnail(90, 140, 200);
    return t;
}

// The main window stand-in: the view at 1,115 with its scroll bar beside.
struct ListHost {
    QWidget window;
    TaskList tasks;
    TaskListView* view;

    ListHost() : view(new TaskListView(&window))
    {
        window.resize(1000, 650);
        view->setTasks(&tasks);
    }
    int Add(TaskPtr task)
    {
        const int index = tasks.Add(std::move(task));
        view->PaintList();
        return index;
    }
};

}  // namespace orvanta::test
