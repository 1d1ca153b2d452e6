/*
 * Makes test media with ffmpeg and reads finished files back with ffprobe, both started through
 * RunProgram, which collects a child's output and exit code. The Make functions write into a
 * caller's TempDir and return the path, so a clip lives as long as that directory object. Ffprobe
 * turns the tool's sectioned key=value text into a ProbedFile, with fallback numbers where a value
 * is missing. The small file helpers at the end report trouble through their return values or not
 * at all, without throwing on a missing file.
 */
#include "tests/support/media_tools.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace orvanta::test {

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "orvanta-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = buf.data();
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Runs argv[0], looked up in PATH, with env entries of the form NAME=value added, and blocks until
// it ends. The result keeps its default values when the pipes or the fork fail.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    ProgramResult result;
    int outPipe[2], errPipe[2];
    if (argv.empty() || pipe(outPipe) != 0)
        return result;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        return result;
    }
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // After dup2 the child needs just its standard descriptors; a leftover copy of a write end
        // could outlive them and delay the parent's end of file.
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        // putenv stores the pointer, not a copy. The strings in env outlast the call here because
        // the child goes straight on to execvp.
        for (const auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached just when execvp failed. 127 is the shell's code for a command not found, and
        // _exit skips the exit handlers and buffers inherited from the parent.
        _exit(127);
    }
    // The parent must drop its write ends, or read would never report end of file and the loop
    // below would not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    // Both pipes are drained together: reading one to its end first could deadlock with a child
    // blocked on the other, full one.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* targets[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts as readable too, since a closed pipe may still hold data and its end
            // is noticed by a read returning 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char chunk[4096];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                targets[i]->append(chunk, static_cast<size_t>(n));
                // output mixes both streams in the order they were read, which can differ slightly
                // from the order the child wrote them.
                result.output.append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop
                // while the other is still open.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and yields -1, which no normal exit can
    // produce.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool Ffmpeg(const std::vector<std::string>& args)
{
    // -nostdin keeps ffmpeg from reading the test's terminal, and -y overwrites an existing file
    // instead of asking.
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProgramResult r = RunProgram(argv);
    // On failure the collected output goes to stderr, so the test log shows why a clip is missing.
    if (r.exitCode != 0)
        std::fprintf(stderr, "ffmpeg failed: %s\n", r.output.c_str());
    return r.exitCode == 0;
}

namespace {
std::string Seconds(double s)
{
    // A stream prints the short form, 1.0 as "1" and 0.5 as "0.5", where std::to_string would give
    // "1.000000".
    std::ostringstream o;
    o << s;
    return o.str();
}
std::string Size(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}
}  // namespace

std::string MakeMp4(const TempDir& dir, const std::string& name, double seconds, int width, int height)
{
    std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=" + Size(width, height) + ":rate=25:duration=" + Seconds(seconds),
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + Seconds(seconds), "-c:v",
            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "96k", "-ac", "2",
            "-shortest", out});
    return out;
}

// Inputs are numbered in order of their -i options: 0 the picture, 1 and 2 the tones, 3 the
// subtitles, and the -map options follow that. The two audio tracks differ in pitch, sample rate
// and language so that a test can tell which one was picked; just the first is marked default.
std::string MakeMkvWithTracks(const TempDir& dir, const std::string& name, double seconds)
{
    std::string srt = dir.file(name + ".srt");
    WriteFile(srt, "1\r\n00:00:00,200 --> 00:00:01,000\r\nHello\r\n\r\n2\r\n00:00:01,100 --> 00:00:01,800\r\nWorld\r\n");
    std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=" + Seconds(seconds), "-f", "lavfi", "-i",
            "sine=frequency=440:sample_rate=48000:duration=" + Seconds(seconds), "-f", "lavfi", "-i",
            "sine=frequency=660:sample_rate=44100:duration=" + Seconds(seconds), "-i", srt, "-map", "0:v", "-map",
            "1:a", "-map", "2:a", "-map", "3:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-ac", "2", "-c:s", "srt", "-metadata:s:a:0", "language=eng", "-metadata:s:a:0",
            "title=Commentary", "-metadata:s:a:1", "language=fre", "-metadata:s:s:0", "language=eng",
            "-disposition:a:0", "default", "-disposition:a:1", "0", out});
    return out;
}

std::string MakeMp3(const TempDir& dir, const std::string& name, double seconds)
{
    std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + Seconds(seconds), "-ac", "2",
            "-c:a", "libmp3lame", "-b:a", "128k", out});
    return out;
}

std::string MakeWav(const TempDir& dir, const std::string& name, double seconds)
{
    std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + Seconds(seconds), "-ac", "2",
            "-c:a", "pcm_s16le", out});
    return out;
}

std::string MakeStill(const TempDir& dir, const std::string& name)
{
    std::string out = dir.file(name);
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=1", "-frames:v", "1", out});
    return out;
}

// ffmpeg normally writes an MP4's index after the media data, so the first half of the file lacks
// it and the clip cannot be opened as a normal one.
std::string MakeTruncated(const TempDir& dir, const std::string& name)
{
    std::string full = MakeMp4(dir, name + ".full.mp4", 2.0);
    std::string bytes = ReadFile(full);
    std::string out = dir.file(name);
    WriteFile(out, bytes.substr(0, bytes.size() / 2));
    return out;
}

