#pragma once
// FileDialogs on QFileDialog. The open dialog starts in the folder the
// previous one ended in.

#include <QString>

#include "platform/qt/file_dialogs.h"

class QWidget;

namespace orvanta {

class QtFileDialogs : public FileDialogs {
public:
    // parent: the window the dialogs are modal over (may be null).
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::string GetExistingDirectory(const std::string& startFolder) override;
    std::vector<std::string> GetOpenFileNames(const std::vector<FileFilter>& filters, int preselected,
                                              bool multiple) override;

private:
    QWidget* parent_;
    QString lastFolder_;
};

// "Name (pat1 pat2)" entries for QFileDialog.
QString QtFilterText(const FileFilter& filter);

}  // namespace orvanta
