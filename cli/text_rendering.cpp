/*
 * Creates and destroys the QGuiApplication here, where unique_ptr sees its complete type.
 */
#include "cli/text_rendering.h"

#include <QGuiApplication>

namespace orvanta::cli {

TextRendering::TextRendering() : app_(std::make_unique<QGuiApplication>(argc_, argv_)) {}

TextRendering::~TextRendering() = default;

}  // namespace orvanta::cli
