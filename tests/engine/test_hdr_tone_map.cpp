// HDR sources (10-bit HEVC, BT.2020, PQ or HLG) on standard-range outputs
// and screens: tone-mapped to BT.709 as the ffmpeg program's zscale and
// tonemap filters do, tagged BT.709; an output that can carry HDR keeps it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/display_picture.h"
#include "engine/ff_decoder.h"
#include "engine/ff_player.h"
#include "engine/hdr_tone_map.h"
#include "platform/event_loop.h"
#include "tests/engine/test_encoder_support.h"
#include "tests/support/picture_fixtures.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;

// Runs the engine on 10-bit HDR clips and checks both the colour tags and the pixels of what comes
// out. A suite-wide fixture makes one PQ and one HLG clip, and most expected pictures come from
// the ffmpeg program running its own tone-map filters on the same clip. Conversions are judged by
// probing and decoding the written file, while the decoder and the player are judged by the
// bitmaps they hand over. The container rules and the unmappable picture need no clip, so those
// tests call the engine directly with FFmpeg objects.
struct HdrKind {
    const char* transfer;
    const char* name;
};
constexpr HdrKind kKinds[] = {{"smpte2084", "pq"}, {"arib-std-b67", "hlg"}};

// dir_ is static and shared by the suite, so tests only read from it. work_ belongs to the fixture
// object, which GoogleTest builds anew for each test, so outputs go there.
class HdrClips : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so the clips are encoded once
    // rather than per test.
    static void SetUpTestSuite()
    {
        dir_ = new test::TempDir;
        for (const HdrKind& k : kKinds)
            test::MakeHdrClip(*dir_, std::string(k.name) + ".mp4", k.transfer);
    }
    // Clip() and Reference() dereference dir_, so neither may be called after this has run.
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Clip(const HdrKind& k) { return dir_->file(std::string(k.name) + ".mp4"); }
    // The first picture as the ffmpeg program tone-maps it.
    static std::string Reference(const HdrKind& k, const char* format)
    {
        return test::DecodedPicture(Clip(k), format, test::kFfmpegToneMap);
    }

    static inline test::TempDir* dir_ = nullptr;
    test::TempDir work_;
};

TEST_F(HdrClips, FixturesAreTenBitHdrThatLooksWashedOutUnmapped)
{
    for (const HdrKind& k : kKinds) {
        const test::PictureFacts facts = test::ProbePicture(Clip(k));
        EXPECT_EQ(facts.pixelFormat, "yuv420p10le") << k.name;
        EXPECT_EQ(facts.transfer, k.transfer) << k.name;
        EXPECT_EQ(facts.primaries, "bt2020") << k.name;
        // Read as plain video the picture is far brighter and greyer than mapped.
        const double plain = test::MeanByte(test::DecodedPicture(Clip(k), "gray", "format=yuv420p"));
        // The gap of 15 grey levels is ten times the 1.5 that the 8-bit conversion test allows, so
        // an output left unmapped cannot pass there by its mean.
        EXPECT_GT(std::abs(plain - test::MeanByte(Reference(k, "gray"))), 15.0) << k.name;
    }
}

TEST_F(HdrClips, AnEightBitOutputIsToneMappedAndTaggedBt709)
{
    for (const HdrKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // libx264 can also encode 10-bit pictures, so its 8-bit format is asked for by name;
        // FFmpeg's mpeg4 encoder takes 8-bit pictures only.
        for (const char* options : {"-c:v libx264 -pix_fmt yuv420p", "-c:v mpeg4"}) {
            SCOPED_TRACE(options);
            test::EngineRun run;
            const std::string out = work_.file(std::string(k.name) + ".mp4");
            // Both option sets write to the same name. Removing the earlier file keeps the checks
            // from reading the first run's result; on the first pass there is nothing to remove,
            // which is no error.
            std::filesystem::remove(out);
            run.convert(Clip(k), "", out, options);
            const test::PictureFacts facts = test::ProbePicture(out);
            EXPECT_EQ(facts.pixelFormat, "yuv420p");
            EXPECT_EQ(facts.transfer, "bt709");
            EXPECT_EQ(facts.primaries, "bt709");
            EXPECT_EQ(facts.space, "bt709");
            const std::string luma = test::DecodedPicture(out, "gray");
            EXPECT_NEAR(test::MeanByte(luma), test::MeanByte(Reference(k, "gray")), 1.5);
            const double difference = test::MeanAbsDifference(luma, Reference(k, "gray"));
            // The upper bound alone would accept a negative result, so the lower one is checked
            // too.
            EXPECT_GE(difference, 0);
            EXPECT_LT(difference, 3.0);
        }
    }
}

