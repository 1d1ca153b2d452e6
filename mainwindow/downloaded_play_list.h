#pragma once
// The downloaded-videos list as the preview window's play list, so that
// previous and next walk the downloaded files rather than the task list.

#include "download/windows/downloaded_files_window.h"
#include "editing/play_list.h"

namespace orvanta {

class DownloadedPlayList final : public PlayList {
public:
    explicit DownloadedPlayList(const TForm_downloadfile& files) : files_(files) {}
    int Count() const override { return files_.Count(); }
    PlayItem Item(int index) const override
    {
        const TDVDItem& entry = files_.Entry(index);
        // Not a task: the window plays the file with its first tracks.
        return {entry.SourceFile, entry.Duration, nullptr};
    }

    // The row holding path, or -1 when the list no longer has it.
    int IndexOf(const std::string& path) const
    {
        for (int i = 0; i < files_.Count(); ++i)
            if (files_.Entry(i).SourceFile == path)
                return i;
        return -1;
    }

private:
    const TForm_downloadfile& files_;
};

}  // namespace orvanta
