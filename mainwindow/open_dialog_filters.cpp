#include "mainwindow/open_dialog_filters.h"

#include <string>

namespace orvanta {

namespace {
const std::string kOtherVideo = "*.mp4;*.3gp;*.mkv;*.ogm;*.ts;*.tp;*.ifo;*.nsv;*.m2ts;*.mts";
const std::string kAudio =
    "*.MP3;*.AAC;*.WAV;*.WMA;*.CDA;*.FLAC;*.M4A;*.MID;*.MKA;*.MP2;*.MPA;*.MPC;*.APE;*.OFR;*.OGG;*.RA;*.WV;*.TTA;"
    "*.AC3;*.DTS";
const std::string kVideo =
    "*.AVI;*.AVM;*.ASF;*.WMV;*.AVS;*.FLV;*.SWF;*.MKV;*.MOV;*.3GP;*.MP4;*.MPG;*.MPEG;*.DAT;*.OGM;*.VOB;*.RM;*.RMVB;"
    "*.TS;*.TP;*.IFO;*.NSV;*.M2TS;*.MTS";

// An entry whose shown text ends with its own patterns.
FileFilter Named(const std::string& name, const std::string& separator, const std::string& patterns)
{
    return {name + separator + patterns, patterns};
}
}  // namespace

const std::vector<FileFilter>& OpenDialogFilters()
{
    static const std::vector<FileFilter> filters = {
        Named("AVI", " ", "*.avi;*.avm;*.avs"),
        Named("MPEG", " ", "*.mpg;*.mpeg;*.m1v;*.mp2;*.DAT"),
        Named("Windows Media", " ", "*.wmv;*.wm;*.asf"),
        Named("DVD", " ", "*.vob"),
        Named("MicroSoft TV", " ", "*.dvr-ms"),
        Named("RealMedia", " ", "*.rm;*.rmvb"),
        Named("Flash Video", " ", "*.flv;*.swf"),
        Named("QuickTime", " ", "*.mov"),
        Named("Other Video Files", " ", kOtherVideo),
        Named("All Supported Audio Files", "  ", kAudio),
        Named("All Supported Video Files", "  ", kVideo),
        {"All Supported Files  ...", kVideo + ";" + kAudio + ";*.M1V"},
        Named("All Files", " ", "*.*"),
    };
    return filters;
}

}  // namespace orvanta
