/*
 * Opens a new X connection for each look, checks that the screen's pixel layout is the one the
 * copy loop can read, then fetches the root window in one request and repacks it. A failed check
 * returns the shot still empty, because its size and bytes are set only after the last check has
 * passed.
 */
#include "tests/gui/support/screen_grab.h"

#include "tests/gui/support/gui_session.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace orvanta::gui {

namespace {

struct ConnectionCloser {
    // xcb_connect returns an object even when connecting fails, and that one has to be released
    // with xcb_disconnect too.
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Bits per pixel the server uses for images of depth.
int BitsPerPixel(const xcb_setup_t* setup, uint8_t depth)
{
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    // A depth the server does not list gives 0, which fails the caller's comparison with 32.
    return 0;
}

}  // namespace

Screenshot GrabRootWindow(const std::string& display)
{
    Screenshot shot;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(display.c_str(), nullptr));
    if (!connection || xcb_connection_has_error(connection.get()))
        return shot;
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // Little-endian 32-bit units hold blue, green, red and a spare byte.
    if (!screen || screen->root_depth != 24 || BitsPerPixel(setup, 24) != 32 ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return shot;
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    const xcb_get_image_cookie_t cookie = xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                        0, 0, static_cast<uint16_t>(width),
                                                        static_cast<uint16_t>(height), ~0u);
    // The reply is malloc'ed memory the caller must free; with no error pointer passed, a failed
    // request shows only as null.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection.get(), cookie, nullptr), &std::free);
    if (!reply)
        return shot;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The loop reads 4 bytes per pixel, so a 1280 x 1024 screen needs 5242880 bytes here.
    if (static_cast<size_t>(xcb_get_image_data_length(reply.get())) < pixels * 4)
        return shot;
    const uint8_t* bgrx = xcb_get_image_data(reply.get());
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(pixels * 3);
    uint8_t* out = shot.rgb.data();
    for (size_t i = 0; i < pixels; ++i, bgrx += 4, out += 3) {
        out[0] = bgrx[2];
        out[1] = bgrx[1];
        out[2] = bgrx[0];
    }
    return shot;
}

}  // namespace orvanta::gui
