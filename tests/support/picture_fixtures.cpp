#include "tests/support/picture_fixtures.h"

#include <cstdlib>
#include <sstream>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace orvanta::test {

namespace {

// Both files of a remux, closed however it ends.
struct Remux {
    AVFormatContext* in = nullptr;
    AVFormatContext* out = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Remux()
    {
        av_packet_free(&packet);
        avformat_close_input(&in);
        if (out && !(out->oformat->flags & AVFMT_NOFILE))
            avio_closep(&out->pb);
        avformat_free_context(out);
    }
};

bool AddStreams(Remux& r, int clockwise, bool hflip, bool vflip)
{
    for (unsigned i = 0; i < r.in->nb_streams; ++i) {
        const AVStream* source = r.in->streams[i];
        AVStream* stream = avformat_new_stream(r.out, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, source->codecpar) < 0)
            return false;
        stream->codecpar->codec_tag = 0;
        stream->time_base = source->time_base;
        if (source->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        auto* matrix = reinterpret_cast<int32_t*>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        if (!matrix)
            return false;
        // FFmpeg 5.1 reads the angle set here back negated: what the ffmpeg
        // program reads as a clockwise turn to show the picture upright.
        av_display_rotation_set(matrix, clockwise);
        av_display_matrix_flip(matrix, hflip, vflip);
    }
    return true;
}

}  // namespace

bool CopyWithDisplayMatrix(const std::string& source, const std::string& target, int clockwise, bool hflip,
                           bool vflip)
{
    Remux r;
    if (!r.packet || avformat_open_input(&r.in, source.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(r.in, nullptr) < 0 ||
        avformat_alloc_output_context2(&r.out, nullptr, "mp4", target.c_str()) < 0 ||
        !AddStreams(r, clockwise, hflip, vflip) || avio_open(&r.out->pb, target.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(r.out, nullptr) < 0)
        return false;
    while (av_read_frame(r.in, r.packet) >= 0) {
        const int index = r.packet->stream_index;
        av_packet_rescale_ts(r.packet, r.in->streams[index]->time_base, r.out->streams[index]->time_base);
        r.packet->pos = -1;
        if (av_interleaved_write_frame(r.out, r.packet) < 0)
            return false;
    }
    return av_write_trailer(r.out) >= 0;
}

std::string MakeHdrClip(const TempDir& dir, const std::string& name, const std::string& transfer)
{
    const std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=426x240:rate=25:duration=1", "-pix_fmt", "yuv420p10le", "-c:v",
            "libx265", "-preset", "ultrafast", "-x265-params",
            "log-level=error:colorprim=bt2020:transfer=" + transfer + ":colormatrix=bt2020nc", "-color_primaries",
            "bt2020", "-color_trc", transfer, "-colorspace", "bt2020nc", out});
    return out;
}

PictureFacts ProbePicture(const std::string& file)
{
    const ProgramResult r = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                        "stream=width,height,pix_fmt,color_transfer,color_primaries,color_space:"
                                        "stream_side_data=side_data_type,rotation",
                                        "-of", "default=noprint_wrappers=1", file});
    PictureFacts facts;
    facts.ok = r.exitCode == 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "width")
            facts.width = std::atoi(value.c_str());
        else if (key == "height")
            facts.height = std::atoi(value.c_str());
        else if (key == "pix_fmt")
            facts.pixelFormat = value;
        else if (key == "color_transfer")
            facts.transfer = value;
        else if (key == "color_primaries")
            facts.primaries = value;
        else if (key == "color_space")
            facts.space = value;
        else if (key == "side_data_type" && value == "Display Matrix")
            facts.displayMatrix = true;
        else if (key == "rotation")
            facts.rotation = std::atoi(value.c_str());
    }
    return facts;
}

std::string DecodedPicture(const std::string& file, const std::string& pixelFormat, const std::string& filters)
{
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-frames:v", "1"};
    if (!filters.empty())
        argv.insert(argv.end(), {"-vf", filters});
    argv.insert(argv.end(), {"-pix_fmt", pixelFormat, "-f", "rawvideo", "-"});
    const ProgramResult r = RunProgram(argv);
    return r.exitCode == 0 ? r.out : std::string();
}

std::string PackedBgr(const Bitmap& picture)
{
    const int bytes = picture.bitsPerPixel / 8;
    std::string packed;
    packed.reserve(size_t(picture.width) * size_t(picture.height) * 3);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.pixels.data() + size_t(y) * size_t(picture.stride);
        for (int x = 0; x < picture.width; ++x)
            packed.append(reinterpret_cast<const char*>(row + size_t(x) * size_t(bytes)), 3);
    }
    return packed;
}

double MeanByte(const std::string& bytes)
{
    if (bytes.empty())
        return -1;
    double sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    return sum / double(bytes.size());
}

double MeanAbsDifference(const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.empty())
        return -1;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i])));
    return sum / double(a.size());
}

}  // namespace orvanta::test
