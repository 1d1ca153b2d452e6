#include "conversion/subtitle_draw.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "conversion/subtitle_sprites.h"

namespace orvanta {

namespace {

bool TextRenderingAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool AtTheTop(const TMySub& e)
{
    return e.Alignment >= 7 && e.Alignment <= 9;
}

// The last kMostSubtitlesInBand entries with text due in one band, in order.
class BandEntries {
public:
    void Add(const TMySub* e)
    {
        ring_[static_cast<size_t>(count_ % kMostSubtitlesInBand)] = e;
        ++count_;
    }
    std::vector<const TMySub*> InOrder() const
    {
        std::vector<const TMySub*> band;
        for (int64_t i = std::max<int64_t>(0, count_ - kMostSubtitlesInBand); i < count_; ++i)
            band.push_back(ring_[static_cast<size_t>(i % kMostSubtitlesInBand)]);
        return band;
    }

private:
    std::array<const TMySub*, kMostSubtitlesInBand> ring_{};
    int64_t count_ = 0;
};

struct Placed {
    std::shared_ptr<const SubtitleSprite> sprite;
    int32_t height = 0;
};

// The sprites of a band, walking away from where the band starts (from the
// last entry for the bottom band, the first for the top one) until the
// frame is full: entries beyond are never rendered.
std::vector<Placed> Render(const std::vector<const TMySub*>& band, bool fromLast, const Bitmap& frame,
                           int32_t& total)
{
    std::vector<Placed> placed;
    total = 0;
    for (size_t k = 0; k < band.size() && total < frame.height; ++k) {
        const TMySub& e = *band[fromLast ? band.size() - 1 - k : k];
        const int32_t fontHeight = SubtitleFontHeight(e, frame.height);
        auto sprite = SubtitleSpriteFor(e, fontHeight, frame.width, frame.height);
        const int32_t height = fontHeight * sprite->lines;
        placed.push_back({std::move(sprite), height});
        total += height;
    }
    return placed;
}

// Bottom band: from 0.879 of the height downward while it fits, else its
// last line on the frame's last row and the rest above it.
void DrawBottomBand(const std::vector<const TMySub*>& band, Bitmap& frame)
{
    int32_t total = 0;
    const std::vector<Placed> placed = Render(band, true, frame, total);
    const auto start = static_cast<int32_t>(std::lround(frame.height * 0.879));
    int32_t y = std::min(start + total, frame.height);
    for (const Placed& p : placed) {
        y -= p.height;
        BlendSubtitleSprite(*p.sprite, frame, y);
    }
}

// Top band: as far from the top as a bottom line is from the bottom,
// downward; rising to the top edge when it would run off the frame.
void DrawTopBand(const std::vector<const TMySub*>& band, Bitmap& frame)
{
    int32_t total = 0;
    const std::vector<Placed> placed = Render(band, false, frame, total);
    const auto start = static_cast<int32_t>(std::lround(frame.height * 0.879));
    const auto base = static_cast<int32_t>(std::lround(frame.height * 0.05));
    const int32_t margin = std::max(0, frame.height - start - base);
    int32_t y = std::max(0, std::min(margin, frame.height - total));
    for (const Placed& p : placed) {
        BlendSubtitleSprite(*p.sprite, frame, y);
        y += p.height;
    }
}

}  // namespace

int32_t SubtitleFontHeight(const TMySub& entry, int32_t frameHeight)
{
    const auto base = std::max<int32_t>(1, static_cast<int32_t>(std::lround(frameHeight * 0.05)));
    if (entry.ScriptHeight <= 0)
        return base;
    const double scaled = static_cast<double>(frameHeight) / entry.ScriptHeight * entry.Font.Size;
    return std::clamp<int32_t>(static_cast<int32_t>(std::lround(std::clamp(scaled, 0.0, 1e6))), 1, base);
}

void DrawSubtitles(Bitmap& frame, const TDVDItem& task, int64_t frameTime, int32_t& cursor)
{
    if (frame.empty() || !TextRenderingAvailable())
        return;
    const auto count = static_cast<int32_t>(task.SubtitleEntries.size());
    // Entries are in time order and the cursor's entry was due when it was
    // set: a time before its start means time went back.
    if (cursor < 0 || cursor >= count || task.SubtitleEntries[static_cast<size_t>(cursor)].Start > frameTime)
        cursor = 0;
    BandEntries top, bottom;
    bool dueAny = false;
    for (int32_t i = cursor; i < count; ++i) {
        const TMySub& e = task.SubtitleEntries[static_cast<size_t>(i)];
        if (e.Start > frameTime)
            break;
        // Times that did not read are -1: such an entry is never due.
        if (e.Start < 0 || e.End < 0 || frameTime > e.End)
            continue;
        if (!dueAny) {
            cursor = i;
            dueAny = true;
        }
        if (!e.Text.empty())
            (AtTheTop(e) ? top : bottom).Add(&e);
    }
    DrawBottomBand(bottom.InOrder(), frame);
    DrawTopBand(top.InOrder(), frame);
}

}  // namespace orvanta
