// The groups of pictures the tool renders, one function per window or family.
#pragma once

#include "canvas.h"

#include <QImage>
#include <QString>

namespace art {

// Folder of the SVG sources (set once by main).
void setSvgFolder(const QString& folder);
// The product mark at size x size pixels (from svg/mark.svg).
QImage markImage(int size);

// Shared dialog chrome: canvas body, title band with the mark and title, outline.
QImage dialogBase(int width, int height, const QString& title, int bandHeight = 28);
// Footer band from y to the bottom, with its top line.
void dialogFooter(QImage& img, int y);
// 1 px window outline below the title band (the mask rounds the corners).
void windowOutline(QImage& img, int fromY);
// Paints the corners outside the rounded outline (ellipse `diameter`) in canvas colour.
void canvasCorners(QImage& img, int diameter);

void renderIcons(Output& out);
void renderMainWindow(Output& out);
void renderTaskRows(Output& out);
void renderScrollBar(Output& out);
void renderDialogs(Output& out);
void renderOptions(Output& out);
void renderSplash(Output& out);
void renderSpinner(Output& out);
void renderChime(Output& out);
// The update windows' buttons and the uninstaller's pictures.
void renderUpdateAndUninstall(Output& out);
// The trim and source information windows.
void renderTrimAndInfoWindows(Output& out);
// The preview player window's pictures.
void renderPlayer(Output& out);
// Format/<name>.png and Format/icons/<name>.png for every picture name of the catalog.
void renderProfiles(Output& out);
// The crop and effects windows' backgrounds and buttons.
void renderEditingWindows(Output& out);

} // namespace art
