// render_assets: draws every picture, the wait animation and the completion sound of
// Orvanta into the program folder and, with --list, the relative paths of the files it
// wrote, one a line (the build merges them into the program folder's manifest).
//
//   render_assets --out PROGRAM_FOLDER --svg SVG_FOLDER [--list LIST_FILE]
#include "src/render.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The tool runs headless in the build; the missing runtime folder is of no concern here.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

// The list replaces an older one only when it is complete.
bool writeList(const QString& listPath, const QStringList& files)
{
    QSaveFile list(listPath);
    if (!list.open(QIODevice::WriteOnly)) return false;
    for (const QString& file : files) list.write(file.toUtf8() + '\n');
    return list.commit();
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    QString outDir;
    QString svgDir;
    QString listPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) outDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--svg") == 0) svgDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--list") == 0) listPath = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (outDir.isEmpty() || svgDir.isEmpty()) {
        std::fprintf(stderr, "usage: render_assets --out PROGRAM_FOLDER --svg SVG_FOLDER [--list LIST_FILE]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);

    QElapsedTimer clock;
    clock.start();
    art::setSvgFolder(svgDir);
    art::Output out(outDir);
    art::renderIcons(out);
    art::renderMainWindow(out);
    art::renderTaskRows(out);
    art::renderScrollBar(out);
    art::renderDialogs(out);
    art::renderOptions(out);
    art::renderSplash(out);
    art::renderProfiles(out);
    art::renderSpinner(out);
    art::renderChime(out);
    art::renderUpdateAndUninstall(out);
    art::renderEditingWindows(out);
    art::renderTrimAndInfoWindows(out);
    art::renderPlayer(out);
    std::printf("render_assets: %d files in %lld ms\n", out.written(),
                static_cast<long long>(clock.elapsed()));
    if (out.failed()) return 1;
    if (!listPath.isEmpty() && !writeList(listPath, out.files())) {
        std::fprintf(stderr, "render_assets: cannot write %s\n", qPrintable(listPath));
        return 1;
    }
    return 0;
}
