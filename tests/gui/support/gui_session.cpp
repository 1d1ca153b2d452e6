/*
 * Runs a program under test on its own virtual X screen and works it as a user would, through
 * xdotool. The constructor makes a scratch root, fills a home folder and starts Xvfb; the display
 * number it reports is what Start, the input steps and the screenshots all use, and without it
 * Start returns false. Start launches the program and stores its window in main_. Waiting is done
 * by polling through WaitUntil, for windows as well as for a picture that stops changing.
 * UseReadGate has to come before Start, because the environment is handed over at launch.
 */
#include "tests/gui/support/gui_session.h"

#include "tests/gui/support/screen_grab.h"
#include "tests/support/media_tools.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orvanta::gui {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    // Text of nothing but blanks returns here, so the search for the last character below always
    // finds one. For " a b\r" begin is 1, the last is 3 and the length is 3.
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

// Pixels lie row after row, three bytes each without padding: at width 100, the point (2, 1)
// starts at byte 306. Outside the screen every channel is -1, which no real pixel has, so callers
// can tell it from black.
Rgb Screenshot::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {-1, -1, -1};
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Compares the area here with the one dy rows lower in the other shot, so scrolled content can be
// matched. An empty shot equals nothing, not even another empty one.
bool Screenshot::Same(const Screenshot& other, const WindowRect& area, int dy) const
{
    if (width != other.width || height != other.height || rgb.empty())
        return false;
    // Both y and y + dy must stay on the screen. With dy = -10 the rows start at 10 at the
    // earliest; with dy = 10 they end ten rows above the bottom.
    const int top = std::max({0, area.y, -dy});
    const int bottom = std::min({height, area.y + area.height, height - dy});
    const size_t left = static_cast<size_t>(std::max(0, area.x)) * 3;
    const size_t right = static_cast<size_t>(std::min(width, area.x + area.width)) * 3;
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = top; y < bottom; ++y) {
        const auto mine = rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride);
        const auto theirs = other.rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + dy) * stride);
        if (!std::equal(mine + static_cast<std::ptrdiff_t>(left), mine + static_cast<std::ptrdiff_t>(right),
                        theirs + static_cast<std::ptrdiff_t>(left)))
            return false;
    }
    return true;
}

