#pragma once
// TForm_downloadfile ("Download File"): every video of the download folder
// with its picture and facts, 85-pixel rows in a 874 x 568 paint box. Per
// row: preview (the picture), delete, open folder and "Convert to ...";
// its row menu also copies or opens the page the video came from and
// clears the list. The folder is scanned each time the window is activated
// after it was closed; files already listed are not probed again.
// Borderless, 900 x 600, moved by its top 20 pixels.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/source_probe.h"
#include "core/task_record.h"
#include "info/picture_dialog.h"

class QMenu;

namespace orvanta {

class MessageBox;
class Shell;

// What the window needs of the main window.
struct DownloadedFilesSetup {
    std::string folder;  // Download_Video/ with "/"
    MessageBox* tips = nullptr;
    Shell* shell = nullptr;
    // The program's prober and the profile the entries are probed with.
    SourceProbe* probe = nullptr;
    std::function<const TFormat&()> profile;
    // "Convert to ...": adds the file to the task list; the notice why it
    // did not (a task already has it, it does not probe), empty when it did.
    std::function<std::string(const std::string& path)> convert;
    // Removes every task of a deleted file from the task list.
    std::function<void(const std::string& path)> removeTasks;
    // The wait window around a scan; may be unset.
    std::function<void(bool show)> wait;
};

class TForm_downloadfile;

// The paint box of the rows.
class DownloadedRows : public QWidget {
public:
    explicit DownloadedRows(TForm_downloadfile& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TForm_downloadfile& window_;
};

class TForm_downloadfile : public PictureDialog {
    Q_OBJECT

public:
    static constexpr const char* kDeleteQuestion = "Are you sure yout want to delete the item?";
    static constexpr const char* kClearQuestion = "Are you sure yout want to delete all the items?";
    static constexpr const char* kMissingQuestion = "This video does not exist, would you like to remove this item?";

    explicit TForm_downloadfile(DownloadedFilesSetup setup, QWidget* parent = nullptr);
    ~TForm_downloadfile() override;

    // The scan of the folder (on activation while the scan flag is clear).
    void Scan();
    int Count() const { return static_cast<int>(DownloadedList.size()); }
    const TDVDItem& Entry(int index) const { return *DownloadedList.at(static_cast<size_t>(index)); }
    int Selected() const { return selected_; }
    int ScrollPosition() const { return scroll_; }

    // The row actions, on the selected entry.
    void DeleteSelected(bool fromMenu);
    void OpenFolderOfSelected();
    void ConvertSelected();
    void CopyUrlOfSelected();
    void GoToSourcePageOfSelected();
    void ClearAll();

    std::vector<TaskPtr> DownloadedList;
    DownloadedRows* PaintBox1 = nullptr;
    QMenu* Row_menu = nullptr;

signals:
    // " Preview" and " Source File Information": the player and the source
    // information window take them.
    void previewRequested(const std::string& path);
    void sourceInfoRequested(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    friend class DownloadedRows;
    void paintRows(QPainter& painter);
    QImage rowPicture(const TDVDItem& entry, bool selected) const;
    void mouseAt(QPoint at);
    void pressAt(QPoint at, Qt::MouseButton button);
    void doubleClickAt(QPoint at);
    void scrollBy(int pixels);
    void fadeTick();
    void removeEntry(int index);
    bool deleteFile(const std::string& path, bool removeTasks);
    std::string pageOfSelected() const;
    void buildMenu();

    DownloadedFilesSetup setup_;
    int selected_ = -1;
    int scroll_ = 0;
    bool scanned_ = false;
    int hoverRow_ = -1;
    int fade_ = 80;
    QTimer fadeTimer_;
    QImage play_;
    QImage removeIcon_;
    QImage folderIcon_;
    QImage convertIcon_;
};

}  // namespace orvanta
