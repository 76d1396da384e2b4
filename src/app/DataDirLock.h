// One game copy per data directory: the copy that holds the lock on
// "Running.lock" in the data directory plays; another copy started on the
// same directory is refused at once (the lock never waits), so it can never
// write its own, older profile over the first copy's saves. The lock goes
// with the process, however it ends.
#pragma once

#include <string>

class DataDirLock {
public:
    enum class Result { Taken, InUse, NoLock };
    // Takes the lock of dir for as long as this object lives. NoLock (logged)
    // when the lock file cannot be made: the game runs, and its saves report
    // their own failures.
    Result take(const std::string& dir);
    ~DataDirLock();

private:
    int fd_ = -1;
};

constexpr char kDataDirLockFile[] = "Running.lock";
