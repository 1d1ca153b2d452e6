#pragma once
// A program folder of its own for a window test: a temp folder named by
// ORVANTA_HOME, with the built catalog and, on request, the pictures.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace orvanta::test {

class ProgramFolderFixture {
public:
    ProgramFolderFixture()
    {
        qputenv("ORVANTA_HOME", dir_.path().toUtf8());
        CopyFromBuild(QStringLiteral("format.dat"));
    }
    ~ProgramFolderFixture() { qunsetenv("ORVANTA_HOME"); }

    // With a trailing "/", as ProgramFolder() gives it.
    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Copies a file or a folder of the built program folder.
    bool CopyFromBuild(const QString& name) const { return CopyTree(Built(name), Path(name)); }

    void Write(const QString& name, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    static QString Built(const QString& name) { return QStringLiteral(ORVANTA_PROGRAM_DIR "/") + name; }

private:
    static bool CopyTree(const QString& from, const QString& to)
    {
        if (!QFileInfo(from).isDir()) {
            QFile::remove(to);
            return QFile::copy(from, to);
        }
        QDir().mkpath(to);
        bool ok = true;
        for (const QString& entry : QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            ok = CopyTree(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry) && ok;
        return ok;
    }

    QTemporaryDir dir_;
};

}  // namespace orvanta::test
