/*
 * Loads the pictures a task row is made of and paints one task into a row image supplied by the
 * caller. Compose lays the background, then takes either the download path or the ordinary task
 * path, and both draw in a fixed order so that later items lie over earlier ones. Their texts go
 * through Text and Elided, which share the cache of laid-out texts kept by Prepared. That cache
 * changes inside const methods, so one painter must not be used from two threads at once. The
 * painter only refers to its RowPictures, which must outlive it.
 */
#include "mainwindow/task_row_painter.h"

#include "widgets/house_palette.h"

#include <QPainter>

#include <cmath>

#include "core/plain_text.h"
#include "widgets/elided_text.h"

namespace orvanta {

namespace {

constexpr QRgb kTextColor = palette::kText;
constexpr int kIconFrameWidth = 26;
constexpr int kIconFrameHeight = 21;
// Indexed by EditIcon value, like IconStrips and RowLook::Icons, so all three must keep the same
// order.
constexpr std::array<int, kEditIconCount> kIconLeft = {611, 644, 678};
constexpr int kIconTop = 79;

QImage LoadPicture(const std::string& folder, const char* name, QImage::Format format)
{
    // The two parts are joined without a separator, so a folder lacking its final slash finds no
    // picture and yields a null image.
    QImage image(QString::fromStdString(folder + name));
    return image.isNull() ? image : image.convertToFormat(format);
}

QImage LoadAlpha(const std::string& folder, const char* name)
{
    return LoadPicture(folder, name, QImage::Format_ARGB32_Premultiplied);
}

// The play picture's own alpha multiplied by its mask's grey (white =
// opaque), so that one alpha blend does what the mask blend did.
QImage MaskedPlay(const std::string& folder)
{
    // Straight alpha here lets the loop scale the alpha and leave the colours alone;
    // premultiplying happens once, at the end. An alpha of 200 under a grey of 128 becomes 200 *
    // 128 / 255 = 100.
    QImage play = LoadPicture(folder, "row_play.png", QImage::Format_ARGB32);
    const QImage mask = LoadPicture(folder, "row_play_mask.png", QImage::Format_Grayscale8);
    // A missing mask has size 0 x 0 and so fails the size test too: the play picture then keeps
    // its own alpha. A null play picture stays null through the conversion.
    if (play.isNull() || mask.size() != play.size())
        return play.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < play.height(); ++y) {
        // Both row pointers are fetched anew for each y because the rows of the two formats have
        // different lengths and may be padded.
        auto* line = reinterpret_cast<QRgb*>(play.scanLine(y));
        const uchar* grey = mask.constScanLine(y);
        for (int x = 0; x < play.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * grey[x] / 255);
    }
    return play.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ListBackgroundOf(const std::string& folder)
{
    const QImage window = LoadPicture(folder, "main_bg.png", QImage::Format_RGB32);
    const QRect area(kListLeft, kListTop, kListWidth, kListHeight);
    // A missing or too small window picture fails this test, as an area reaching past the edge
    // would be copied with blank pixels. The caller then gets a white picture of the same size
    // instead of a null one.
    if (window.rect().contains(area))
        return window.copy(area);
    QImage plain(area.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    return plain;
}

}  // namespace

RowPictures RowPictures::Load(const std::string& folder)
{
    RowPictures p;
    const auto opaque = QImage::Format_RGB32;
    p.Normal = LoadPicture(folder, "row_normal.png", opaque);
    p.Current = LoadPicture(folder, "row_current.png", opaque);
    p.Download = LoadPicture(folder, "row_download.png", opaque);
    p.CurrentDownload = LoadPicture(folder, "row_current_download.png", opaque);
    p.CheckOff = LoadAlpha(folder, "row_check_off.png");
    p.CheckOn = LoadAlpha(folder, "row_check_on.png");
    p.Close = LoadAlpha(folder, "row_close.png");
    p.Play = MaskedPlay(folder);
    p.Done = LoadAlpha(folder, "row_done.png");
    p.Music = LoadAlpha(folder, "row_music.png");
    p.AudioSelector = LoadAlpha(folder, "row_audio.png");
    p.SubtitleSelector = LoadAlpha(folder, "row_subtitle.png");
    // The order must follow the EditIcon values, since DrawEditIcons picks the strip by that
    // index.
    p.IconStrips = {LoadAlpha(folder, "row_trim.png"), LoadAlpha(folder, "row_crop.png"),
                    LoadAlpha(folder, "row_effects.png")};
    p.NoEdit = LoadAlpha(folder, "row_noedit.png");
    p.Progress = LoadAlpha(folder, "row_progress.png");
    p.DownloadProgress = LoadAlpha(folder, "row_download_progress.png");
    p.ListBackground = ListBackgroundOf(folder);
    return p;
}

QImage ThumbnailImage(const Bitmap& bitmap)
{
    if (bitmap.empty())
        return {};
    // Bitmap rows are BGR or BGRA bytes: Qt's BGR888 and, on little-endian
    // machines, ARGB32.
    const auto format = bitmap.bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
    // The view borrows the bitmap's pixels without copying them. Converting to another format
    // gives the result its own memory, so it may outlive the bitmap; returning the view itself
    // would not allow that.
    const QImage view(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.stride, format);
    return view.convertToFormat(QImage::Format_RGB32);
}

TaskRowPainter::TaskRowPainter(const RowPictures& pictures)
    : pictures_(pictures), font_("Arial"), metrics_(font_)
{
    // QFontMetrics captures the font as it is when constructed, so the metrics are rebuilt after
    // the size is set. Otherwise Prepared would cut texts by the widths of the default size.
    font_.setPixelSize(kTextPixelSize);
    metrics_ = QFontMetrics(font_);
}

const QImage& TaskRowPainter::BackgroundOf(const TDVDItem& task, bool current) const
{
    if (task.Downloading)
        return current ? pictures_.CurrentDownload : pictures_.Download;
    return current ? pictures_.Current : pictures_.Normal;
}

void TaskRowPainter::Compose(QImage& row, const TDVDItem& task, const RowLook& look) const
{
    QPainter p(&row);
    const QImage& background = BackgroundOf(task, look.Current);
    // White replaces a missing background, so that a reused row image does not show an earlier
    // task's pixels.
    if (background.isNull())
        row.fill(Qt::white);
    else
        p.drawImage(0, 0, background);
    p.setFont(font_);
    p.setPen(QColor(kTextColor));
    if (task.Downloading)
        ComposeDownload(p, task);
    else
        ComposeTask(p, task, look);
}

void TaskRowPainter::ComposeDownload(QPainter& p, const TDVDItem& task) const
{
    Elided(p, 151, 10, 600, 25, "Download Filename:" + task.DisplayName + "." + task.SourceFormat,
           Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, 151, 38, "Format : " + UpperCase(task.SourceFormat));
    Elided(p, 151, 38, 600, 60, task.DownloadText, Qt::AlignHCenter | Qt::AlignTop);
    Elided(p, 151, 38, 600, 60, task.ProgressText, Qt::AlignRight | Qt::AlignTop);
    DrawThumbnail(p, task, 4, 1);
    // The bar starts at x 152, so a right edge of 402 stretches the picture to 250 pixels, and an
    // edge of 152 or less draws nothing.
    const int right = DownloadBarRight(task.DownloadPercent);
    if (right > 152 && !pictures_.DownloadProgress.isNull())
        p.drawImage(QRect(152, 60, right - 152, 8), pictures_.DownloadProgress);
    Text(p, 151, 78, "When the downloading is complete, it will be added to the list task automatically.");
}

void TaskRowPainter::ComposeTask(QPainter& p, const TDVDItem& task, const RowLook& look) const
{
    p.drawImage(145, 4, task.Checked ? pictures_.CheckOn : pictures_.CheckOff);
    Elided(p, 170, 6, 680, 25, RowTitleText(task), Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, 155, 28, "Source File:");
    Text(p, 155, 42, "Format: " + task.SourceFormat);
    Text(p, 250, 42, "Duration: " + task.DurationText);
    Text(p, 155, 57, "Size: " + task.FileSizeText);
    Text(p, 250, 57, SourceResolutionText(task));
    Text(p, 470, 28, "Output File:");
    Text(p, 470, 42, OutputFormatText(task.OutputExt));
    Text(p, 570, 42, OutputDurationText(task));
    Text(p, 470, 57, "Size: " + task.SizeText);
    Text(p, 570, 57, OutputResolutionText(task));

    DrawEditIcons(p, task, look);

    if (task.Converted)
        p.drawImage(3, 2, pictures_.Done);
    else
        DrawThumbnail(p, task, 3, 2);
    p.drawImage(143, 80, pictures_.AudioSelector);
    p.drawImage(286, 80, pictures_.SubtitleSelector);
    // From x 490 a remaining time ran into the edit icons; it ends before
    // their separator instead.
    Elided(p, 420, 83, 598, 100, task.ProgressText, Qt::AlignRight | Qt::AlignVCenter);
    // The track texts are centred in their selector pictures (y 80 to 99),
    // the subtitle text clear of the selector's icon; a long one ends after
    // a whole word (the box's tooltip holds all of it).
    for (const bool audio : {true, false}) {
        // The right and bottom edges are computed from the size because QRect::right() is one less
        // than left + width: the audio box ends at 162 + 96 = 258, where right() gives 257 and
        // would cost a pixel of text.
        const QRect box = audio ? kAudioText : kSubtitleText;
        Elided(p, box.left(), box.top(), box.left() + box.width(), box.top() + box.height(),
               TrackBoxLabel(task, audio, look.Titles), Qt::AlignLeft | Qt::AlignVCenter, true);
    }

    // A finished row shows its texts clearly: the overlay is for rows under way.
    const int overlay = task.Converted ? 0 : ProgressOverlayWidth(task.ProgressPercent);
    // The picture is stretched to the overlay's width and blended at 185 / 255, about 73 percent,
    // so the texts beneath remain visible. Opacity goes back to 1.0 because the percent is drawn
    // afterwards with the same painter.
    if (overlay > 0 && !pictures_.Progress.isNull()) {
        p.setOpacity(kProgressOpacity / 255.0);
        p.drawImage(QRect(144, 24, overlay, 52), pictures_.Progress);
        p.setOpacity(1.0);
    }
    // After the overlay, so the percent stays as readable as the row text.
    if (task.ProgressPercent > 0)
        Text(p, 410, 43, PercentText(task.ProgressPercent));
}

void TaskRowPainter::DrawEditIcons(QPainter& p, const TDVDItem& task, const RowLook& look) const
{
    // One picture takes the place of all three icons here.
    if (ShowsNoEdit(task, look.Converting)) {
        p.drawImage(616, 84, pictures_.NoEdit);
        return;
    }
    for (int i = 0; i < kEditIconCount; ++i) {
        const auto icon = static_cast<EditIcon>(i);
        // A negative frame means the icon is not drawn. Otherwise it selects a column of the
        // strip: frame 2 starts at 2 * 26 = 52 and covers x 52 to 77.
        const int frame = IconFrame(task, icon, look.IconRow, look.Icons[static_cast<size_t>(i)]);
        const QImage& strip = pictures_.IconStrips[static_cast<size_t>(i)];
        if (frame >= 0 && !strip.isNull())
            p.drawImage(QPoint(kIconLeft[static_cast<size_t>(i)], kIconTop), strip,
                        QRect(frame * kIconFrameWidth, 0, kIconFrameWidth, kIconFrameHeight));
    }
}

void TaskRowPainter::DrawThumbnail(QPainter& p, const TDVDItem& task, int x, int y) const
{
    // A thumbnail wins over the music picture, which is for tasks with audio but no video. With
    // neither, the row background stays visible.
    if (task.Thumbnail)
        p.drawImage(x, y, ThumbnailImage(*task.Thumbnail));
    else if (task.VideoStreamCount == 0 && task.AudioStreamCount > 0)
        p.drawImage(x, y, pictures_.Music);
}

std::string TaskRowPainter::TrackBoxLabel(const TDVDItem& task, bool audio, const StreamTitles* titles)
{
    return audio ? TrackLabel(TrackText(task.AudioTracks, task.AudioTrackIndex), titles)
                 : TrackLabel(TrackText(task.SubtitleTracks, task.SubtitleIndex), titles);
}

// The returned reference points into the cache and may dangle after the next call, which can clear
// it. Callers therefore draw the text before preparing another. Clearing comes before the lookup,
// so the entry being returned is not affected.
const QStaticText& TaskRowPainter::Prepared(const std::string& text, int maxWidth, bool atWord) const
{
    // Shaping is most of a row's cost and the visible rows show the same
    // texts paint after paint, so each text is laid out once.
    if (texts_.size() > kTextCacheLimit)
        texts_.clear();
    QString key = QString::fromStdString(text);
    // Width and cutting mode belong to the key, since the same text cut for another box is a
    // different layout. The control character keeps the text apart from the digits that follow it.
    key += QChar(0x1F) + QString::number(maxWidth) + (atWord ? QStringLiteral("w") : QString());
    auto found = texts_.find(key);
    if (found != texts_.end())
        return found->second;
    QString shown = QString::fromStdString(text);
    if (maxWidth > 0)
        shown = atWord ? ElideAtWord(shown, metrics_, maxWidth) : metrics_.elidedText(shown, Qt::ElideRight, maxWidth);
    QStaticText prepared(shown);
    // Without this, Qt guesses the format, and a file name containing markup could be shown as
    // rich text.
    prepared.setTextFormat(Qt::PlainText);
    // Compose gives the painter this same font; drawing with a different one would make Qt lay the
    // text out again.
    prepared.prepare(QTransform(), font_);
    return texts_.emplace(std::move(key), std::move(prepared)).first->second;
}

void TaskRowPainter::Text(QPainter& p, int x, int y, const std::string& text) const
{
    if (!text.empty())
        p.drawStaticText(x, y, Prepared(text, 0));
}

void TaskRowPainter::Elided(QPainter& p, int left, int top, int right, int bottom, const std::string& text,
                            int alignment, bool atWord) const
{
    if (text.empty())
        return;
    const QStaticText& prepared = Prepared(text, right - left, atWord);
    // Alignment uses the size after cutting. A 100-pixel text centred between 151 and 600 starts
    // at 151 + (449 - 100) / 2 = 325.5, which is rounded to 326 so that texts sit on whole pixels.
    const QSizeF size = prepared.size();
    double x = left;
    if (alignment & Qt::AlignRight)
        x = right - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = left + (right - left - size.width()) / 2;
    double y = top;
    if (alignment & Qt::AlignVCenter)
        y = top + (bottom - top - size.height()) / 2;
    p.drawStaticText(QPointF(std::round(x), std::round(y)), prepared);
}

}  // namespace orvanta
