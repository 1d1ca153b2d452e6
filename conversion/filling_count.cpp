/*
 * Computes a batch's parallel task count by arithmetic alone, keeping no state.
 */
#include "conversion/filling_count.h"

#include <algorithm>

namespace orvanta {

int FillingTaskCount(bool encodesPictures, int processors)
{
    processors = std::max(processors, 1);
    // Adding 3 rounds up: 9 processors give 12 / 4 = 3 picture tasks.
    const int count = encodesPictures ? (processors + kProcessorsPerPictureTask - 1) / kProcessorsPerPictureTask
                                      : processors;
    return std::clamp(count, 1, kMostTasksAtOnce);
}

}  // namespace orvanta
