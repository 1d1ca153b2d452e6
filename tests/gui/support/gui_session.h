#pragma once
// Drives a real program of the build's program folder the way a user does:
// its own Xvfb display, a temp ORVANTA_HOME prepared from the program
// folder, a temp XDG_RUNTIME_DIR, no sound device, and real X input sent
// with xdotool at offsets of the program's windows. Nothing here calls into
// the program; what a test checks is what the screen shows or what the
// program wrote.

#include "tests/gui/support/child_process.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::gui {

struct WindowRect {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A picture of the whole screen.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows of r, g, b bytes
    Rgb Pixel(int x, int y) const;
    // Whether the area shows the same pixels as other shows dy rows lower.
    bool Same(const Screenshot& other, const WindowRect& area, int dy = 0) const;
    // The lines of text (runs of pixel rows holding a pixel darker than
    // darkness, by r+g+b) in the area: enough to count the entries of a list.
    int InkLines(const WindowRect& area, int darkness = 300) const;
};

// Polls until ready() holds or timeoutMs passes; the waits of a window test
// are bounded this way, never fixed sleeps.
bool WaitUntil(const std::function<bool()>& ready, int timeoutMs, int pollMs = 50);

class GuiSession {
public:
    // The display's screen size; the default fits the main window and its
    // dialogs, a larger one a program scaled up.
    explicit GuiSession(int screenWidth = 1280, int screenHeight = 1024);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    bool DisplayReady() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    // The temp program data folder (ORVANTA_HOME), with a trailing "/".
    std::string Home() const { return home_ + "/"; }
    // A scratch folder of the session for fixtures and outputs.
    std::string Scratch() const { return root_ + "/scratch"; }
    void WriteHomeFile(const std::string& name, const std::string& content) const;

    // While the gate is closed, reads of files whose path contains marker
    // trickle beyond their first freeBytes (so the run still reports
    // progress) and wait at holdBytes (-1: at freeBytes). Applies to programs
    // started after this call; the gate starts open.
    void UseReadGate(const std::string& marker, long long freeBytes, long long holdBytes = -1);
    void CloseGate() const;
    void OpenGate() const;
    // More environment ("NAME=value") for programs started after this call.
    void SetProgramEnvironment(const std::vector<std::string>& extra) { extraEnv_ = extra; }

    // Starts program (a file of the build's program folder, or an absolute
    // path) from that folder and waits for its visible top-level window
    // named windowName (of that size when width and height are given).
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& windowName,
               int width = 0, int height = 0, int timeoutMs = 30000);
    // The main window: "Orvanta", 1000 x 650 (the splash has the same name).
    bool StartOrvanta(const std::vector<std::string>& args = {})
    {
        return Start("orvanta", args, "Orvanta", 1000, 650);
    }
    bool Running() { return program_.Running(); }
    // Starts another copy of program in the same session and waits for it to
    // end (a second start hands over to the running copy); its exit status,
    // -1 when it did not end within timeoutMs.
    int StartAgain(const std::string& program, const std::vector<std::string>& args, int timeoutMs = 30000) const;
    // Ends the program (TERM, then KILL after 10 s); returns its wait
    // status, or -1 when it had to be killed.
    int Stop() { return program_.Stop(10000); }
    // The program's stdout and stderr so far.
    std::string ProgramLog() const;

    // The program's main window, as found by Start.
    const WindowRect& Main() const { return main_; }
    // A visible window whose name matches the regular expression name (and
    // of the given size, when not 0), once it appears (nullopt after timeoutMs).
    std::optional<WindowRect> WaitForWindow(const std::string& name, int timeoutMs = 20000, int width = 0,
                                            int height = 0) const;
    // A visible window (a menu, a popup: they have no name) whose top-left
    // corner is at screen position x, y (within 2 pixels).
    std::optional<WindowRect> WaitForWindowAt(int x, int y, int timeoutMs = 20000) const;
    bool WaitForWindowGone(const std::string& name, int timeoutMs = 20000) const;
    std::optional<WindowRect> Geometry(unsigned long window) const;
    // Every visible window now, named or not (menus, tooltips).
    std::vector<WindowRect> VisibleWindows() const;

    // Real input at offsets of the main window (or of another window).
    void Move(int x, int y) const { MoveIn(main_, x, y); }
    void Click(int x, int y, int button = 1) const { ClickIn(main_, x, y, button); }
    void DoubleClick(int x, int y) const;
    void Drag(int fromX, int fromY, int toX, int toY) const { DragIn(main_, fromX, fromY, toX, toY); }
    void DragIn(const WindowRect& window, int fromX, int fromY, int toX, int toY) const;
    // notches < 0 turns the wheel up (away from the user), > 0 down.
    void Wheel(int x, int y, int notches) const;
    void MoveIn(const WindowRect& window, int x, int y) const;
    void ClickIn(const WindowRect& window, int x, int y, int button = 1) const;
    void Type(const std::string& text) const;
    // Keys in xdotool's names, e.g. "Return", "ctrl+a".
    void Key(const std::string& keys) const;

    // A value of an INI file of the home folder (Se001.ini, User.ini).
    std::optional<std::string> Ini(const std::string& file, const std::string& section,
                                   const std::string& key) const;

    Screenshot Grab() const;
    bool SaveScreenshot(const std::string& pngPath) const;
    // Waits until the area shows the same picture twice in a row (an
    // animation has ended).
    bool WaitForStill(const WindowRect& area, int timeoutMs = 20000) const;

    // Runs xdotool with args on the session's display; its stdout.
    std::string Xdotool(const std::vector<std::string>& args) const;

private:
    void StartDisplay(int width, int height);
    void PrepareHome() const;
    std::vector<std::string> programEnvironment() const;

    std::string root_;
    std::string home_;
    std::string runtime_;
    std::string display_;
    ChildProcess xvfb_;
    ChildProcess program_;
    WindowRect main_;
    std::vector<std::string> gateEnv_;
    std::vector<std::string> extraEnv_;
};

}  // namespace orvanta::gui
