#pragma once
// Burnt-in subtitles are drawn with Qt's painter, which needs a
// QGuiApplication; the CLI makes one on the offscreen platform, so it runs
// without a display.

#include <memory>

class QGuiApplication;

namespace orvanta::cli {

class TextRendering {
public:
    TextRendering();
    ~TextRendering();
    TextRendering(const TextRendering&) = delete;
    TextRendering& operator=(const TextRendering&) = delete;

private:
    int argc_ = 3;
    char name_[12] = "orvanta-cli";
    char platformOption_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, platformOption_, platform_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace orvanta::cli
