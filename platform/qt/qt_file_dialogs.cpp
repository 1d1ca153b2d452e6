#include "platform/qt/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace orvanta {

namespace {

// The names in the dialog's name box: one name, or several as "a" "b" "c".
QStringList TypedNames(const QString& text)
{
    QStringList names;
    if (!text.contains(QLatin1Char('"'))) {
        if (!text.trimmed().isEmpty())
            names << text.trimmed();
        return names;
    }
    const QStringList tokens = text.split(QLatin1Char('"'));
    for (int i = 1; i < tokens.size(); i += 2)  // the even tokens are the blanks between names
        if (!tokens.at(i).isEmpty())
            names << tokens.at(i);
    return names;
}

// An open dialog that takes what the name box says. QFileDialog itself
// prefers its view's selection, which it fills from the name box while the
// folder is still being read, so names typed quickly came back stale: the
// first of several dropped, a single one replaced by its folder.
class OpenDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QStringList chosen;

    void accept() override
    {
        auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QStringList typed = nameBox != nullptr ? TypedNames(nameBox->text()) : QStringList();
        if (typed.isEmpty()) {
            QFileDialog::accept();
            chosen = selectedFiles();
            return;
        }
        QStringList files;
        for (QString name : typed) {
            if (name.startsWith(QStringLiteral("~/")))
                name.replace(0, 1, QDir::homePath());
            const QFileInfo info(directory().absoluteFilePath(name));
            if (info.isDir() && typed.size() == 1) {  // a folder typed: go there, as the dialog does
                setDirectory(info.absoluteFilePath());
                nameBox->clear();
                return;
            }
            if (!info.isFile()) {
                QMessageBox::warning(this, windowTitle(),
                                     tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                         .arg(name));
                return;
            }
            files << info.absoluteFilePath();
        }
        if (fileMode() == ExistingFile)
            files = files.mid(0, 1);
        chosen = files;
        QDialog::accept();
    }
};

}  // namespace

QString QtFilterText(const FileFilter& filter)
{
    QString patterns = QString::fromStdString(filter.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return QString::fromStdString(filter.name) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

std::string QtFileDialogs::GetExistingDirectory(const std::string& startFolder)
{
    return QFileDialog::getExistingDirectory(parent_, QString(), QString::fromStdString(startFolder))
        .toStdString();
}

std::vector<std::string> QtFileDialogs::GetOpenFileNames(const std::vector<FileFilter>& filters, int preselected,
                                                         bool multiple)
{
    QStringList entries;
    for (const FileFilter& filter : filters)
        entries << QtFilterText(filter);

    OpenDialog dialog(parent_, QString(), lastFolder_);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(entries);
    if (preselected >= 0 && preselected < entries.size())
        dialog.selectNameFilter(entries.at(preselected));
    // The name box's completion takes the Return after a typed path for
    // itself (it opens the file's folder and forgets the name), so typed
    // paths are taken as typed.
    if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nameBox->setCompleter(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.chosen;
    if (!chosen.isEmpty())
        lastFolder_ = QFileInfo(chosen.first()).absolutePath();

    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(chosen.size()));
    for (const QString& file : chosen)
        files.push_back(file.toStdString());
    return files;
}

}  // namespace orvanta
