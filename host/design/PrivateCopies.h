#pragma once
// The folders that hold the private copies of loaded packages, in the
// temporary folder. Each is removed with its package; those of a process
// that died (a crash, a kill) are swept whenever a host makes a new one.

#include <QTemporaryDir>

#include <memory>

// A new folder named after this process, after the stale folders of dead
// processes of this user were removed.
std::unique_ptr<QTemporaryDir> NewPrivateCopyFolder();
