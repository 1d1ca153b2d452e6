/*
 * Plays one media file at a time on two threads: one reads packets into queues, the other decodes
 * video and shows pictures when the shared clock reaches their time, while PlayerAudio handles the
 * sound. The public calls change the session under its mutex and notify its condition variable, so
 * both threads notice a pause, seek or stop. A seek raises a serial number that travels with the
 * packets, which lets stale ones be recognised and dropped. Events go out through the poster
 * tagged with a generation number, so those of a file already closed are discarded.
 */
#include "engine/ff_player.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/display_picture.h"
#include "engine/frame_converter.h"
#include "engine/media_file.h"
#include "engine/player_audio.h"
#include "engine/player_clock.h"
#include "engine/player_packet_queue.h"
#include "engine/player_picture.h"
#include "engine/player_settings.h"
#include "engine/stream_decoder.h"

namespace orvanta {

namespace {

// Reading pauses above 16 MiB of queued packets whatever their number, which bounds memory for
// high-bitrate files. The packet count below is the usual limit.
constexpr int64_t kQueueBytesLimit = 16 * 1024 * 1024;
constexpr size_t kQueueEnoughPackets = 60;
// A picture this late is dropped instead of shown (unless it is the first
// after a seek or the last of the file).
constexpr int64_t kLateDropUs = 120000;
// Safety bound of a waiting Seek or Open: no seek takes this long unless
// the file stalls.
constexpr auto kSeekWaitBound = std::chrono::seconds(20);

using Steady = std::chrono::steady_clock;

}  // namespace

// One opened file and the threads that play it. Owned by the player;
// retired sessions end in the background.
struct PlayerSession {
    PlayerSession(TFFPlayer::Impl& owner, int generation);
    ~PlayerSession();

    bool open(const std::string& fileName, PlayerRenderTarget* target, bool paused, std::string& error);
    void start();
    void requestStop();
    void join();

    void demuxLoop();
    void pictureLoop();
    bool handleSeek();
    bool waitForRoom();
    void route(AVPacket* packet);
    // Picture thread: one frame due at ptsUs; false when stopping.
    bool show(AVFrame* frame, int64_t ptsUs, int serial, bool first);
    bool waitUntilDue(int64_t ptsUs, int serial);
    void present(const AVFrame* frame, int64_t ptsUs, int serial);
    void presentAgain();
    bool waitHook(const std::shared_ptr<Bitmap>& picture, int64_t ptsUs, int serial);
    void runHookCalls();
    void tick(int serial);
    void postPosition(int64_t positionUs, bool force);
    void markSeekDone(int serial);
    void reachEnd(int serial);
    bool seekPendingNow() const;
    void chooseDiscards();
    bool audioActive() const { return audio && audio->isOpen(); }

    TFFPlayer::Impl& owner;
    // Fixed for the life of the session. Events are emitted under this number and dropped once the
    // player has moved on to another one.
    const int generation;
    PlayerSettings& settings;
    FormatContextPtr format;
    AVStream* videoStream = nullptr;
    int64_t durationUs = -1;
    PlayerRenderTarget* target = nullptr;
    PlayerClock clock;
    std::unique_ptr<PlayerAudio> audio;
    PlayerPacketQueue videoQueue;
    StreamDecoder videoDecoder;
    DisplayPicture display;  // pictures upright and in standard range; picture thread
    PlayerPicture picture;
    FrameConverter hookConverter;
    // Holds its own reference to the decoded picture, so it stays valid after the decode loop has
    // unreferenced its frame.
    AVFrame* lastFrame = av_frame_alloc();  // the picture shown last, for a new size
    double sampleAspect = 1.0;

    std::thread demuxThread;
    std::thread pictureThread;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool paused = false;
    // Seeks: the UI thread asks (requested), the demuxer starts it
    // (serial), the picture or sound side finishes it (doneSerial).
    int requestedSerial = 0;
    // The three numbers keep the order doneSerial <= serial <= requestedSerial. The first seek
    // makes them 1/0/0 (requested/serial/done), then 1/1/0 when the demuxer takes it up and 1/1/1
    // when the first picture or the sound is there. A seek is pending while requested and done
    // differ.
    int serial = 0;
    int doneSerial = 0;
    int64_t seekTargetUs = 0;
    int seekFlags = 0;
    bool demuxEnded = false;
    bool ended = false;
    bool streamsChanged = false;  // the demuxer is to read other streams
    bool refreshPicture = false;
    // Video hook calls wait here for the user-interface thread, which runs
    // them from its event loop or while it waits for a seek.
    std::deque<std::function<void()>> hookCalls;
    // Raised by the picture thread alone, once per hooked picture. It is compared with hookServed
    // to tell whether this picture's call has run.
    int hookRounds = 0;
    int hookServed = 0;  // the last round the user-interface thread answered

