#pragma once
// The read gate of a window test (the preloaded tests/gui gate, set up by
// CMake): while it is closed, the engine's reads of a "gated_" source
// trickle past half the file (and, where CMake says so, wait further on),
// so a run is still going when the test looks at it, on any machine.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

#include "tests/support/media_tools.h"

namespace orvanta::test {

class ReadGate {
public:
    ReadGate() = default;
    ~ReadGate() { Open(); }
    ReadGate(const ReadGate&) = delete;
    ReadGate& operator=(const ReadGate&) = delete;

    // False when the test runs without the gate preloaded.
    static bool Available() { return !qgetenv("ORVANTA_GATE_FILE").isEmpty() && !qgetenv("LD_PRELOAD").isEmpty(); }
    void Close() const
    {
        QFile gate(Path());
        if (gate.open(QIODevice::WriteOnly))
            gate.write("held\n");
    }
    void Open() const { QFile::remove(Path()); }

    // An H.264/AAC MP4 named "gated_" + name whose index comes first, so
    // that opening it reads only its head.
    static std::string MakeClip(const TempDir& dir, const std::string& name, double seconds, int width = 320,
                                int height = 240)
    {
        const std::string path = dir.file("gated_" + name);
        const std::string d = std::to_string(seconds);
        Ffmpeg({"-f", "lavfi", "-i",
                "testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) + ":rate=25:duration=" + d,
                "-f", "lavfi", "-i", "sine=frequency=440:duration=" + d, "-c:v", "libx264", "-preset", "ultrafast",
                "-c:a", "aac", "-shortest", "-movflags", "+faststart", path});
        return path;
    }

private:
    static QString Path() { return QString::fromLocal8Bit(qgetenv("ORVANTA_GATE_FILE")); }
};

}  // namespace orvanta::test
