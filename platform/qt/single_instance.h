#pragma once
// One running copy per user: a lock file in the user's runtime folder marks
// the running copy, and a local socket next to it (owner-only access)
// carries a second start's files ("open" lines) and its "activate" request
// to it.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QLocalServer;

namespace orvanta {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // name: the instance's name; the lock file and the socket are named
    // after it in the runtime folder.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the running copy from now on (it then
    // listens for activation requests); false when another copy holds it.
    bool Acquire();
    // Hands files (absolute paths) to the running copy and asks it to come
    // to the front. False when it could not be reached.
    bool ActivateRunningCopy(const std::vector<std::string>& files = {});

    QString LockPath() const;
    QString SocketPath() const;

    // The user's runtime folder ($XDG_RUNTIME_DIR or Qt's fallback).
    static QString RuntimeFolder();

signals:
    // The files of a second start, just before its activation request.
    void openRequested(const std::vector<std::string>& files);
    void activateRequested();

private:
    void readRequest();

    QString name_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

// The instance name of the program.
inline constexpr const char* kInstanceName = "Brimlock Kelvary";

}  // namespace orvanta
