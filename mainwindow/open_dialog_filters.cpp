#include "mainwindow/open_dialog_filters.h"

#include <string>

namespace orvanta {

namespace {
const std::string kOtherVideo = "*.mp4;*.3gp;*.mkv;*.ogm;*.ts;*.tp;*.ifo;*.nsv;*.m2ts;*.mts";
const std::string kAudio =
    "*.mp3;*.aac;*.wav;*.wma;*.cda;*.flac;*.m4a;*.mid;*.mka;*.mp2;*.mpa;*.mpc;*.ape;*.ofr;*.ogg;*.ra;*.wv;*.tta;"
    "*.ac3;*.dts";
const std::string kVideo =
    "*.avi;*.avm;*.asf;*.wmv;*.avs;*.flv;*.swf;*.mkv;*.mov;*.3gp;*.mp4;*.mpg;*.mpeg;*.dat;*.ogm;*.vob;*.rm;*.rmvb;"
    "*.ts;*.tp;*.ifo;*.nsv;*.m2ts;*.mts";
}  // namespace

// Each entry is shown once as "Name (patterns)" by the dialog, so the name
// carries no patterns of its own and no doubled blanks (Qt collapses them,
// and the preselected entry is found by its text).
const std::vector<FileFilter>& OpenDialogFilters()
{
    static const std::vector<FileFilter> filters = {
        {"AVI", "*.avi;*.avm;*.avs"},
        {"MPEG", "*.mpg;*.mpeg;*.m1v;*.mp2;*.dat"},
        {"Windows Media", "*.wmv;*.wm;*.asf"},
        {"DVD", "*.vob"},
        {"MicroSoft TV", "*.dvr-ms"},
        {"RealMedia", "*.rm;*.rmvb"},
        {"Flash Video", "*.flv;*.swf"},
        {"QuickTime", "*.mov"},
        {"Other Video Files", kOtherVideo},
        {"All Supported Audio Files", kAudio},
        {"All Supported Video Files", kVideo},
        {"All Supported Files", kVideo + ";" + kAudio + ";*.m1v"},
        {"All Files", "*"},
    };
    return filters;
}

const std::vector<FileFilter>& SubtitleDialogFilters()
{
    static const std::vector<FileFilter> filters = {
        {"All subtitle file.", "*.ass;*.srt"},
        {"Ass subtitle file.", "*.ass"},
        {"Srt subtitle file.", "*.srt"},
    };
    return filters;
}

}  // namespace orvanta
