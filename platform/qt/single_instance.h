#pragma once
// One running copy per user: a lock file in the user's runtime folder marks
// the running copy, and a local socket next to it (owner-only access)
// carries the "activate" request of a second start to it.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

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
    // Asks the running copy to come to the front. False when it could not
    // be reached.
    bool ActivateRunningCopy();

    QString LockPath() const;
    QString SocketPath() const;

    // The user's runtime folder ($XDG_RUNTIME_DIR or Qt's fallback).
    static QString RuntimeFolder();

signals:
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
