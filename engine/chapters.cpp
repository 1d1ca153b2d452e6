/*
 * Converts chapter times to microseconds, shifts them, clips them to the kept range and appends
 * what is left to out's array. Repeated calls add to the same list, so joined inputs can follow
 * one another.
 */
#include "engine/chapters.h"

#include <algorithm>

#include "engine/ff_error.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

namespace orvanta {

bool AppendChapters(AVFormatContext* out, const AVFormatContext* in, int64_t shiftUs, int64_t startUs,
                    int64_t endUs, std::string& error)
{
    for (unsigned i = 0; i < in->nb_chapters; ++i) {
        const AVChapter* from = in->chapters[i];
        if (from->time_base.num <= 0 || from->time_base.den <= 0)
            continue;
        const int64_t start = av_rescale_q(from->start, from->time_base, AV_TIME_BASE_Q) + shiftUs;
        const int64_t end = av_rescale_q(from->end, from->time_base, AV_TIME_BASE_Q) + shiftUs;
        // A chapter of 0 to 60 s shifted by 10 s becomes 10 to 70 s; a kept range of 20 to 50 s
        // then stores it as 20 to 50 s.
        const int64_t keptStart = std::max(start, startUs);
        const int64_t keptEnd = std::min(end, endUs);
        if (keptEnd <= keptStart)
            continue;  // wholly before or after what the output holds
        AVChapter** grown = static_cast<AVChapter**>(
            av_realloc_array(out->chapters, size_t(out->nb_chapters) + 1, sizeof(AVChapter*)));
        if (!grown) {
            error = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        // Stored at once because the realloc may have moved the array. The count rises only after
        // the new entry is filled in, so a failure below leaves a valid list.
        out->chapters = grown;
        AVChapter* to = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!to || av_dict_copy(&to->metadata, from->metadata, 0) < 0) {
            if (to)
                av_dict_free(&to->metadata);
            av_free(to);
            error = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        // Numbered anew: the chapters of joined inputs would repeat their
        // numbers, and Matroska wants them unique.
        to->id = int64_t(out->nb_chapters) + 1;
        to->time_base = AV_TIME_BASE_Q;
        to->start = keptStart;
        to->end = keptEnd;
        out->chapters[out->nb_chapters++] = to;
    }
    return true;
}

}  // namespace orvanta