    Steady::time_point lastPositionPost{};
    Steady::time_point lastPresentAt{};
    int lastTickSerial = -1;
    std::atomic<int64_t> lastPostedUs{-1};
    // True while a position event is on its way. Unforced posts are skipped meanwhile, so a slow
    // receiver does not gather a backlog.
    std::atomic<bool> positionPending{false};
};

// The player's state that outlasts a single file: settings, the current session and the sessions
// still ending. The atomic members are also read or written from the session's threads.
struct TFFPlayer::Impl {
    Impl(TFFPlayer& o, EventPoster p) : owner(o), poster(std::move(p)) {}

    TFFPlayer& owner;
    EventPoster poster;
    // Shared with the posted events, so an event that runs after the player is gone can still read
    // it.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    PlayerSettings settings;
    // Raised when a file is opened and again when it is retired: the first file plays as
    // generation 1, closing it gives 2, and the next file plays as 3. Events left over from 1 then
    // match nothing.
    std::atomic<int> generation{0};
    std::unique_ptr<PlayerSession> session;
    std::vector<std::thread> retiring;
    std::string lastError;
    std::string fileName;
    std::atomic<int> state{int(TPlayState::Stop)};
    std::atomic<int64_t> position{0};
    int audioChoice = -2;  // -2: the file's default sound stream
    int subtitleChoice = -1;
    int videoWidth = 0;
    int videoHeight = 0;
    int64_t duration = -1;
    bool hasAudio = false;
    bool hasVideo = false;