std::string MakeRandomBytes(const TempDir& dir, const std::string& name, size_t size)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (auto& c : bytes)
        c = static_cast<char>(rng() & 0xFF);
    std::string out = dir.file(name);
    WriteFile(out, bytes);
    return out;
}

// Returns a pointer into streams: it is valid as long as this object lives and its streams are not
// changed. Null means no stream of that type.
const ProbedStream* ProbedFile::first(const std::string& type) const
{
    for (const auto& s : streams)
        if (s.codecType == type)
            return &s;
    return nullptr;
}

int ProbedFile::count(const std::string& type) const
{
    int n = 0;
    for (const auto& s : streams)
        n += s.codecType == type ? 1 : 0;
    return n;
}

namespace {
double ToDouble(const std::string& s, double fallback = -1)
{
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod leaves end at the start when it finds no number, so an empty string or "N/A" gives
    // the fallback. Text after a number is ignored.
    return end && end != s.c_str() ? v : fallback;
}

// Takes ffprobe's fractions as well as plain numbers: "30000/1001" gives about 29.97, while "0/0"
// gives 0 instead of a division by zero.
double RateValue(const std::string& rate)
{
    auto slash = rate.find('/');
    if (slash == std::string::npos)
        return ToDouble(rate, 0);
    double num = ToDouble(rate.substr(0, slash), 0);
    double den = ToDouble(rate.substr(slash + 1), 0);
    return den != 0 ? num / den : 0;
}
}  // namespace

// ok stays false when ffprobe exits with an error. countFrames makes it decode the whole file,
// which is slower but fills frames; otherwise frames is -1.
ProbedFile Ffprobe(const std::string& file, bool countFrames)
{
    ProbedFile result;
    std::vector<std::string> argv{"ffprobe", "-v", "error", "-of", "default=noprint_wrappers=0"};
    if (countFrames)
        argv.push_back("-count_frames");
    argv.insert(argv.end(), {"-show_entries",
                             "format=format_name,duration,bit_rate:stream=index,codec_type,codec_name,"
                             "codec_tag_string,width,height,r_frame_rate,display_aspect_ratio,sample_rate,"
                             "channels,duration,nb_read_frames,profile,pix_fmt,sample_fmt,channel_layout,bit_rate:"
                             "stream_tags=language,title:stream_disposition=default",
                             file});
    ProgramResult r = RunProgram(argv);
    if (r.exitCode != 0)
        return result;
    std::istringstream in(r.output);
    std::string line;
    std::map<std::string, std::string> block;
    std::string section;
    bool inProgram = false;  // MPEG-TS lists each program's streams once more
    while (std::getline(in, line)) {
        if (line == "[PROGRAM]" || line == "[/PROGRAM]") {
            inProgram = line == "[PROGRAM]";
            continue;
        }
        if (inProgram)
            continue;
        if (line == "[STREAM]" || line == "[FORMAT]") {
            section = line;
            // Clearing at each section start keeps a field that one stream lacks from showing the
            // previous stream's value.
            block.clear();
            continue;
        }
        if (line == "[/STREAM]") {
            ProbedStream s;
            s.index = static_cast<int>(ToDouble(block["index"], -1));
            s.codecType = block["codec_type"];
            s.codecName = block["codec_name"];
            s.codecTag = block["codec_tag_string"];
            s.width = static_cast<int>(ToDouble(block["width"], 0));
            s.height = static_cast<int>(ToDouble(block["height"], 0));
            s.frameRate = block["r_frame_rate"];
            s.frameRateValue = RateValue(s.frameRate);
            s.displayAspect = block["display_aspect_ratio"];
            s.sampleRate = static_cast<int>(ToDouble(block["sample_rate"], 0));
            s.channels = static_cast<int>(ToDouble(block["channels"], 0));
            s.duration = ToDouble(block["duration"], -1);
            s.frames = static_cast<int64_t>(ToDouble(block["nb_read_frames"], -1));
            s.profile = block["profile"] == "unknown" ? std::string() : block["profile"];
            s.pixelFormat = block["pix_fmt"];
            s.sampleFormat = block["sample_fmt"];
            s.channelLayout = block["channel_layout"];
            s.bitRate = static_cast<int64_t>(ToDouble(block["bit_rate"], 0));
            // ffprobe prefixes tags and dispositions in this output format, which keeps them apart
            // from plain fields of the same name.
            s.language = block["TAG:language"];
            s.title = block["TAG:title"];
            s.isDefault = block["DISPOSITION:default"] == "1";
            result.streams.push_back(s);
            continue;
        }
        if (line == "[/FORMAT]") {
            result.formatName = block["format_name"];
            result.duration = ToDouble(block["duration"], -1);
            result.bitRate = static_cast<int64_t>(ToDouble(block["bit_rate"], 0));
            continue;
        }
        // Splits at the first '=', so a value may contain more of them: "TAG:title=a=b" gives the
        // title "a=b".
        auto eq = line.find('=');
        if (eq != std::string::npos && !section.empty())
            block[line.substr(0, eq)] = line.substr(eq + 1);
    }
    result.ok = true;
    return result;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // -1 marks a missing or unreadable file and so differs from the 0 of an empty one.
    return ec ? -1 : static_cast<int64_t>(size);
}

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// every byte as stored.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace orvanta::test
