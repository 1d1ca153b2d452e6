/*
 * Gives every libxvid caller the same static mutex; other codecs, or a null one, get null.
 */
#include "engine/shared_codec_tables.h"

#include <cstring>

namespace orvanta {

std::shared_mutex* SharedTablesLock(const AVCodec* codec)
{
    static std::shared_mutex xvid;
    return codec && codec->name && std::strcmp(codec->name, "libxvid") == 0 ? &xvid : nullptr;
}

}  // namespace orvanta
