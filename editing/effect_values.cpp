/*
 * Copies the effect fields between a task and EffectValues, and keeps the table of button effects
 * that both name functions read. The table is built on first use and then stays constant, with
 * entry 0 belonging to button 1. PressEffectButton goes from number to name to values through it
 * but releases by fixed numbers, so a new table order needs a matching change there.
 */
#include "editing/effect_values.h"

#include <array>

#include "core/task_record.h"

namespace orvanta {

// A new effect field must be added here too: EffectSession::Preview returns the plain picture when
// this is false.
bool EffectValues::Any() const
{
    return Pencil || Lightness != 0 || Mosaic != 0 || Contrast != 0 || Saturation != 0 || Blur != 0 ||
           Sharpen != 0 || Emboss != 0 || Noise != 0 || OldFilm != 0 || RedShift != 0 || GreenShift != 0 ||
           BlueShift != 0;
}

EffectValues EffectValuesOf(const TDVDItem& t)
{
    // Filled by position, so the order must be that of the fields in EffectValues, with Pencil
    // last; two swapped numbers would still compile.
    return {t.Lightness, t.Mosaic, t.Contrast,  t.Saturation, t.Blur,       t.Sharpen,  t.Emboss,
            t.Noise,     t.OldFilm, t.RedShift, t.GreenShift, t.BlueShift, t.Pencil};
}

void StoreEffectValues(const EffectValues& v, TDVDItem& t)
{
    t.Lightness = v.Lightness;
    t.Mosaic = v.Mosaic;
    t.Contrast = v.Contrast;
    t.Saturation = v.Saturation;
    t.Blur = v.Blur;
    t.Sharpen = v.Sharpen;
    t.Emboss = v.Emboss;
    t.Noise = v.Noise;
    t.OldFilm = v.OldFilm;
    t.RedShift = v.RedShift;
    t.GreenShift = v.GreenShift;
    t.BlueShift = v.BlueShift;
    t.Pencil = v.Pencil;
}

namespace {

struct NamedEffect {
    const char* name;
    EffectValues values;
};

// The effect buttons' values, left to right.
const std::array<NamedEffect, 11>& NamedEffects()
{
    static const std::array<NamedEffect, 11> effects = [] {
        std::array<NamedEffect, 11> e{};
        const char* names[] = {"highlight", "darken", "grayscale", "bright", "pencil", "blur",
                               "sharpen",   "emboss", "noise",     "mosaic", "oldfilm"};
        for (size_t i = 0; i < e.size(); ++i)
            e[i].name = names[i];
        e[0].values.Lightness = 60;
        e[1].values.Lightness = -80;
        e[2].values.Saturation = -255;
        e[3].values.Saturation = 125;
        e[4].values.Pencil = true;
        e[5].values.Blur = 2;
        e[6].values.Sharpen = 3;
        e[7].values.Emboss = 1;
        e[8].values.Noise = 30;
        e[9].values.Mosaic = 20;
        e[10].values.OldFilm = 10;
        return e;
    }();
    return effects;
}

}  // namespace

// Compares the whole name including case: "blur" gives Blur 2 with every other field off, "Blur"
// gives nothing.
std::optional<EffectValues> EffectByName(std::string_view name)
{
    for (const NamedEffect& e : NamedEffects())
        if (name == e.name)
            return e.values;
    return std::nullopt;
}

const std::vector<std::string>& EffectNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const NamedEffect& e : NamedEffects())
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

}  // namespace orvanta