    // Runs call on the poster's thread while this player lives and the
    // file of generation is still the open one.
    void emit(int gen, std::function<void(TFFPlayer&)> call)
    {
        // The alive flag is captured as a shared pointer and tested first, because impl may only
        // be touched while the player lives. Without a poster the call runs at once on the
        // emitting thread, which can be a session thread.
        auto guarded = [alive = alive, impl = this, gen, call = std::move(call)] {
            if (*alive && impl->generation == gen)
                call(impl->owner);
        };
        if (poster)
            poster(std::move(guarded));
        else
            guarded();
    }
    void setState(int gen, TPlayState newState)
    {
        // A session that is no longer current must not overwrite the state of the file opened
        // after it.
        if (generation != gen)
            return;
        state = int(newState);
        emit(gen, [newState](TFFPlayer& p) {
            if (p.OnState)
                p.OnState(newState);
        });
    }
    void retire()
    {
        if (!session)
            return;
        // Raised before the session is handed away, so events that captured a plain pointer to the
        // session are discarded rather than run after its deletion.
        ++generation;
        session->requestStop();
        auto* old = session.release();
        // Deleting the session joins its threads, which can take as long as a blocked read. A
        // thread of its own does that, so the caller does not wait here; joinRetired collects it
        // later.
        retiring.emplace_back([old] { delete old; });
    }
    void joinRetired()
    {
        for (std::thread& t : retiring)
            if (t.joinable())
                t.join();
        retiring.clear();
    }
};

// ---------------------------------------------------------------- session

PlayerSession::PlayerSession(TFFPlayer::Impl& o, int gen) : owner(o), generation(gen), settings(o.settings) {}

PlayerSession::~PlayerSession()
{
    // The order matters: the threads are told to stop, then joined, and only then are the sound
    // side and the last frame released, since both threads use the sound side and the picture
    // thread uses the frame. requestStop may have run already in retire; repeating it does no
    // harm.
    requestStop();
    join();
    if (audio)
        audio->close();
    av_frame_free(&lastFrame);
}

bool PlayerSession::open(const std::string& fileName, PlayerRenderTarget* renderTarget, bool startPaused,
                         std::string& error)
{
    // On failure the method returns before audio exists, which is why requestStop and the
    // destructor test that pointer.
    format = OpenMediaFile(fileName, {}, error);
    if (!format)
        return false;
    target = renderTarget;
    paused = startPaused;
    // A missing or zero duration becomes -1. Later code tests durationUs > 0 before it clamps
    // positions or looks for the end by the clock.
    durationUs = format->duration > 0 ? format->duration : -1;
    const int videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // An attached picture, such as the cover of a music file, is a single still and not a video
    // track, so such a file plays as sound only.
    if (videoIndex >= 0 && !(format->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        videoStream = format->streams[videoIndex];
        std::string videoError;
        // A video stream that cannot be decoded does not fail the open: it is treated as absent
        // and the sound still plays. The sample aspect comes from the stream if set there, else
        // from the codec parameters, else it stays 1.0.
        if (!videoDecoder.open(videoStream, videoError, 0))
            videoStream = nullptr;
        else if (videoStream->sample_aspect_ratio.num > 0)
            sampleAspect = av_q2d(videoStream->sample_aspect_ratio);
        else if (videoStream->codecpar->sample_aspect_ratio.num > 0)
            sampleAspect = av_q2d(videoStream->codecpar->sample_aspect_ratio);
        if (videoStream) {
            display.setup(videoStream, true);
            // A quarter turn swaps width and height, so pixels of aspect 4:3 (1.333) become 3:4
            // (0.75).
            if (display.swapsSides())
                sampleAspect = 1.0 / sampleAspect;  // the pixels turn with the picture
        }
    }
    // Made even when the file has no sound stream, so later code can ask for its stream index
    // without a null test. The hook information moves into a shared pointer because the event that
    // carries it may run later and std::function needs a copyable callable.
    audio = std::make_unique<PlayerAudio>(clock, settings, [this](TPlayerAudioHookInfo&& info) {
        auto shared = std::make_shared<TPlayerAudioHookInfo>(std::move(info));
        owner.emit(generation, [shared](TFFPlayer& p) {
            if (p.OnAudioHook)
                p.OnAudioHook(*shared);
        });
    });
    // Rouses whoever waits on the condition variable, for example the picture thread waiting for
    // its time or the demuxer waiting for room.
    audio->onProgress = [this] { wake.notify_all(); };
    const int audioIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex >= 0) {
        std::string audioError;
        audio->open(format.get(), format->streams[audioIndex], serial, audioError);  // failure: the system clock
    }
    // Comes last because it depends on which video and sound streams were really opened.
    chooseDiscards();
    return true;
}

// The demuxer reads only the streams being played.
void PlayerSession::chooseDiscards()
{
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        // Runs on the opening thread before the demuxer exists, and afterwards on the demuxer
        // thread through handleSeek, so the flags do not change during a read.
        const bool used = (stream == videoStream && !settings.disableVideo) || int(i) == audio->streamIndex();
        stream->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
}

void PlayerSession::start()
{
    // The clock and the sound get their paused state before the threads start, so a file opened
    // paused does not advance in between.
    clock.set(0);
    clock.setPaused(paused);
    if (audioActive())
        audio->setPaused(paused);
    demuxThread = std::thread([this] { demuxLoop(); });
    pictureThread = std::thread([this] { pictureLoop(); });
}

void PlayerSession::requestStop()
{
    {
        std::lock_guard lock(mutex);
        // Set under the lock so that a thread between testing the flag and going to sleep cannot
        // miss the notification. The queues are aborted as well, because a thread inside a queue
        // does not wait on this condition variable.
        stopping = true;
    }
    wake.notify_all();
    videoQueue.abort();
    if (audio && audio->isOpen())
        audio->queue().abort();
}

void PlayerSession::join()
{
    if (demuxThread.joinable())
        demuxThread.join();
    if (pictureThread.joinable())
        pictureThread.join();
}

bool PlayerSession::seekPendingNow() const
{
    return requestedSerial != doneSerial;
}

// The demuxer: reads packets into the decoders' queues, carries out seeks
// and stream switches, and waits when the queues hold enough.
void PlayerSession::demuxLoop()
{
    AVPacket* packet = av_packet_alloc();
    while (packet) {
        // The seek comes first, so that the packet read next already belongs to the new position
        // and serial.
        if (!handleSeek() || !waitForRoom())
            break;
        const int result = av_read_frame(format.get(), packet);
        if (result < 0) {
            std::lock_guard lock(mutex);
            // A read error is handled like the end of the file. The null packet is the end mark
            // that makes the decoders give out their remaining pictures or sound; it is queued
            // once, and demuxEnded then holds the loop in waitForRoom until a seek or stop.
            if (!demuxEnded) {
                demuxEnded = true;
                if (videoStream)
                    videoQueue.push(nullptr, serial);
                if (audioActive())
                    audio->queue().push(nullptr, serial);
            }
            continue;
        }
        route(packet);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
}

// Under the session's lock: the sound side may be switched meanwhile.
void PlayerSession::route(AVPacket* packet)
{
    std::lock_guard lock(mutex);
    if (videoStream && packet->stream_index == videoStream->index && !settings.disableVideo)
        videoQueue.push(packet, serial);
    else if (audioActive() && packet->stream_index == audio->streamIndex())
        audio->queue().push(packet, serial);
}

// Waits while the queues hold enough (or the file has been read to its
// end) and no seek or switch is asked. False when stopping.
bool PlayerSession::waitForRoom()
{
    std::unique_lock lock(mutex);
    auto enough = [this] {
        const int64_t bytes = videoQueue.bytes() + (audioActive() ? audio->queue().bytes() : 0);
        if (bytes > kQueueBytesLimit)
            return true;
        // Both sides must have more than 60 packets before reading pauses: with 61 video and 20
        // sound packets it goes on, or the sound could run dry. A stream that is absent or
        // switched off counts as full, so it does not hold up the other.
        const bool videoEnough = !videoStream || settings.disableVideo || videoQueue.count() > kQueueEnoughPackets;
        const bool audioEnough = !audioActive() || audio->queue().count() > kQueueEnoughPackets;
        return videoEnough && audioEnough;
    };
    // The wait is also timed, so the queues are looked at again after at most 20 ms even if nobody
    // notifies. After the end of the file there is nothing to refill, so a second is enough.
    while (!stopping && requestedSerial == serial && (demuxEnded || enough()))
        wake.wait_for(lock, std::chrono::milliseconds(demuxEnded ? 1000 : 20));
    return !stopping;
}

bool PlayerSession::handleSeek()
{
    std::unique_lock lock(mutex);
    if (stopping)
        return false;
    if (streamsChanged) {
        streamsChanged = false;
        chooseDiscards();
    }
    if (requestedSerial == serial)
        return true;
    // From here on packets are queued under the new number. The queues are emptied under the same
    // lock, so no packet of the old position remains among them.
    serial = requestedSerial;
    const int64_t targetUs = seekTargetUs;
    const bool anyFrame = seekFlags & TFFPlayer::kSeekAnyFrame;
    demuxEnded = false;
    // A seek after the end brings playback back to life, so the state leaves End for Pause or
    // Play.
    if (ended)
        owner.setState(generation, paused ? TPlayState::Pause : TPlayState::Play);
    ended = false;
    videoQueue.clear();
    if (audioActive()) {
        audio->queue().clear();
        // The target is passed on only for a seek that asks for the exact position; otherwise
        // INT64_MIN sets no lower bound for the sound.
        audio->restart(serial, anyFrame ? targetUs : INT64_MIN);
    }
    clock.set(targetUs);
    owner.position = targetUs;
    lock.unlock();
    // Positions in the player count from zero, while timestamps in the file count from its start
    // time. With a start of 1,400,000 and a target of 5,000,000 the demuxer is sent to 6,400,000.
    const int64_t startUs = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
    const int64_t ts = targetUs + startUs;
    // The upper bound equals the target, so the demuxer lands at or before it, usually on a key
    // frame. The pictures in between are dropped in pictureLoop when the exact position was asked
    // for. The lock is released first because seeking in the file may be slow.
    avformat_seek_file(format.get(), -1, INT64_MIN, ts, ts, 0);
    wake.notify_all();
    return true;
}

// The picture thread: decodes and shows the video at the clock's time;
// without video (or with it switched off) it reports the clock's position.
void PlayerSession::pictureLoop()
{
    AVFrame* frame = av_frame_alloc();
    // Matches no real serial, so the first packet, of serial 0, also takes the path that flushes
    // the decoder and marks a first picture.
    int decoderSerial = -1;
    bool videoEnded = !videoStream;
    bool firstOfSerial = true;
    while (frame) {
        int current;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
            current = serial;
            // A seek after the last picture makes the video live again; otherwise the loop would
            // stay in tick and never fetch the new packets.
            if (current != decoderSerial && videoStream) {
                videoEnded = false;
                firstOfSerial = true;
            }
        }
        if (videoEnded || settings.disableVideo) {
            decoderSerial = current;
            tick(current);
            continue;
        }
        AVPacket* packet = nullptr;
        int packetSerial = 0;
        if (!videoQueue.pop(packet, packetSerial))
            break;
        {
            std::lock_guard lock(mutex);
            // The serial is read again because a seek may have started while the thread was in
            // pop. Packets of the old position are freed undecoded.
            current = serial;
        }
        if (packetSerial != current) {
            av_packet_free(&packet);
            continue;
        }
        if (packetSerial != decoderSerial) {
            // The decoder still holds references and pictures from before the seek, which must not
            // mix with the new position.
            videoDecoder.flush();
            decoderSerial = packetSerial;
            firstOfSerial = true;
        }
        // Remembered before the packet is freed, which also sets the pointer to null.
        const bool endMark = packet == nullptr;
        videoDecoder.send(packet);
        av_packet_free(&packet);
        bool keepGoing = true;
        while (keepGoing && videoDecoder.receive(frame) == 0) {
            const int64_t ts = frame->best_effort_timestamp;
            const int64_t ptsUs = ts != AV_NOPTS_VALUE ? StreamTimeToFileUs(format.get(), videoStream, ts) : 0;
            int64_t targetUs;
            bool anyFrame;
            {
                std::lock_guard lock(mutex);
                targetUs = seekTargetUs;
                anyFrame = seekFlags & TFFPlayer::kSeekAnyFrame;
            }
            // Falls back to 40 ms, the length of a picture at 25 per second, when the stream
            // states no average rate.
            const int64_t frameUs = videoStream->avg_frame_rate.num > 0
                                        ? int64_t(1000000 / av_q2d(videoStream->avg_frame_rate))
                                        : 40000;
            // Half a picture of tolerance picks the one nearest the target. At 25 pictures per
            // second and a target of 1,000,000, the picture at 960,000 is dropped (980,000 is
            // below the target) and one at 990,000 is shown. firstOfSerial stays true while
            // pictures are dropped, so the test goes on until one passes.
            if (firstOfSerial && anyFrame && decoderSerial > 0 && ptsUs + frameUs / 2 < targetUs) {
                av_frame_unref(frame);
                continue;  // before the seek's target
            }
            keepGoing = show(frame, ptsUs, decoderSerial, firstOfSerial);
            firstOfSerial = false;
            av_frame_unref(frame);
        }
        if (!keepGoing)
            break;
        if (endMark) {
            // From now on the loop goes through tick, which follows the clock until the sound or
            // the duration is over.
            videoEnded = true;
            markSeekDone(decoderSerial);  // a seek beyond the last picture
        }
    }
    av_frame_free(&frame);
}

bool PlayerSession::show(AVFrame* frame, int64_t ptsUs, int frameSerial, bool first)
{
    if (first) {
        // The first picture after opening or a seek is shown at once, also
        // while paused; without sound it sets the clock.
        if (!audioActive() || clock.paused())
            clock.set(ptsUs);
    } else if (!waitUntilDue(ptsUs, frameSerial)) {
        // The wait also ends for a seek. The picture is then skipped but the thread goes on; only
        // a stop ends the loop.
        return !stopping;
    } else if (clock.now() - ptsUs > kLateDropUs && Steady::now() - lastPresentAt < std::chrono::milliseconds(200)) {
        postPosition(clock.now(), false);
        return true;  // too late: dropped
    }
    present(frame, ptsUs, frameSerial);
    lastPresentAt = Steady::now();
    const int64_t position = first && (!audioActive() || clock.paused()) ? ptsUs : std::max(ptsUs, int64_t(0));
    owner.position = position;
    postPosition(position, first);
    // Reported after the picture was presented, so a waiting Seek normally returns with the new
    // picture in place.
    if (first)
        markSeekDone(frameSerial);
    return true;
}

void PlayerSession::present(const AVFrame* decoded, int64_t ptsUs, int frameSerial)
{
    // presentAgain passes lastFrame itself; unreferencing it here would destroy the picture about
    // to be drawn.
    if (decoded != lastFrame) {
        av_frame_unref(lastFrame);
        av_frame_ref(lastFrame, decoded);
    }
    if (settings.disableDisplay || !target)
        return;
    std::string error;
    const AVFrame* frame = display.apply(decoded, error);
    if (!frame)
        return;  // a picture the filters refuse is not shown
    int width = settings.screenWidth;
    int height = settings.screenHeight;
    // If either side is unset, the target is asked for both.
    if (width <= 0 || height <= 0)
        target->TargetSize(width, height);
    std::shared_ptr<const Bitmap> shown;
    if (settings.videoHook) {
        auto hooked = std::make_shared<Bitmap>();
        // A stop or seek that ends the wait leaves the picture unhooked:
        // it is not shown.
        if (hookConverter.toBitmap(frame, *hooked, settings.bitsPerPixel == 32 ? 32 : 24)
            && waitHook(hooked, ptsUs, frameSerial))
            shown = picture.fit(*hooked, sampleAspect, width, height);
    } else {
        shown = picture.fit(frame, width, height);
    }
    if (shown)
        target->Present(shown);
}

// The target changed size: the last picture again, fitted anew.
void PlayerSession::presentAgain()
{
    // Nothing has been decoded yet, so there is nothing to draw again.
    if (!lastFrame->data[0])
        return;
    int current;
    {
        std::lock_guard lock(mutex);
        current = serial;
    }
    const int64_t ts = lastFrame->best_effort_timestamp;
    present(lastFrame, ts != AV_NOPTS_VALUE ? StreamTimeToFileUs(format.get(), videoStream, ts) : 0, current);
}

// Waits until the clock reaches ptsUs. False when a seek or stop came.
bool PlayerSession::waitUntilDue(int64_t ptsUs, int frameSerial)
{
    std::unique_lock lock(mutex);
    while (!stopping && serial == frameSerial && requestedSerial == frameSerial) {
        if (refreshPicture) {
            refreshPicture = false;
            // presentAgain locks the same mutex, which is not recursive. Since a seek or stop can
            // arrive meanwhile, the loop starts over with its tests.
            lock.unlock();
            presentAgain();
            lock.lock();
            continue;
        }
        const int64_t ahead = ptsUs - clock.now();
        if (ahead <= 0 && !clock.paused())
            return true;
        // Sleeps in slices of at most 50 ms, because the clock may be set or paused meanwhile: 130
        // ms ahead becomes about 50, 50 and 30. While paused the picture stays due without being
        // shown, until Resume or a seek.
        wake.wait_for(lock, clock.paused() ? std::chrono::microseconds(200000)
                                            : std::chrono::microseconds(std::min<int64_t>(ahead, 50000)));
    }
    return false;
}

bool PlayerSession::waitHook(const std::shared_ptr<Bitmap>& hooked, int64_t ptsUs, int frameSerial)
{
    const int round = ++hookRounds;
    {
        std::lock_guard lock(mutex);
        // The call shares ownership of the bitmap, because the picture thread may give up waiting
        // before the call runs.
        hookCalls.push_back([hooked, ptsUs, round, this] {
            TFFPlayer& player = owner.owner;
            if (player.OnVideoHook) {
                TPlayerVideoHookInfo info;
                info.Position = ptsUs;
                info.Picture = hooked.get();
                player.OnVideoHook(info);
            }
            {
                std::lock_guard lock(mutex);
                // If round 3 was abandoned and round 4 is waiting, serving the queued round 3
                // first leaves hookServed at 3, and the wait for 4 goes on.
                hookServed = std::max(hookServed, round);
            }
            wake.notify_all();
        });
    }
    wake.notify_all();  // a seek waiting on the user-interface thread runs it
    // The call can be run by this event or by a Seek that is waiting on the same thread. Whichever
    // comes second finds the queue empty and does nothing.
    owner.emit(generation, [this](TFFPlayer&) { runHookCalls(); });
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return stopping || hookServed >= round || requestedSerial != frameSerial; });
    return hookServed >= round;
}

