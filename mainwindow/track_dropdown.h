#pragma once
// ListBox_item: the drop-down list under a row's audio or subtitle choice.
// A plain list of 20-pixel entries, as many rows as entries, wide enough
// for its longest label; a click on an entry reports its index. It lives in
// the main window, above the list, and stays inside it.

#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

namespace orvanta {

class TrackDropdown : public QWidget {
    Q_OBJECT

public:
    enum class Mode { Audio, Subtitle };
    static constexpr int kItemHeight = 20;
    static constexpr int kFontPixelSize = 14;

    explicit TrackDropdown(QWidget* parent = nullptr);

    // Fills the list with the labels of entries and shows it with its
    // top-left at (x, y) in the parent, at least width pixels wide (more for
    // a longer label, moved left where the parent ends) and one item high
    // per entry.
    void ShowAt(int x, int y, int width, const std::vector<std::string>& entries,
                const std::vector<std::string>& labels, Mode mode, int row);

    Mode CurrentMode() const { return mode_; }
    int Row() const { return row_; }
    const std::vector<std::string>& Entries() const { return entries_; }
    int ItemAt(int y) const;

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::vector<std::string> entries_;
    std::vector<std::string> labels_;
    Mode mode_ = Mode::Audio;
    int row_ = -1;
    int hovered_ = -1;
    QFont font_;
};

}  // namespace orvanta
