#pragma once
// Composes one task row into a 716 x 104 picture: background, texts,
// check box, thumbnail or done picture, selectors, edit icons and the
// progress overlay. The list view copies the rows into its surface and adds
// the faded play picture and close icon over them.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <array>
#include <string>
#include <unordered_map>

#include "core/task_record.h"
#include "core/task_row_layout.h"
#include "mainwindow/track_labels.h"

class QPainter;

namespace orvanta {

// The pictures rows are made of, all in a premultiplied 32-bit format.
struct RowPictures {
    QImage Normal, Current, Download, CurrentDownload;
    QImage CheckOff, CheckOn, Close;
    QImage Play;  // the play picture with its mask as alpha
    QImage Done, Music;
    QImage AudioSelector, SubtitleSelector;
    std::array<QImage, kEditIconCount> IconStrips;  // trim, crop, effects
    QImage NoEdit, Progress, DownloadProgress;
    QImage ListBackground;  // the list area of the window's background

    // Loads the pictures from skinsFolder (ending in "/"); a missing file
    // leaves its picture null and it is not drawn.
    static RowPictures Load(const std::string& skinsFolder);
};

// What the row shows besides the task itself.
struct RowLook {
    bool Current = false;
    bool Converting = false;
    bool IconRow = false;  // this row's icons show IconStates
    IconStates Icons{};
    const StreamTitles* Titles = nullptr;  // the source's stream titles, when known
};

class TaskRowPainter {
public:
    static constexpr int kProgressOpacity = 185;
    static constexpr int kTextPixelSize = 12;
    // The track boxes' text areas (row pixels): audio, then subtitle.
    static constexpr QRect kAudioText{162, 80, 96, 19};
    static constexpr QRect kSubtitleText{307, 80, 81, 19};

    // The label a track box shows in full (its tooltip), and cut to its box.
    static std::string TrackBoxLabel(const TDVDItem& task, bool audio, const StreamTitles* titles);

    explicit TaskRowPainter(const RowPictures& pictures);

    // row must be kRowWidth x kRowHeight in QImage::Format_RGB32.
    void Compose(QImage& row, const TDVDItem& task, const RowLook& look) const;

    const RowPictures& Pictures() const { return pictures_; }

private:
    const QImage& BackgroundOf(const TDVDItem& task, bool current) const;
    void ComposeDownload(QPainter& p, const TDVDItem& task) const;
    void ComposeTask(QPainter& p, const TDVDItem& task, const RowLook& look) const;
    void DrawEditIcons(QPainter& p, const TDVDItem& task, const RowLook& look) const;
    void DrawThumbnail(QPainter& p, const TDVDItem& task, int x, int y) const;
    // The text laid out once, cut to maxWidth with an ellipsis when
    // maxWidth > 0 (after a whole word when atWord).
    const QStaticText& Prepared(const std::string& text, int maxWidth, bool atWord = false) const;
    // Top-left anchored text, as the window's text output places it.
    void Text(QPainter& p, int x, int y, const std::string& text) const;
    // Text in a box, cut with an ellipsis at the end when too long.
    void Elided(QPainter& p, int left, int top, int right, int bottom, const std::string& text,
                int alignment, bool atWord = false) const;

    const RowPictures& pictures_;
    QFont font_;
    QFontMetrics metrics_;
    static constexpr size_t kTextCacheLimit = 2048;
    mutable std::unordered_map<QString, QStaticText> texts_;
};

// A thumbnail bitmap (BGR or BGRA) as a picture; null when empty.
QImage ThumbnailImage(const Bitmap& bitmap);

}  // namespace orvanta