// Some cameras tag the transfer alone: the primaries and matrix are taken
// as BT.2020's rather than failing the conversion.
TEST_F(HdrClips, AClipTaggedWithItsTransferAloneIsMappedAsBt2020)
{
    const std::string clip = work_.file("pq_only.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=426x240:rate=25:duration=1", "-pix_fmt",
                              "yuv420p10le", "-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                              "log-level=error:transfer=smpte2084", clip}));
    const test::PictureFacts source = test::ProbePicture(clip);
    // These two stop the test if the clip carries other tags, since the fallback to BT.2020 would
    // then not be exercised.
    ASSERT_EQ(source.transfer, "smpte2084");
    ASSERT_EQ(source.primaries, "unknown");
    test::EngineRun run;
    const std::string out = work_.file("pq_only_sdr.mp4");
    run.convert(clip, "", out, "-c:v mpeg4");
    EXPECT_EQ(test::ProbePicture(out).transfer, "bt709");
    // The clip does not name its matrix and primaries, so zscale is told them through min and pin.
    // The order matters: tonemap works on linear light in floating point, and the BT.709 curve,
    // matrix and 8-bit format come only after it.
    const std::string reference = test::DecodedPicture(
        clip, "gray",
        "zscale=t=linear:npl=100:min=bt2020nc,format=gbrpf32le,zscale=p=bt709:pin=bt2020,tonemap=hable:desat=0,"
        "zscale=t=bt709:m=bt709:r=tv,format=yuv420p");
    EXPECT_NEAR(test::MeanByte(test::DecodedPicture(out, "gray")), test::MeanByte(reference), 1.5);
}

TEST_F(HdrClips, TenBitHevcInMp4OrMatroskaKeepsTheHdrPicture)
{
    for (const HdrKind& k : kKinds) {
        for (const char* ext : {".mp4", ".mkv"}) {
            SCOPED_TRACE(std::string(k.name) + ext);
            test::EngineRun run;
            const std::string out = work_.file(std::string(k.name) + "_kept" + ext);
            // No pixel format is given, so the 10 bits checked below must come from the engine's
            // own choice.
            run.convert(Clip(k), "", out, "-c:v libx265");
            const test::PictureFacts facts = test::ProbePicture(out);
            EXPECT_EQ(facts.pixelFormat, "yuv420p10le");
            EXPECT_EQ(facts.transfer, k.transfer);
            EXPECT_EQ(facts.primaries, "bt2020");
            // Both sides go through the same plain reduction to 8 bits, which leaves only the loss
            // of re-encoding between them.
            EXPECT_EQ(facts.space, "bt2020nc");
            // Not mapped: the picture's own (PQ or HLG) values.
            EXPECT_LT(test::MeanAbsDifference(test::DecodedPicture(out, "gray", "format=yuv420p"),
                                              test::DecodedPicture(Clip(k), "gray", "format=yuv420p")),
                      3.0);
        }
    }
}

TEST(HdrOutputs, OnlyDeepHevcInContainersThatTagItCarriesHdr)
{
    const AVCodec* hevc = avcodec_find_encoder_by_name("libx265");
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    ASSERT_TRUE(hevc && h264);
    const AVOutputFormat* mp4 = av_guess_format("mp4", nullptr, nullptr);
    const AVOutputFormat* mkv = av_guess_format("matroska", nullptr, nullptr);
    const AVOutputFormat* ts = av_guess_format("mpegts", nullptr, nullptr);
    EXPECT_TRUE(OutputCarriesHdr(hevc, mp4, ""));
    EXPECT_TRUE(OutputCarriesHdr(hevc, mkv, "yuv420p10le"));
    // Each refusal changes one thing from the accepted libx265, mp4 and empty format: first the
    // pixel format, then the encoder, then the container.
    EXPECT_FALSE(OutputCarriesHdr(hevc, mp4, "yuv420p"));
    EXPECT_FALSE(OutputCarriesHdr(h264, mp4, ""));
    EXPECT_FALSE(OutputCarriesHdr(hevc, ts, ""));
}

// A stream tagged HDR whose pictures are not (their transfer unknown): zimg
// finds no way to map them, and they are shown as they are, not refused.
TEST(DisplayPictureToneMap, PicturesThatCannotBeMappedPassAsTheyAre)
{
    AVFormatContext* format = avformat_alloc_context();
    ASSERT_NE(format, nullptr);
    // The stream belongs to the format context and is freed with it at the end.
    AVStream* stream = avformat_new_stream(format, nullptr);
    ASSERT_NE(stream, nullptr);
    stream->time_base = {1, 25};
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->color_trc = AVCOL_TRC_SMPTE2084;
    stream->codecpar->color_primaries = AVCOL_PRI_BT2020;
    stream->codecpar->color_space = AVCOL_SPC_BT2020_NCL;
    AVFrame* frame = av_frame_alloc();
    ASSERT_NE(frame, nullptr);
    frame->width = 64;
    frame->height = 48;
    frame->format = AV_PIX_FMT_YUV420P10LE;
    // FFmpeg sizes the buffers from the width, height and format, so these must be set first.
    ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
    // In 4:2:0 the 48 luma rows go with 24 chroma rows. Every byte is 2, so each 16-bit sample
    // reads 0x0202 = 514, inside the 10-bit range of 0 to 1023 and close to the neutral chroma
    // value 512.
    for (int plane = 0; plane < 3; ++plane)
        std::fill_n(frame->data[plane], size_t(frame->linesize[plane]) * size_t(plane ? 24 : 48), uint8_t(2));
    frame->pts = 0;

    frame->color_primaries = AVCOL_PRI_BT2020;
    frame->colorspace = AVCOL_SPC_BT2020_NCL;
    frame->color_trc = AVCOL_TRC_SMPTE2084;
    std::string error;
    DisplayPicture tagged;
    tagged.setup(stream, true);
    EXPECT_TRUE(tagged.toneMaps());
    const AVFrame* mapped = tagged.apply(static_cast<const AVFrame*>(frame), error);
    ASSERT_NE(mapped, nullptr) << error;
    EXPECT_NE(mapped, frame);
    EXPECT_EQ(mapped->format, AV_PIX_FMT_YUV420P);

    // Only the frame loses its transfer; the stream still says PQ, so setup() sees the same tags
    // as before.
    frame->color_trc = AVCOL_TRC_UNSPECIFIED;
    DisplayPicture untagged;
    untagged.setup(stream, true);
    EXPECT_EQ(untagged.apply(static_cast<const AVFrame*>(frame), error), frame) << error;
    // Checked after apply(), because the same setup gave true for the tagged picture above: the
    // failed mapping is what turns it off.
    EXPECT_FALSE(untagged.toneMaps());
    av_frame_free(&frame);
    avformat_free_context(format);
}

TEST_F(HdrClips, TheProberAndThePlayerShowToneMappedPictures)
{
    // SDL's dummy driver lets the player open its audio on a machine without a sound device; it
    // must be set before the player starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const HdrKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string reference = Reference(k, "bgr24");
        TFFDecoder decoder;
        ASSERT_TRUE(decoder.LoadFile(Clip(k))) << decoder.LastError();
        ASSERT_TRUE(decoder.DecodeFrame(-1));
        Bitmap picture;
        ASSERT_TRUE(decoder.CopyFrameToBitmap(picture));
        const double difference = test::MeanAbsDifference(test::PackedBgr(picture), reference);
        EXPECT_GE(difference, 0);
        EXPECT_LT(difference, 4.0);

        // The player shows the first picture fitted to its area; its mean
        // brightness is the mapped picture's.
        struct Target : PlayerRenderTarget {
            void TargetSize(int& width, int& height) const override
            {
                width = 426;
                height = 240;
            }
            void Present(std::shared_ptr<const Bitmap> p) override
            {
                // The lock pairs with the one in the shown lambda, so a picture may arrive from
                // another thread while the test looks for one.
                std::lock_guard lock(mutex);
                shown = std::move(p);
            }
            mutable std::mutex mutex;
            std::shared_ptr<const Bitmap> shown;
        } target;
        // The target and the loop are declared before the player, so they are destroyed after it
        // and outlive its use of them.
        EventLoop loop;
        TFFPlayer player(loop.Poster());
        ASSERT_TRUE(player.Open(Clip(k), &target, true)) << player.LastError();
        const auto guard = std::chrono::steady_clock::now() + 60s;
        // Returns a copy of the shared pointer, which keeps the picture alive after the lock is
        // released even if a newer one replaces it.
        const auto shown = [&] {
            std::lock_guard lock(target.mutex);
            return target.shown;
        };
        // The wait ends on a picture or after 60 s; the assertion that follows tells the two
        // apart.
        loop.RunUntil([&] { return shown() || std::chrono::steady_clock::now() > guard; }, [] {}, 20ms);
        ASSERT_TRUE(shown());
        EXPECT_NEAR(test::MeanByte(test::PackedBgr(*shown())), test::MeanByte(reference), 4.0);
        player.Stop(true);
    }
}

}  // namespace
}  // namespace orvanta
