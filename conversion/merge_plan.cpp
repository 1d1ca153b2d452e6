#include "conversion/merge_plan.h"

#include <algorithm>

#include "conversion/command_builder.h"
#include "conversion/merge_picture.h"
#include "conversion/merge_rates.h"
#include "core/merge_group_size.h"

namespace orvanta {

namespace {

bool HasOutputFrame(const TDVDItem& part)
{
    return part.OutputWidth != 0 || part.OutputHeight != 0;
}

void SetFrames(TDVDItem& group, MergePlan& plan)
{
    if (!plan.picture) {
        // Nothing to show: the parts, and the joined file, are sound only.
        for (auto& part : group.MergeParts)
            part->OutputWidth = part->OutputHeight = 0;
        return;
    }
    // A part meant at the source's size is converted at the common frame,
    // and so is every other part, whatever size it was given.
    const bool anySourceSize = std::any_of(group.MergeParts.begin(), group.MergeParts.end(), [](const auto& p) {
        return p->OutputWidth == -1 || p->OutputHeight == -1;
    });
    if (!anySourceSize)
        return;
    for (auto& part : group.MergeParts) {
        part->OutputWidth = plan.width;
        part->OutputHeight = plan.height;
    }
}

}  // namespace

MergePlan PlanMergeGroup(TDVDItem& group, const BuildSettings& settings)
{
    MergePlan plan;
    std::vector<const TDVDItem*> pictured;
    bool framed = false;
    for (const auto& part : group.MergeParts) {
        const bool shows = ShowsPicture(*part, settings);
        plan.showsPicture.push_back(shows);
        if (shows)
            pictured.push_back(part.get());
        framed = framed || HasOutputFrame(*part);
    }
    plan.picture = framed && CommonFrame(pictured, plan.width, plan.height);
    SetFrames(group, plan);

    // The rates each part would get on its own, then the common ones.
    BuildSettings probe = settings;
    probe.claimedOutputs = nullptr;
    std::vector<PartRates> rates;
    for (size_t j = 0; j < group.MergeParts.size(); ++j) {
        TDVDItem& part = *group.MergeParts[j];
        const bool shows = plan.showsPicture[j];
        part.MergeFlag = true;
        BuildResult built;
        bool ok = false;
        if (plan.picture && !shows) {
            const PictureStandIn standIn(part, plan.width, plan.height, kStandInFrameRate);
            ok = BuildOutputOptions(part, probe, built);
        } else {
            ok = BuildOutputOptions(part, probe, built);
        }
        part.MergeFlag = false;
        if (ok)
            rates.push_back(PartRates{ParseRateOptions(built.output.Options), part.SourceFrameRate,
                                      static_cast<int32_t>(part.SourceSampleRate), part.SourceChannels,
                                      shows});
    }
    const RateOptions common = CommonRates(rates);
    plan.frameRate = common.frameRate > 0 ? common.frameRate : kStandInFrameRate;
    plan.commonRates = CommonRateText(common);
    return plan;
}

}  // namespace orvanta