// On the user-interface thread: the video hook calls waiting for it.
void PlayerSession::runHookCalls()
{
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex);
            if (hookCalls.empty())
                return;
            call = std::move(hookCalls.front());
            hookCalls.pop_front();
        }
        // Called without the lock, since the call takes the lock itself and the hook may use the
        // player.
        call();
    }
}

// Without pictures: reports the clock every position interval and sees the end.
void PlayerSession::tick(int tickSerial)
{
    // With no picture to complete a seek, it is done once the sound is ready, or at once when
    // there is no sound.
    if (!audioActive() || audio->ready(tickSerial))
        markSeekDone(tickSerial);
    const int64_t now = std::max<int64_t>(clock.now(), 0);
    const bool soundDone = !audioActive() || audio->finished(tickSerial);
    // With sound, its end decides. Without it the clock must reach the duration, or, if that is
    // unknown, the end of reading is enough.
    const bool clockDone = audioActive() || durationUs <= 0 || now >= durationUs;
    bool reached = false;
    {
        std::lock_guard lock(mutex);
        reached = soundDone && clockDone && demuxEnded && serial == tickSerial && !ended;
    }
    if (reached) {
        reachEnd(tickSerial);
    } else if (!clock.paused() || tickSerial != lastTickSerial) {
        // Also once after a seek while paused, so that a picture painted
        // from the positions follows the seek.
        const int64_t shown = durationUs > 0 ? std::min(now, durationUs) : now;
        owner.position = shown;
        postPosition(shown, tickSerial != lastTickSerial);
    }
    lastTickSerial = tickSerial;
    std::unique_lock lock(mutex);
    const auto interval = std::chrono::milliseconds(std::max(kLeastPositionIntervalMs, settings.positionIntervalMs.load()));
    // The predicate cuts the pause short for a stop or a new seek, so neither has to wait out the
    // interval.
    wake.wait_for(lock, interval, [&] { return stopping || requestedSerial != tickSerial; });
}

