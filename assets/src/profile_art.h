// Profile pictures: one large picture and one menu icon per picture name of the catalog
// (the `picture` value of a profile in data/format.dat), plus the generic fallback.
#pragma once

#include "canvas.h"
#include "profile_shapes.h"

#include <QImage>

#include <span>

namespace art {

// Families share a colour: formats by kind, devices by maker.
enum class Family {
    Video, Hd, Audio, Disc, Web,
    Apple, Samsung, Htc, BlackBerry, Nokia, Sony, Others,
    Generic
};

struct ProfileArt {
    const char* name;    // file name without .png, the catalog's picture name
    Family family;
    Shape shape;
    int flags;           // ShapeFlag bits
    const char* label;   // title under the large picture
    const char* mark;    // lettering on the figure ("" for none)
    const char* sub;     // second line of the mark ("" for none)
    const char* tag;     // short chip on the menu icon ("" for none)
    const char* caption; // line under the title; nullptr takes the shape's own
};

// Every picture the tool renders, generic last.
std::span<const ProfileArt> profileArt();

Look familyLook(Family f);

constexpr int kPictureW = 200, kPictureH = 230;
constexpr int kIconSize = 64;

QImage profilePicture(const ProfileArt& a); // 200 x 230, alpha
QImage profileIcon(const ProfileArt& a, int scale = 1);  // 64 x 64 icon pixels, alpha; scale x that in pixels

} // namespace art
