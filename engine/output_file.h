#pragma once
// The muxing side of an engine task: the output context, the file written
// under a temporary name, interleaved writing, the trailer. Only a finished
// file gets its final name; one that was not finished is closed and
// deleted, so a failed, stopped or killed task leaves nothing under the
// final name; a file that existed before is never touched.

#include <string>

#include "engine/temporary_output.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Allocates the muxer context for fileName with the named (or guessed) muxer.
    bool create(const std::string& fileName, const std::string& formatName, std::string& error);
    AVFormatContext* context() const { return context_; }

    // Creates the temporary file (refusing when the final name exists),
    // opens it and writes the header; options are the muxer's private
    // options, consumed.
    bool open(AVDictionary** options, std::string& error);
    // av_interleaved_write_frame; takes the packet's data.
    bool write(AVPacket* packet, std::string& error);
    // Writes the trailer, closes the file and gives it its final name
    // (failing, and deleting it, when that name was taken meanwhile).
    bool finish(std::string& error);

    int64_t packetsWritten() const { return packets_; }

private:
    void discard();

    std::string fileName_;
    AVFormatContext* context_ = nullptr;
    TemporaryOutput temporary_;
    bool finished_ = false;  // the file is complete: keep it
    int64_t packets_ = 0;
};

// True when path names an existing file or folder.
bool OutputPathExists(const std::string& path);

}  // namespace orvanta
