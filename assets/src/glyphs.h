// Flat icon glyphs on a 16 x 16 design grid, drawn with even 2 px strokes (or filled
// shapes with cut-outs) so they stay sharp at their native size.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>

namespace art {

enum class Glyph {
    Minimize, Close, Menu, Help, Gear, Update, Social, Plus, ChevronDown, ChevronUp,
    ChevronRight, Download, Downloaded, Merge, Trash, Sliders, FolderOpen, OpenExternal,
    Power, Play, Stop, Check, Cross,
    // filled menu icons
    Mail, Bubble, Document, Info, Film, Note, PlayCircle, RemoveCircle, Pencil, Folder,
    Copy, Globe,
    // row editing icons (drawn in a 12 x 12 box)
    Scissors, Crop, Wand,
    // small summary glyphs
    Box, Speaker, Captions, Lock, Bolt
};

// Draws a glyph with its 16-unit grid mapped onto `size` pixels at the whole-pixel
// position `topLeft`.
void glyph(QPainter& p, Glyph g, QPoint topLeft, const QColor& color, int size = 16);

} // namespace art
