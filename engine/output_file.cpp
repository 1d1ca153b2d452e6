/*
 * Writes one media file through libavformat. The calls must come in the order create, open, write
 * for each packet, then finish; each reports failure with a reason. Data goes to a temporary file
 * that finish renames, and the destructor releases whatever is still held.
 */
#include "engine/output_file.h"

#include <filesystem>

#include "engine/codec_lookup.h"
#include "engine/ff_error.h"
#include "engine/local_path.h"

namespace orvanta {

// Passing ec keeps a failed lookup from throwing; it then yields false.
bool OutputPathExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(path), ec);
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::create(const std::string& fileName, const std::string& formatName, std::string& error)
{
    // Always a local file: libavformat would take "pipe:" for standard output.
    fileName_ = LocalPath(fileName);
    // The muxer is guessed from the name as given, not from its local-path form.
    const AVOutputFormat* muxer = FindMuxer(formatName, fileName);
    if (!muxer) {
        error = formatName.empty() ? "Unable to find a suitable output format for '" + fileName + "'"
                                   : "Requested output format '" + formatName + "' is not a suitable output format";
        return false;
    }
    int result = avformat_alloc_output_context2(&context_, muxer, nullptr, fileName_.c_str());
    if (result < 0) {
        error = "Cannot create the output: " + AvErrorText(result);
        return false;
    }
    // The ffmpeg program's muxing delay; the MPEG program stream muxer
    // schedules its packs by it.
    context_->max_delay = 700000;
    return true;
}

// Needs a successful create first, as context_ is used unchecked.
bool OutputFile::open(AVDictionary** options, std::string& error)
{
    // Muxers with this flag do their own output, so they get neither a temporary file nor a pb.
    if (!(context_->oformat->flags & AVFMT_NOFILE)) {
        // Written under a temporary name; finish() gives it the final one.
        if (!temporary_.create(fileName_, error))
            return false;
        int result = avio_open(&context_->pb, temporary_.path().c_str(), AVIO_FLAG_WRITE);
        if (result < 0) {
            error = "Cannot open '" + fileName_ + "': " + AvErrorText(result);
            return false;
        }
    }
    int result = avformat_write_header(context_, options);
    if (result < 0) {
        error = "Could not write header for output file (incorrect codec parameters ?): " + AvErrorText(result);
        return false;
    }
    return true;
}

bool OutputFile::write(AVPacket* packet, std::string& error)
{
    int result = av_interleaved_write_frame(context_, packet);
    if (result < 0) {
        error = "Error muxing a packet: " + AvErrorText(result);
        return false;
    }
    // Counts packets accepted; the interleaver may still hold some until the trailer.
    ++packets_;
    return true;
}

bool OutputFile::finish(std::string& error)
{
    int result = av_write_trailer(context_);
    if (result < 0) {
        error = "Error writing trailer: " + AvErrorText(result);
        return false;
    }
    if (context_->pb) {
        // Closing flushes buffered bytes, so a write error can first show here. It must succeed
        // before the rename.
        result = avio_closep(&context_->pb);
        if (result < 0) {
            error = "Error closing '" + fileName_ + "': " + AvErrorText(result);
            return false;
        }
        if (!temporary_.commit(error))
            return false;
    }
    finished_ = true;
    return true;
}

// Safe to repeat, since a null context_ ends it at once.
void OutputFile::discard()
{
    if (!context_)
        return;
    // Freeing the context does not close pb. After finish it is already null.
    if (context_->pb && !(context_->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context_->pb);
    avformat_free_context(context_);
    context_ = nullptr;
    temporary_.discard();  // a no-op once committed
}

}  // namespace orvanta
