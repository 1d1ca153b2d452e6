#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into fuzz/corpus/: small media
# files made with the ffmpeg program from lavfi sources, information texts
# laid out as our prober writes them (with hostile names and tags among
# them), settings and user-profile INI files, and catalogs cut from the
# shipped format.dat. The corpus is checked in; rerun this after a change of
# layout and commit the result.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/corpus"
# corpus/subtitles holds small hand-written ASS and SRT files: kept.
rm -rf "$out"/{info_fields,ini,catalog,probe}
mkdir -p "$out"/{info_fields,ini,catalog,probe}

ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
video="testsrc=size=64x48:rate=10:duration=0.3"
tone="sine=frequency=440:sample_rate=8000:duration=0.3"

# --- probe: one small file per container the program is given.
p="$out/probe"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -preset ultrafast -c:a aac -b:a 16k "$p/clip.mp4"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -f lavfi -i "$tone" -map 0 -map 1 -map 2 -c:v libx264 \
    -preset ultrafast -c:a aac -b:a 16k -metadata:s:a:0 language=eng -metadata:s:a:1 language=fre \
    -metadata:s:a:1 title=Second "$p/tracks.mkv"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg4 -c:a libmp3lame -b:a 32k "$p/clip.avi"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg2video -c:a mp2 -b:a 32k "$p/clip.ts"
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v flv -c:a aac -b:a 16k -ar 22050 "$p/clip.flv"
ff -f lavfi -i "$video" -c:v libvpx -b:v 50k "$p/clip.webm"
ff -f lavfi -i "$tone" -c:a libmp3lame -b:a 32k "$p/tone.mp3"
ff -f lavfi -i "$tone" -c:a pcm_s16le "$p/tone.wav"
ff -f lavfi -i "$tone" -c:a libvorbis "$p/tone.ogg"
ff -f lavfi -i "testsrc=size=32x24:rate=1:duration=1" -frames:v 1 "$p/still.png"
ff -f lavfi -i "testsrc=size=32x24:rate=5:duration=0.6" "$p/moving.gif"

# --- info_fields: texts as the prober lays them out (CR LF line ends).
i="$out/info_fields"
printf '%s\r\n' \
    "File Name: /videos/clip.mp4" "Format: mov,mp4,m4a,3gp,3g2,mj2" \
    "Duration: 00:00:02.000, start: 0.000000, bitrate: 421 kb/s" "File Size: 102.83 KB" \
    "Stream #0(und): Video: h264 (High), yuv420p(progressive), 320x240 [SAR 1:1 DAR 4:3], 318 kb/s, 25 fps (default)" \
    "    handler_name    : VideoHandler" \
    "Stream #1(eng): Audio: aac (LC), 44100 Hz, stereo, fltp, 96 kb/s (default)" > "$i/mp4.txt"
printf '%s\r\n' \
    "File Name: /videos/tracks.mkv" "Format: matroska,webm" \
    "Duration: 00:00:02.023, start: 0.000000, bitrate: 956 kb/s" "File Size: 236.11 KB" \
    "Stream #0: Video: h264 (Constrained Baseline), yuv420p(progressive), 320x240, 25 fps" \
    "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp (default)" "    title           : Commentary" \
    "Stream #2(fre): Audio: ac3, 48000 Hz, 5.1(side), fltp, 384 kb/s" \
    "Stream #3: Subtitle: subrip" "    title           : Deutsch" > "$i/mkv.txt"
printf '%s\r\n' \
    "File Name: /music/tone.mp3" "Format: mp3" "Duration: N/A, start: 0.000000, bitrate: N/A" \
    "File Size: N/A" "Stream #0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s" > "$i/mp3.txt"
printf '%s\r\n' \
    "File Name: /v/a Stream #7: Audio: aac (LC), 48000 Hz (default) bitrate: 1 kbps, Duration: 00:00:00.040" \
    "Format: matroska,webm" "Duration: 00:00:01.000, start: 0.000000, bitrate: 12345 kb/s" \
    "File Size: 1.00 MB" "Stream #0: Video: h264, yuv420p, 16x16" \
    "Stream #1(eng): Audio: aac (LC), 8000 Hz, mono, fltp (default)" \
    "    title           : Two Stream #9(eng): Subtitle: y (default)" > "$i/hostile.txt"

# --- ini: the settings file and a user-profile file.
printf '%s\r\n' "[Setup]" "OutputDIR=/home/user/Videos/" "Date=2026-12-18" "Date_count=3" "Updata=1" \
    "Autoupdata=1" "SoundFile=/opt/orvanta/Complete.wav" "Sound=0" "BatchCount=4" "ThreadMode=3" \
    "CpuCore=\$1F" "Download_Thread=10" "LoadDVDTip=1" "Merge_Tip=\"1\"" "" "[ProFiles]" "Default=12" \
    "Recent_1=3" "Recent_2=-1" "; a comment" "[LastClick]" "Root=Apple" "Subitem=0x10" > "$out/ini/Se001.ini"
user_ini() {
    printf '%s\r\n' "[Save_1]" "Index=0" "Name=Mine" "categoryid=0" "Icon=mp4" "Width=640" "Height=480" \
        "Video_Bitrate=1500000" "Frame_Rate=29.97" "Sample_Rate=44100" "Audio_Bitrate=128000" "Channels=2" \
        "Interpolation=0" "ResizeStyle=0" "Zoom=0" "AudioEncoder=aac" "VideoEncoder=libx264" "Norm=1" \
        "Formate=0" "[Save_2]" "Index=-1" "[Save_3]" "Index=500" "Name=Orphan" "Frame_Rate=1e308"
}
user_ini > "$out/ini/User.ini"

# --- catalog: format.dat, a NUL byte, User.ini.
shipped="$here/../data/format.dat"
two_profiles() { awk '{print} /<\/Profile>/ && ++n == 2 {exit}' "$shipped"; echo "</Product>"; }
{ two_profiles; printf '\0'; user_ini; } > "$out/catalog/two_profiles"
{ two_profiles; } > "$out/catalog/no_user_profiles"
{ awk '{print} /<\/Profile>/ && ++n == 1 {exit}' "$shipped" | sed 's/ext="\.mp4"/ext="\/..\/x.mp4"/'; \
  echo "</Product>"; } > "$out/catalog/bad_extension"

du -sh "$out"
