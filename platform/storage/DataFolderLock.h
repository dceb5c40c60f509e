#pragma once
#include <string>

// One game at a time writes a data folder. Two games on one folder would each load the files,
// change them in memory and write them whole, and the last writer's settings would wipe the
// other's changes. The first writer of a folder takes an advisory lock (flock, not waiting) on
// "strut.lock" in it and keeps it until the process ends, its process state is reset or the
// data folder changes; a game that finds the lock taken plays on without writing anything there:
// its save and settings live in memory only, and one warning says so.
//
// The lock belongs to this process and folder: a process that plays many launches in a row
// (the simulator's bot) resets its process state between them, which releases it. The browser
// has no process of its own to lock against, so there every write is allowed.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "strut.lock";

    // True when this process may write the current data folder's files: it holds the folder's
    // lock (taken now if it was not tried yet for this folder), or the lock cannot be had there at
    // all (a folder that cannot be created, a file system without locks), in which case writing
    // goes on as without the lock and the writes say for themselves whether they fail.
    static bool MayWrite();

    // The folder the answer is for: Application::persistentDataPath().
    static std::string Folder();

    // Releases the lock, as the end of the process would.
    static void ResetProcessState();
};
