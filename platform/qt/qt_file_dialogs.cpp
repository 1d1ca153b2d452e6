#include "platform/qt/qt_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace orvanta {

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
    QString selected = preselected >= 0 && preselected < entries.size() ? entries.at(preselected) : QString();
    const QString filterText = entries.join(QStringLiteral(";;"));

    QStringList chosen;
    if (multiple) {
        chosen = QFileDialog::getOpenFileNames(parent_, QString(), lastFolder_, filterText, &selected);
    } else {
        const QString one = QFileDialog::getOpenFileName(parent_, QString(), lastFolder_, filterText, &selected);
        if (!one.isEmpty())
            chosen << one;
    }
    if (!chosen.isEmpty())
        lastFolder_ = QFileInfo(chosen.first()).absolutePath();

    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(chosen.size()));
    for (const QString& file : chosen)
        files.push_back(file.toStdString());
    return files;
}

}  // namespace orvanta
