/*
 * Decides which input streams go into an output file. With explicit maps, SelectMapped takes the
 * streams they match, in map order; without maps, SelectBest picks at most one stream each of
 * video, audio and subtitles by score. Both paths pass candidates through Usable, so a kind
 * switched off for the input or the output is left out. The result is a list of file and stream
 * index pairs, and an empty list is an error.
 */
#include "engine/stream_selection.h"

#include "engine/codec_lookup.h"

namespace orvanta {

namespace {

// Asked twice per stream, with the input's options and with the output's; either can rule the kind
// out.
bool KindDisabled(AVMediaType type, const ParsedOptions& o)
{
    return (type == AVMEDIA_TYPE_VIDEO && o.noVideo) || (type == AVMEDIA_TYPE_AUDIO && o.noAudio) ||
           (type == AVMEDIA_TYPE_SUBTITLE && o.noSubtitle);
}

bool Usable(const SelectionInput& in, const AVStream* st, const ParsedOptions& output)
{
    const AVMediaType type = st->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO && type != AVMEDIA_TYPE_SUBTITLE)
        return false;
    return !KindDisabled(type, *in.options) && !KindDisabled(type, output);
}

char KindLetter(AVMediaType type)
{
    // Other kinds give 0, which equals no map letter, so data streams match only maps without a
    // kind.
    return type == AVMEDIA_TYPE_VIDEO ? 'v' : type == AVMEDIA_TYPE_AUDIO ? 'a' : type == AVMEDIA_TYPE_SUBTITLE ? 's' : 0;
}

// Writes a map back in its option form for the error text: file 0, kind a, index 1 gives "0:a:1";
// parts not set are left out.
std::string MapText(const StreamMap& m)
{
    std::string text = std::to_string(m.file);
    if (m.kind)
        text += std::string(":") + m.kind;
    if (m.index >= 0)
        text += ":" + std::to_string(m.index);
    return text;
}

// A subtitle stream can be re-encoded only text to text or picture to picture.
bool SubtitleConvertible(const AVStream* st, const ParsedOptions& output, const AVOutputFormat* muxer,
                         const std::string& outputFile)
{
    // A copy needs no encoder, so text and picture subtitles both pass.
    if (output.subtitleCodec == "copy")
        return true;
    const AVCodec* encoder = ChooseEncoder(output.subtitleCodec, muxer, outputFile, AVMEDIA_TYPE_SUBTITLE);
    return encoder && SubtitleKindsMatch(st->codecpar->codec_id, encoder->id);
}

bool SelectMapped(const std::vector<SelectionInput>& inputs, const ParsedOptions& output,
                  std::vector<SelectedStream>& selected, std::string& error)
{
    for (const StreamMap& m : output.maps) {
        if (m.file >= int(inputs.size())) {
            error = "Invalid input file index: " + std::to_string(m.file);
            return false;
        }
        const SelectionInput& in = inputs[size_t(m.file)];
        bool matched = false;
        int kindIndex = 0;
        for (unsigned i = 0; i < in.format->nb_streams; ++i) {
            const AVStream* st = in.format->streams[i];
            const bool kindMatches = !m.kind || KindLetter(st->codecpar->codec_type) == m.kind;
            if (!kindMatches)
                continue;
            // With a kind, the index counts streams of that kind only, so the counter must advance
            // before the index test. For 0:a:1 in a file with video, audio, audio, the streams at
            // 1 and 2 get positions 0 and 1, and stream 2 is taken.
            const int position = m.kind ? kindIndex++ : int(i);
            if (m.index >= 0 && position != m.index)
                continue;
            // Set before the Usable test: a map that hits only disabled streams adds nothing but
            // is not reported as matching none. A stream matched by two maps is added twice.
            matched = true;
            if (Usable(in, st, output))
                selected.push_back({m.file, int(i)});
        }
        if (!matched && !m.optional) {
            error = "Stream map '" + MapText(m) + "' matches no streams.";
            return false;
        }
    }
    return true;
}

// Scores as the ffmpeg program does: the largest picture (an attached cover
// picture counts as one pixel), the most channels (default stream first).
int64_t Score(const AVStream* st)
{
    const AVCodecParameters* par = st->codecpar;
    // Widened before multiplying, so large pictures do not overflow int. 1920x1080 scores 2073600.
    if (par->codec_type == AVMEDIA_TYPE_VIDEO)
        return (st->disposition & AV_DISPOSITION_ATTACHED_PIC) ? 1 : int64_t(par->width) * par->height;
    // The bonus outweighs any real channel count: a default stereo stream scores 5000002, a 5.1
    // stream without the flag 6.
    if (par->codec_type == AVMEDIA_TYPE_AUDIO)
        return par->ch_layout.nb_channels + ((st->disposition & AV_DISPOSITION_DEFAULT) ? 5000000 : 0);
    return 1;
}

void SelectBest(const std::vector<SelectionInput>& inputs, const ParsedOptions& output, AVMediaType type,
                const AVOutputFormat* muxer, const std::string& outputFile, std::vector<SelectedStream>& selected)
{
    // Below every score, so a video stream whose size is still 0 can be chosen when there is
    // nothing better.
    int64_t best = -1;
    SelectedStream choice;
    for (size_t f = 0; f < inputs.size(); ++f) {
        for (unsigned i = 0; i < inputs[f].format->nb_streams; ++i) {
            const AVStream* st = inputs[f].format->streams[i];
            if (st->codecpar->codec_type != type || !Usable(inputs[f], st, output))
                continue;
            if (type == AVMEDIA_TYPE_SUBTITLE && !SubtitleConvertible(st, output, muxer, outputFile))
                continue;
            const int64_t score = Score(st);
            // Strictly greater, so on a tie the earlier stream in the earlier file stays.
            if (score > best) {
                best = score;
                choice = {int(f), int(i)};
            }
            // Leaves only this file's loop. Later files are still searched, but their subtitles
            // also score 1 and cannot replace a choice already made.
            if (type == AVMEDIA_TYPE_SUBTITLE)
                break;  // the first one
        }
    }
    if (best >= 0)
        selected.push_back(choice);
}

}  // namespace

bool SelectStreams(const std::vector<SelectionInput>& inputs, const ParsedOptions& output,
                   const AVOutputFormat* muxer, const std::string& outputFile, std::vector<SelectedStream>& selected,
                   std::string& error)
{
    // Old entries go first. When a later map fails, streams from earlier maps remain in the list,
    // so callers must go by the return value.
    selected.clear();
    if (!output.maps.empty()) {
        if (!SelectMapped(inputs, output, selected, error))
            return false;
    } else {
        for (AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
            // A kind for which the muxer and file name suggest no codec is skipped.
            if (av_guess_codec(muxer, nullptr, outputFile.c_str(), nullptr, type) != AV_CODEC_ID_NONE)
                SelectBest(inputs, output, type, muxer, outputFile, selected);
        }
        // Naming a subtitle codec asks for subtitles even where the muxer has no default one;
        // SubtitleConvertible then still has to accept the stream.
        if (muxer->subtitle_codec != AV_CODEC_ID_NONE || !output.subtitleCodec.empty())
            SelectBest(inputs, output, AVMEDIA_TYPE_SUBTITLE, muxer, outputFile, selected);
    }
    // Also reached when every map was optional or hit only disabled kinds.
    if (selected.empty()) {
        error = "Output file does not contain any stream";
        return false;
    }
    return true;
}

}  // namespace orvanta
