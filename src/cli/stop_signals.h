#pragma once
// Ctrl+C (SIGINT), SIGTERM and SIGHUP while a command writes files. The first asks the run to
// stop where it can still keep its record: the command polls stopRequested() between cards,
// writes the sent-ADIF for what it made, says so and exits with 128 + the signal's number. A
// second ends the program at once; every file under its final name is whole then (each is
// written through a temporary file and renamed), and the temporary files of the writes under
// way are removed on the way out.
#include <QString>
#include <QStringList>

namespace veltrano {

class StopSignals {
public:
    StopSignals();  // the handlers are in place from here
    ~StopSignals(); // and the previous ones back from here
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // The folders the run writes into, whose temporary files a second signal removes (those
    // there before the run are left alone).
    void setFolders(const QStringList &folders);

    bool stopRequested() const { return signalNumber() != 0; }
    // The first signal's number, 0 while none came.
    static int signalNumber();
    // 128 + the first signal's number, as a shell reports a program a signal ended.
    int exitStatus() const { return 128 + signalNumber(); }
    // Its name for messages: SIGINT, SIGTERM or SIGHUP.
    QString signalName() const;
};

} // namespace veltrano
