#pragma once
// How a merge group's parts are converted so that they join by stream
// copy: one frame for the parts with a picture (a song among videos shown
// over black in it, a mission of songs making a sound file), and one set
// of rates for all.

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/build_settings.h"
#include "core/task_record.h"

namespace orvanta {

struct MergePlan {
    bool picture = false;  // the joined file has a picture
    // The common frame of the parts with a picture; a part without one is
    // shown over black at this size.
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;            // the common frame rate, a stand-in picture's
    std::vector<bool> showsPicture;  // per part: its own picture
    std::string commonRates;         // the rate options every part gets
};

// Sets the parts' output frames (the common one for all when one is meant
// at the source's size; none at all when no part has a picture) and works
// out the common rates from the options each part would get on its own.
MergePlan PlanMergeGroup(TDVDItem& group, const BuildSettings& settings);

}  // namespace orvanta