void PlayerSession::reachEnd(int endSerial)
{
    {
        std::lock_guard lock(mutex);
        // Tested again because a seek may have started since tick looked, and its new position
        // must not be marked as ended.
        if (ended || serial != endSerial)
            return;
        ended = true;
    }
    // Without pictures the end is the file's end, not the last clock tick,
    // which lags it by up to a tick and the sound device's latency.
    int64_t last = owner.position;
    if (durationUs > 0 && (!videoStream || settings.disableVideo))
        last = durationUs;
    owner.position = last;
    postPosition(last, true);
    owner.setState(generation, TPlayState::End);
}

void PlayerSession::postPosition(int64_t positionUs, bool force)
{
    const auto now = Steady::now();
    const auto interval = std::chrono::milliseconds(std::max(kLeastPositionIntervalMs, settings.positionIntervalMs.load()));
    // Forced posts, used for the first position after a seek and for the end, skip both the
    // interval and the pending test so that they are not lost.
    if (!force && (now - lastPositionPost < interval || positionPending))
        return;
    lastPositionPost = now;
    positionPending = true;
    owner.emit(generation, [this, positionUs](TFFPlayer& p) {
        positionPending = false;
        if (p.OnPosition)
            p.OnPosition(positionUs);
    });
}

void PlayerSession::markSeekDone(int doneAt)
{
    {
        std::lock_guard lock(mutex);
        // A completion for an older serial is ignored: if seek 2 has started, finishing seek 1
        // must not release those waiting for 2.
        if (doneAt < doneSerial || doneAt != serial)
            return;
        doneSerial = doneAt;
    }
    wake.notify_all();
}

