#include "conversion/subtitle_sprites.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

namespace {

// Enough for every entry on screen in every task converting at once and the
// preview; the least recently drawn go first, and past the byte budget too
// (sprites of 4K frames are large).
constexpr size_t kKeptSprites = 64;
constexpr size_t kSpriteBytesBudget = 256u * 1024 * 1024;
// What of an entry's text and spans its fingerprint reads: all that can be
// drawn of any ordinary entry, and a bounded cost per frame for a huge one.
constexpr size_t kFingerprintBytes = 64 * 1024;
constexpr size_t kFingerprintSpans = 4096;

size_t SpansHash(const std::vector<SubtitleSpan>& spans)
{
    size_t hash = spans.size();
    const size_t n = std::min(spans.size(), kFingerprintSpans);
    for (size_t i = 0; i < n; ++i) {
        const SubtitleSpan& s = spans[i];
        const uint64_t style = (s.Bold ? 1u : 0u) | (s.Italic ? 2u : 0u) | (s.Underline ? 4u : 0u);
        for (const uint64_t v : {static_cast<uint64_t>(s.From), static_cast<uint64_t>(s.Length), style,
                                 static_cast<uint64_t>(s.Color)})
            hash = hash * 1099511628211ull ^ std::hash<uint64_t>()(v);
    }
    return hash;
}

// What an entry held when its sprite was rendered.
struct Fingerprint {
    size_t textSize = 0;
    size_t textHash = 0;
    size_t spansHash = 0;
    SubtitleFont font;
    int32_t fontHeight = 0;

    static Fingerprint Of(const TMySub& e, int32_t fontHeight)
    {
        const std::string_view text = std::string_view(e.Text).substr(0, kFingerprintBytes);
        return {e.Text.size(), std::hash<std::string_view>()(text), SpansHash(e.Spans), e.Font, fontHeight};
    }
    bool operator==(const Fingerprint& o) const
    {
        const SubtitleFont& a = font;
        const SubtitleFont& b = o.font;
        return textSize == o.textSize && textHash == o.textHash && spansHash == o.spansHash && fontHeight == o.fontHeight &&
               a.Name == b.Name && a.Size == b.Size && a.Color == b.Color && a.Bold == b.Bold &&
               a.Italic == b.Italic && a.Underline == b.Underline;
    }
};

struct Slot {
    const TMySub* entry = nullptr;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    Fingerprint print;
    uint64_t lastUse = 0;
    std::shared_ptr<const SubtitleSprite> sprite;
};

size_t BytesOf(const Slot& s)
{
    return static_cast<size_t>(s.sprite->image.sizeInBytes());
}

class SpriteCache {
public:
    std::shared_ptr<const SubtitleSprite> For(const TMySub& e, int32_t fontHeight, int32_t frameWidth,
                                              int32_t frameHeight)
    {
        const Fingerprint print = Fingerprint::Of(e, fontHeight);
        std::lock_guard lock(mutex_);
        ++tick_;
        for (Slot& s : slots_) {
            if (s.entry == &e && s.frameWidth == frameWidth && s.frameHeight == frameHeight && s.print == print) {
                s.lastUse = tick_;
                return s.sprite;
            }
        }
        Slot slot{&e, frameWidth, frameHeight, print, tick_,
                  std::make_shared<const SubtitleSprite>(RenderSubtitleSprite(e, fontHeight, frameWidth))};
        rendered_.fetch_add(1, std::memory_order_relaxed);
        bytes_ += BytesOf(slot);
        slots_.push_back(std::move(slot));
        while (slots_.size() > 1 && (slots_.size() > kKeptSprites || bytes_ > kSpriteBytesBudget))
            DropOldest();
        return slots_.back().sprite;
    }

    uint64_t Rendered() const { return rendered_.load(std::memory_order_relaxed); }

private:
    // The newest slot (the one just added, last) always stays.
    void DropOldest()
    {
        const auto oldest = std::min_element(slots_.begin(), slots_.end() - 1,
                                             [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
        bytes_ -= BytesOf(*oldest);
        slots_.erase(oldest);
    }

    std::mutex mutex_;
    std::vector<Slot> slots_;
    uint64_t tick_ = 0;
    size_t bytes_ = 0;
    std::atomic<uint64_t> rendered_{0};
};

SpriteCache& Cache()
{
    static SpriteCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const SubtitleSprite> SubtitleSpriteFor(const TMySub& entry, int32_t fontHeight, int32_t frameWidth,
                                                        int32_t frameHeight)
{
    return Cache().For(entry, fontHeight, frameWidth, frameHeight);
}

uint64_t SubtitleSpritesRendered()
{
    return Cache().Rendered();
}

}  // namespace orvanta
