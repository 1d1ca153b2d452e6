#pragma once
// The records exchanged with TFFEncoder: what an input and an output are,
// and the events it reports.

#include <cstdint>
#include <string>

#include "engine/bitmap.h"

namespace orvanta {

struct TInputOptions {
    std::string FileName;  // UTF-8 path (or a wave-input handle as decimal text)
    std::string Options;   // ffmpeg command-line input options
    std::string Options2;  // second option string, unused
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
};

struct TOutputOptions {
    std::string FileName;  // UTF-8 output path
    std::string Options;   // ffmpeg command-line output options
    std::string Options2;  // second option string, unused
    bool AudioHook = false;
    bool VideoInputHook = false;   // OnVideoInputHook for each decoded picture
    bool VideoOutputHook = false;  // OnVideoOutputHook for each filtered picture
    int32_t HookPixelFormat = 24;  // bits per pixel of the hook bitmaps
    bool FrameInputHook = false;
    bool FrameOutputHook = false;
    bool Join = false;  // concatenate the task's inputs in order by stream copy
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
};

struct TTerminateInfo {
    int32_t TaskIndex = -1;  // -1: every task has ended
    bool Finished = false;   // ended normally
    bool Failed = false;     // ended with an error
    std::string FailMessage;  // why it failed, with the system's reason; "cancelled" when stopped
};

struct TProgressInfo {
    int32_t TaskIndex = 0;
    int64_t Position = 0;  // microseconds of output written
    int64_t Total = 0;     // microseconds the task will write
};

struct TPreviewInfo {
    int32_t TaskIndex = 0;
    const Bitmap* Picture = nullptr;  // valid during the call only
};

struct THookInfo {
    int32_t TaskIndex = 0;
    Bitmap* Frame = nullptr;  // 24-bit BGR; drawing into it reaches the output
    int32_t Width = 0;
    int32_t Height = 0;
    int64_t FrameTime = 0;    // microseconds
};

}  // namespace orvanta
