/*
 * Writes the picture edits of the command line into every task, or leaves the tasks alone when
 * none was asked for. Each task is checked against its own picture size just before it is written,
 * so a failure can leave earlier tasks already changed and the list should not be converted after
 * false.
 */
#include "cli/edit_options.h"

#include "core/task_record.h"
#include "editing/effect_values.h"

namespace orvanta::cli {

namespace {

// ReadRectangle already ensured that left and top are at least 0 and below these two edges.
bool Fits(const std::array<int32_t, 4>& edges, const TDVDItem& t)
{
    return edges[2] <= t.SourceWidth && edges[3] <= t.SourceHeight;
}

std::string Outside(const char* option, const TDVDItem& t)
{
    return std::string(option) + " lies outside the " + std::to_string(t.SourceWidth) + "x" +
           std::to_string(t.SourceHeight) + " picture of " + t.SourceFile;
}

}  // namespace

bool HasEditOptions(const ConvertOptions& o)
{
    // effectRegion needs no test, since the parser refuses it without an effect.
    return o.crop || o.rotation != 0 || o.flipHorizontal || o.flipVertical || o.effect;
}

bool ApplyEditOptions(const ConvertOptions& options, TaskList& tasks, std::string& error)
{
    if (!HasEditOptions(options))
        return true;
    for (int i = 0; i < tasks.Count(); ++i) {
        TDVDItem& t = tasks[i];
        if (t.SourceWidth <= 0 || t.SourceHeight <= 0) {
            error = t.SourceFile + " has no picture to crop, turn or give an effect";
            return false;
        }
        if (options.crop) {
            const auto [left, top, right, bottom] = *options.crop;
            if (!Fits(*options.crop, t))
                return error = Outside("--crop", t), false;
            t.CropLeft = left;
            t.CropTop = top;
            t.CropRight = right;
            t.CropBottom = bottom;
            // The order differs from the option's: both horizontal edges come first.
            t.CropBox = {left, right, top, bottom};
            // A rectangle equal to the whole picture does not count as a crop: 0,0,1920,1080 on a
            // 1920x1080 source gives false.
            t.CropSet = left > 0 || top > 0 || right < t.SourceWidth || bottom < t.SourceHeight;
            t.CropScaleX = t.CropScaleY = 1;
        }
        t.Rotation = options.rotation;
        t.FlipHorizontal = options.flipHorizontal;
        t.FlipVertical = options.flipVertical;
        if (options.effect) {
            StoreEffectValues(EffectByName(*options.effect).value_or(EffectValues{}), t);
            const std::array<int32_t, 4> whole{0, 0, t.SourceWidth, t.SourceHeight};
            const std::array<int32_t, 4> region = options.effectRegion.value_or(whole);
            if (!Fits(region, t))
                return error = Outside("--effect-region", t), false;
            t.EffectLeft = region[0];
            t.EffectTop = region[1];
            t.EffectRight = region[2];
            t.EffectBottom = region[3];
            t.EffectScaleX = t.EffectScaleY = 1;
        }
    }
    return true;
}

}  // namespace orvanta::cli