// ---------------------------------------------------------------- player

TFFPlayer::TFFPlayer(EventPoster poster) : d(std::make_unique<Impl>(*this, std::move(poster))) {}

TFFPlayer::~TFFPlayer()
{
    *d->alive = false;
    Stop(true);
}

bool TFFPlayer::Open(const std::string& fileName, PlayerRenderTarget* target, bool startPaused)
{
    // Waits until the previous session has fully ended, so two sessions do not draw into the
    // target together. If the new file then fails to open, the player stays closed and LastError
    // tells why.
    Stop(true);
    const int gen = ++d->generation;
    auto session = std::make_unique<PlayerSession>(*d, gen);
    std::string error;
    if (!session->open(fileName, target, startPaused, error)) {
        d->lastError = error;
        return false;
    }
    d->fileName = fileName;
    d->duration = session->durationUs;
    d->hasVideo = session->videoStream != nullptr;
    d->hasAudio = session->audioActive();
    d->videoWidth = d->hasVideo ? session->videoStream->codecpar->width : 0;
    d->videoHeight = d->hasVideo ? session->videoStream->codecpar->height : 0;
    // The codec parameters give the stored size; for a picture turned by a quarter the sides are
    // swapped to give the shown size.
    if (session->display.swapsSides())
        std::swap(d->videoWidth, d->videoHeight);
    d->position = 0;
    d->lastError.clear();
    d->audioChoice = -2;
    d->subtitleChoice = -1;
    // Stored before the threads start, so that a callback from them already finds the session
    // open.
    d->session = std::move(session);
    d->session->start();
    d->emit(gen, [](TFFPlayer& p) {
        if (p.OnFileOpen)
            p.OnFileOpen();
    });
    d->setState(gen, startPaused ? TPlayState::Pause : TPlayState::Play);
    return true;
}