// Counts runs of neighbouring rows that hold at least one dark pixel, which gives the lines of
// text as long as a clear row parts them. Ink on rows 3 to 9 and 14 to 20 makes two.
int Screenshot::InkLines(const WindowRect& area, int darkness) const
{
    int lines = 0;
    bool inLine = false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        bool ink = false;
        for (int x = area.x; x < area.x + area.width && !ink; ++x) {
            const Rgb c = Pixel(x, y);
            // Points off the screen have a red of -1; without that test their sum of -3 would
            // count as ink.
            ink = c.r >= 0 && c.r + c.g + c.b < darkness;
        }
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

// The condition is tested before the clock, so even a timeout of 0 tries it once. The wait can
// therefore outlast the timeout by one pause and one call of ready.
bool WaitUntil(const std::function<bool()>& ready, int timeoutMs, int pollMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (ready())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

GuiSession::GuiSession(int screenWidth, int screenHeight)
{
    // mkdtemp writes the final name over the X's, so it needs this changeable string. If it fails,
    // root_ and display_ stay empty: Start refuses and the destructor deletes nothing.
    std::string pattern = (fs::temp_directory_path() / "orvanta-gui-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    root_ = pattern;
    home_ = root_ + "/home";
    runtime_ = root_ + "/runtime";
    fs::create_directories(home_);
    fs::create_directories(Scratch());
    fs::create_directories(runtime_);
    // The XDG rules want a runtime folder that only its owner can use.
    chmod(runtime_.c_str(), 0700);
    PrepareHome();
    StartDisplay(screenWidth, screenHeight);
}

GuiSession::~GuiSession()
{
    // The program goes first, while its display still exists, and the folder last, since both
    // processes keep their logs in it.
    program_.Stop();
    xvfb_.Stop();
    if (!root_.empty()) {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

// Everything of the program folder but its programs: the catalog, the
// profile pictures, the skins, the sounds and the empty output folder.
void GuiSession::PrepareHome() const
{
    const fs::path built = ORVANTA_PROGRAM_DIR;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(built, ec)) {
        // Folders usually carry the execute bit as well, so only regular files are judged by it;
        // otherwise the data folders would be left behind.
        const bool program = entry.is_regular_file() &&
                             (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (!program)
            fs::copy(entry.path(), fs::path(home_) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
}

// Xvfb picks a free display itself and tells its number through -displayfd.
void GuiSession::StartDisplay(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                           std::to_string(width) + "x" + std::to_string(height) + "x24",
                                           "-nolisten", "tcp", "-noreset"};
    // The pipe's write end is named in the arguments and also passed as the descriptor to keep
    // open, so its number means the same in the child.
    const bool started = xvfb_.Start(argv, EnvironmentWith({}), root_, root_ + "/xvfb.log", fds[1]);
    // This process must drop its copy of the write end: only then does read report the end of the
    // pipe if Xvfb dies, instead of poll waiting out its 20 s.
    close(fds[1]);
    std::string number;
    if (started) {
        pollfd pfd = {fds[0], POLLIN, 0};
        char c = 0;
        // Reads byte by byte up to the newline: "99\n" makes the display ":99". A timeout or a
        // closed pipe before the first digit leaves display_ empty.
        while (poll(&pfd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
    }
    close(fds[0]);
    if (!number.empty())
        display_ = ":" + number;
}

void GuiSession::WriteHomeFile(const std::string& name, const std::string& content) const
{
    const fs::path path = fs::path(home_) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

void GuiSession::UseReadGate(const std::string& marker, long long freeBytes, long long holdBytes)
{
    // Takes effect only for programs started afterwards. A negative holdBytes means the same
    // amount as freeBytes: 1000 and -1 pass 1000 for both.
    gateEnv_ = {"LD_PRELOAD=" ORVANTA_READ_GATE_LIBRARY, "ORVANTA_GATE_MARKER=" + marker,
                "ORVANTA_GATE_FREE_BYTES=" + std::to_string(freeBytes),
                "ORVANTA_GATE_HOLD_BYTES=" + std::to_string(holdBytes < 0 ? freeBytes : holdBytes),
                "ORVANTA_GATE_FILE=" + root_ + "/gate"};
}

void GuiSession::CloseGate() const
{
    // The gate's state is the mere presence of this file, whose path the program got as
    // ORVANTA_GATE_FILE; OpenGate deletes it, and may be called when it is already gone.
    std::ofstream(root_ + "/gate") << "held\n";
}

void GuiSession::OpenGate() const
{
    std::error_code ignored;
    fs::remove(root_ + "/gate", ignored);
}

bool GuiSession::Start(const std::string& program, const std::vector<std::string>& args,
                       const std::string& windowName, int width, int height, int timeoutMs)
{
    if (display_.empty())
        return false;
    // A program given by absolute path is used as it is; any other name is looked for in the
    // program folder.
    std::vector<std::string> argv = {program.starts_with('/') ? program : ORVANTA_PROGRAM_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!program_.Start(argv, programEnvironment(), ORVANTA_PROGRAM_DIR, root_ + "/program.log"))
        return false;
    // The title is a regular expression anchored at both ends, so a longer title does not match,
    // and special characters in windowName act as pattern signs. On a timeout the program keeps
    // running until the session ends, and main_ is left as it was.
    const auto window = WaitForWindow("^" + windowName + "$", timeoutMs, width, height);
    if (!window)
        return false;
    main_ = *window;
    return true;
}

std::vector<std::string> GuiSession::programEnvironment() const
{
    // HOME and the configuration folder lie under the scratch root, which keeps the user's own
    // settings out of the test. The dummy driver lets SDL play without a sound device, and xcb
    // holds Qt to the X display.
    std::vector<std::string> set = {"DISPLAY=" + display_, "ORVANTA_HOME=" + home_, "XDG_RUNTIME_DIR=" + runtime_,
                                    "HOME=" + root_, "XDG_CONFIG_HOME=" + root_ + "/config",
                                    "SDL_AUDIODRIVER=dummy", "QT_QPA_PLATFORM=xcb"};
    set.insert(set.end(), gateEnv_.begin(), gateEnv_.end());
    set.insert(set.end(), extraEnv_.begin(), extraEnv_.end());
    return EnvironmentWith(set, {"WAYLAND_DISPLAY", "QT_QPA_FONTDIR", "DBUS_SESSION_BUS_ADDRESS"});
}

// Runs a second copy beside the first, in the same environment but with a log of its own, so
// ProgramLog still shows the first. Returns its exit status, or -1 if it cannot start or is still
// running at the timeout; the local ChildProcess then stops it on return.
int GuiSession::StartAgain(const std::string& program, const std::vector<std::string>& args, int timeoutMs) const
{
    std::vector<std::string> argv = {std::string(ORVANTA_PROGRAM_DIR "/") + program};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess second;
    if (!second.Start(argv, programEnvironment(), ORVANTA_PROGRAM_DIR, root_ + "/second.log"))
        return -1;
    if (!WaitUntil([&] { return !second.Running(); }, timeoutMs))
        return -1;
    return second.Stop();
}

std::string GuiSession::ProgramLog() const
{
    return test::ReadFile(root_ + "/program.log");
}

// Only the standard output comes back, not the exit status. A search that finds no window thus
// reads as empty text, which the window waits build on.
std::string GuiSession::Xdotool(const std::vector<std::string>& args) const
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProgram(argv, {"DISPLAY=" + display_}).out;
}

std::optional<WindowRect> GuiSession::Geometry(unsigned long window) const
{
    std::istringstream lines(Xdotool({"getwindowgeometry", "--shell", std::to_string(window)}));
    WindowRect rect;
    rect.id = window;
    // All four of X, Y, WIDTH and HEIGHT must turn up; other names in the output are passed over.
    // A window that closes between the search and this query yields fewer, hence no rectangle.
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        int* field = name == "X" ? &rect.x : name == "Y" ? &rect.y : name == "WIDTH" ? &rect.width
                   : name == "HEIGHT" ? &rect.height : nullptr;
        if (field != nullptr) {
            *field = value;
            ++found;
        }
    }
    if (found != 4)
        return std::nullopt;
    return rect;
}

std::optional<WindowRect> GuiSession::WaitForWindow(const std::string& name, int timeoutMs, int width,
                                                    int height) const
{
    std::optional<WindowRect> window;
    WaitUntil([&] {
        std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", name}));
        for (std::string id; std::getline(ids, id);) {
            window = Geometry(std::stoul(id));
            const bool sized = window && (width == 0 || window->width == width) &&
                               (height == 0 || window->height == height);
            // Size 0 in the arguments accepts any size, but windows one pixel wide or high are
            // passed over in either case.
            if (sized && window->width > 1 && window->height > 1)
                return true;
        }
        // Without this a window rejected for its size would still be returned once the time is up.
        window.reset();
        return false;
    }, timeoutMs, 100);
    return window;
}

std::vector<WindowRect> GuiSession::VisibleWindows() const
{
    std::vector<WindowRect> windows;
    std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", ".*"}));
    for (std::string id; std::getline(ids, id);)
        if (const auto window = Geometry(std::stoul(id)); window && window->width > 1)
            windows.push_back(*window);
    return windows;
}

std::optional<WindowRect> GuiSession::WaitForWindowAt(int x, int y, int timeoutMs) const
{
    std::optional<WindowRect> window;
    WaitUntil([&] {
        std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", ".*"}));
        for (std::string id; std::getline(ids, id);) {
            window = Geometry(std::stoul(id));
            // Two pixels of play each way: a window asked for at 100 is accepted from 98 to 102.
            if (window && std::abs(window->x - x) <= 2 && std::abs(window->y - y) <= 2 && window->width > 1)
                return true;
        }
        window.reset();
        return false;
    }, timeoutMs, 100);
    return window;
}

bool GuiSession::WaitForWindowGone(const std::string& name, int timeoutMs) const
{
    return WaitUntil([&] { return Trim(Xdotool({"search", "--onlyvisible", "--name", name})).empty(); },
                     timeoutMs, 100);
}

void GuiSession::MoveIn(const WindowRect& window, int x, int y) const
{
    // No --sync: it waits for a motion that never comes when the pointer is
    // already there; the X server keeps the order of the moves and clicks.
    Xdotool({"mousemove", std::to_string(window.x + x), std::to_string(window.y + y)});
}

void GuiSession::ClickIn(const WindowRect& window, int x, int y, int button) const
{
    MoveIn(window, x, y);
    Xdotool({"click", std::to_string(button)});
}

void GuiSession::DoubleClick(int x, int y) const
{
    Move(x, y);
    // The 80 ms between the clicks stay well below the 400 ms Qt allows for a double click by
    // default.
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
}

void GuiSession::DragIn(const WindowRect& window, int fromX, int fromY, int toX, int toY) const
{
    MoveIn(window, fromX, fromY);
    Xdotool({"mousedown", "1"});
    const int steps = 8;
    // The pointer travels in eight moves, so the program sees motion with the button held rather
    // than one jump. Multiplying before dividing keeps short drags exact at the end: from 10 to 13
    // the last step is 10 + 3 * 8 / 8 = 13.
    for (int i = 1; i <= steps; ++i)
        MoveIn(window, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Xdotool({"mouseup", "1"});
}

void GuiSession::Wheel(int x, int y, int notches) const
{
    Move(x, y);
    // X has no wheel events of its own here: button 4 is a notch up and 5 a notch down, so -3
    // clicks button 4 three times. Zero notches only move the pointer.
    if (notches != 0)
        Xdotool({"click", "--repeat", std::to_string(std::abs(notches)), "--delay", "60", notches < 0 ? "4" : "5"});
}

void GuiSession::Type(const std::string& text) const
{
    Xdotool({"type", "--delay", "15", text});
}

void GuiSession::Key(const std::string& keys) const
{
    Xdotool({"key", "--delay", "40", keys});
}

std::optional<std::string> GuiSession::Ini(const std::string& file, const std::string& section,
                                           const std::string& key) const
{
    std::ifstream in(fs::path(home_) / file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines may end in CR LF, LF or CR alone; the extra empty lines this makes from CR LF match
    // nothing below.
    std::replace(content.begin(), content.end(), '\r', '\n');
    std::istringstream lines(content);
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = Lower(line.substr(1, line.size() - 2)) == Lower(section);
            continue;
        }
        const auto eq = line.find('=');
        // Section and key ignore case, and the first match wins. Blanks right after '=' are kept:
        // "Lang = en" returns " en". A key with no value gives an empty string, unlike a missing
        // key or file, which gives nullopt.
        if (inSection && eq != std::string::npos && Lower(Trim(line.substr(0, eq))) == Lower(key))
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

Screenshot GuiSession::Grab() const
{
    return GrabRootWindow(display_);
}

bool GuiSession::SaveScreenshot(const std::string& pngPath) const
{
    return test::RunProgram({"import", "-window", "root", pngPath}, {"DISPLAY=" + display_}).exitCode == 0;
}

bool GuiSession::WaitForStill(const WindowRect& area, int timeoutMs) const
{
    Screenshot last = Grab();
    return WaitUntil([&] {
        Screenshot now = Grab();
        const bool same = now.Same(last, area);
        // Each grab is compared with the one just before it, not with the first, so a window that
        // changes and then settles still counts as still. From the second try on, the grabs are at
        // least 150 ms apart.
        last = std::move(now);
        return same;
    }, timeoutMs, 150);
}

}  // namespace orvanta::gui