void TFFPlayer::Stop(bool wait)
{
    if (d->session) {
        const int gen = d->generation;
        d->state = int(TPlayState::Stop);
        d->emit(gen, [](TFFPlayer& p) {
            if (p.OnState)
                p.OnState(TPlayState::Stop);
        });
        d->retire();
    }
    // Joins earlier sessions as well as this one. Without wait they end in the background until
    // the next waiting Stop or Open.
    if (wait)
        d->joinRetired();
}

void TFFPlayer::Pause()
{
    PlayerSession* s = d->session.get();
    if (!s)
        return;
    {
        std::lock_guard lock(s->mutex);
        // Pausing twice changes nothing and sends no second event.
        if (s->paused)
            return;
        s->paused = true;
        if (s->audioActive())
            s->audio->setPaused(true);
        s->clock.setPaused(true);
    }
    // Makes the picture thread work out its wait again, now with the clock stopped.
    s->wake.notify_all();
    d->setState(d->generation, TPlayState::Pause);
}

void TFFPlayer::Resume()
{
    PlayerSession* s = d->session.get();
    if (!s)
        return;
    {
        std::lock_guard lock(s->mutex);
        if (!s->paused)
            return;
        s->paused = false;
        s->clock.setPaused(false);
        if (s->audioActive())
            s->audio->setPaused(false);
    }
    s->wake.notify_all();
    d->setState(d->generation, TPlayState::Resume);
}

// True means that the seek was accepted, not that it finished: with wait it also returns true when
// the time bound runs out. With wait it must run on the user-interface thread, because it calls
// the video hook.
bool TFFPlayer::Seek(int64_t positionUs, int flags, bool wait)
{
    PlayerSession* s = d->session.get();
    if (!s)
        return false;
    int asked;
    {
        std::lock_guard lock(s->mutex);
        // One seek at a time: a request made before the last one is done is refused, and the
        // caller has to ask again.
        if (s->seekPendingNow())
            return false;
        // Clamped to the file: with a duration of 60 s, 75 s becomes 60 s, and a negative position
        // becomes 0.
        if (s->durationUs > 0)
            positionUs = std::min(positionUs, s->durationUs);
        s->seekTargetUs = std::max<int64_t>(positionUs, 0);
        s->seekFlags = flags;
        asked = ++s->requestedSerial;
    }
    s->wake.notify_all();
    d->position = std::max<int64_t>(positionUs, 0);
    if (wait) {
        // Runs the video hook's calls meanwhile: the picture thread may wait
        // for this thread before it can finish the seek.
        const auto bound = Steady::now() + kSeekWaitBound;
        std::unique_lock lock(s->mutex);
        while (!s->stopping && s->doneSerial < asked && Steady::now() < bound) {
            if (!s->hookCalls.empty()) {
                // The lock is released because runHookCalls takes it for each call.
                lock.unlock();
                s->runHookCalls();
                lock.lock();
                continue;
            }
            s->wake.wait_until(lock, bound);
        }
    }
    return true;
}

void TFFPlayer::SetAudioStream(int n)
{
    d->audioChoice = n;
    PlayerSession* s = d->session.get();
    if (!s)
        return;
    int index = -1;
    if (n >= 0) {
        // n counts the streams that are not subtitles.
        int counted = 0;
        int first = -1;
        for (unsigned i = 0; i < s->format->nb_streams; ++i) {
            const AVMediaType type = s->format->streams[i]->codecpar->codec_type;
            if (type == AVMEDIA_TYPE_AUDIO && first < 0)
                first = int(i);
            if (type == AVMEDIA_TYPE_SUBTITLE)
                continue;
            // With the streams video, sound, subtitle, sound, n = 1 picks stream 1 and n = 2 picks
            // stream 3, as the subtitle is not counted. n = 0 hits the video and so falls back to
            // the first sound stream, as does a number too high. A negative n switches the sound
            // off.
            if (counted++ == n && type == AVMEDIA_TYPE_AUDIO)
                index = int(i);
        }
        if (index < 0)
            index = first;
    }
    if (index == s->audio->streamIndex())
        return;
    {
        // The demuxer routes packets under this lock, so the sound side can
        // be switched here, on the calling thread (SDL's device calls stay
        // on the user-interface thread). Both streams then restart at the
        // clock's position.
        std::lock_guard lock(s->mutex);
        s->audio->close();
        if (index >= 0) {
            std::string error;
            if (s->audio->open(s->format.get(), s->format->streams[index], s->serial, error))
                s->audio->setPaused(s->paused);
        }
        // The demuxer applies the new choice itself before its next read.
        s->streamsChanged = true;
        // A seek already under way will restart both sides anyway. Otherwise one to the present
        // clock position is started, with the exact flag so that playback does not jump back to an
        // earlier key frame.
        if (!s->seekPendingNow()) {
            s->seekTargetUs = std::max<int64_t>(s->clock.now(), 0);
            s->seekFlags = kSeekAnyFrame;
            ++s->requestedSerial;
        }
    }
    s->wake.notify_all();
}
void TFFPlayer::SetSubtitleStream(int n) { d->subtitleChoice = n < 0 ? -1 : n; }
// Gives the index within the file, not the number passed to SetAudioStream.
int TFFPlayer::AudioStream() const { return d->session ? d->session->audio->streamIndex() : -1; }
int TFFPlayer::SubtitleStream() const { return d->subtitleChoice; }

bool TFFPlayer::IsPaused() const
{
    if (!d->session)
        return true;
    std::lock_guard lock(d->session->mutex);
    return d->session->paused;
}

bool TFFPlayer::Opened() const { return d->session != nullptr; }
TPlayState TFFPlayer::State() const { return TPlayState(d->state.load()); }
// The position last shown or asked for, which moves in steps; ClockPosition reads the running
// clock instead.
int64_t TFFPlayer::CurrentPosition() const { return d->position; }
int64_t TFFPlayer::ClockPosition() const
{
    return d->session ? d->session->clock.now() : 0;
}
int64_t TFFPlayer::FileDuration() const { return d->session ? d->duration : -1; }
int TFFPlayer::VideoWidth() const { return d->session ? d->videoWidth : 0; }
int TFFPlayer::VideoHeight() const { return d->session ? d->videoHeight : 0; }
bool TFFPlayer::HasAudio() const { return d->session && d->session->audioActive(); }
bool TFFPlayer::HasVideo() const { return d->session && d->hasVideo; }
std::string TFFPlayer::FileName() const { return d->session ? d->fileName : std::string(); }
std::string TFFPlayer::LastError() const { return d->lastError; }

void TFFPlayer::UpdateScreenPosition()
{
    PlayerSession* s = d->session.get();
    if (!s)
        return;
    {
        std::lock_guard lock(s->mutex);
        // Only sets a flag: the drawing is left to the picture thread, which owns the frame and
        // the converters and sees the flag while it waits for the next picture's time.
        s->refreshPicture = true;
    }
    s->wake.notify_all();
}

void TFFPlayer::SetBitsPerPixel(int bits)
{
    // Any other depth is ignored and the old value stays.
    if (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32)
        d->settings.bitsPerPixel = bits;
}
int TFFPlayer::BitsPerPixel() const { return d->settings.bitsPerPixel; }

bool TFFPlayer::DisableVideo() const { return d->settings.disableVideo; }
void TFFPlayer::SetDisableVideo(bool on) { d->settings.disableVideo = on; }
bool TFFPlayer::DisableDisplay() const { return d->settings.disableDisplay; }
void TFFPlayer::SetDisableDisplay(bool on) { d->settings.disableDisplay = on; }
bool TFFPlayer::AudioHook() const { return d->settings.audioHook; }
void TFFPlayer::SetAudioHook(bool on) { d->settings.audioHook = on; }
bool TFFPlayer::VideoHook() const { return d->settings.videoHook; }
void TFFPlayer::SetVideoHook(bool on) { d->settings.videoHook = on; }
int TFFPlayer::AudioVolume() const { return d->settings.volume; }
void TFFPlayer::SetAudioVolume(int volume) { d->settings.volume = std::clamp(volume, 0, 128); }
bool TFFPlayer::Mute() const { return d->settings.mute; }
void TFFPlayer::SetMute(bool on) { d->settings.mute = on; }
int TFFPlayer::ScreenWidth() const { return d->settings.screenWidth; }
// Zero, which negative values become, means that the size is taken from the target.
void TFFPlayer::SetScreenWidth(int width) { d->settings.screenWidth = std::max(0, width); }
int TFFPlayer::ScreenHeight() const { return d->settings.screenHeight; }
void TFFPlayer::SetScreenHeight(int height) { d->settings.screenHeight = std::max(0, height); }
int TFFPlayer::PositionInterval() const { return d->settings.positionIntervalMs; }
void TFFPlayer::SetPositionInterval(int ms) { d->settings.positionIntervalMs = std::max(kLeastPositionIntervalMs, ms); }

}  // namespace orvanta
