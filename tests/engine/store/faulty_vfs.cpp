/*
 * Puts a forwarding layer between SQLite and its "unix" VFS. Open lets the real VFS open the file
 * in the tail of the same allocation and then installs g_methods, so later calls on that file
 * arrive at the wrappers here and are passed to the real file's own methods. Write, Truncate and
 * growth of the shared index look at g_full first and fail while it is set. The flag and both VFS
 * pointers are globals, so only one FullDisk may be alive at a time.
 */
#include "tests/engine/store/faulty_vfs.h"

#include <cerrno>
#include <cstring>

namespace qe::test {
namespace {

bool g_full = false;
sqlite3_vfs* g_base = nullptr;
// Must outlive its registration: SQLite links this very struct into its list rather than copying
// it.
sqlite3_vfs g_vfs;

/// Our file: the real file's state follows this header in the same allocation.
struct File {
  // Has to stay the first member, because SQLite hands back a pointer to it and Of casts that to
  // the whole File.
  sqlite3_file base;
  const sqlite3_io_methods* realMethods;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Close(sqlite3_file* f) { return Of(f)->realMethods->xClose(Of(f)->Real()); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Of(f)->realMethods->xRead(Of(f)->Real(), p, n, o); }
/// What the system says when a disk is full; SQLite reads it back as the system error.
int Full(int code) {
  errno = ENOSPC;
  return code;
}

// The flag is tested before forwarding, so a refused write leaves the real file's bytes as they
// were.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  if (g_full) return Full(SQLITE_FULL);
  return Of(f)->realMethods->xWrite(Of(f)->Real(), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (g_full) return Full(SQLITE_FULL);
  return Of(f)->realMethods->xTruncate(Of(f)->Real(), size);
}
// Syncs, reads and locks still go through while the disk is full, so stored values stay readable.
int Sync(sqlite3_file* f, int flags) { return Of(f)->realMethods->xSync(Of(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Of(f)->realMethods->xFileSize(Of(f)->Real(), s); }
int Lock(sqlite3_file* f, int l) { return Of(f)->realMethods->xLock(Of(f)->Real(), l); }
int Unlock(sqlite3_file* f, int l) { return Of(f)->realMethods->xUnlock(Of(f)->Real(), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Of(f)->realMethods->xCheckReservedLock(Of(f)->Real(), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Of(f)->realMethods->xFileControl(Of(f)->Real(), op, a); }
int SectorSize(sqlite3_file* f) { return Of(f)->realMethods->xSectorSize(Of(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) { return Of(f)->realMethods->xDeviceCharacteristics(Of(f)->Real()); }
// With extend at zero the call only asks for a region that already exists, so it is forwarded even
// on a full disk.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  if (g_full && extend) return Full(SQLITE_IOERR_SHMSIZE);  // growing the index needs disk space
  return Of(f)->realMethods->xShmMap(Of(f)->Real(), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Of(f)->realMethods->xShmLock(Of(f)->Real(), o, n, flags); }
void ShmBarrier(sqlite3_file* f) { Of(f)->realMethods->xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int del) { return Of(f)->realMethods->xShmUnmap(Of(f)->Real(), del); }

// Version 2 covers the shared-memory methods that write-ahead logging needs. The two null entries
// belong to version 3, memory-mapped access, which SQLite does not use on a version 2 file.
const sqlite3_io_methods g_methods = {2,         Close,       Read,        Write,     Truncate,     Sync,
                                      FileSize,  Lock,        Unlock,      CheckReservedLock,       FileControl,
                                      SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                      nullptr,   nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
  // open has succeeded.
  file->base.pMethods = nullptr;
  // The real VFS is passed itself, not the wrapper, since it reads its own fields through that
  // argument.
  const int rc = g_base->xOpen(g_base, name, file->Real(), flags, outFlags);
  if (rc == SQLITE_OK) {
    file->realMethods = file->Real()->pMethods;
    file->base.pMethods = &g_methods;
  }
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_base->xDelete(g_base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_base->xFullPathname(g_base, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void DlError(sqlite3_vfs*, int n, char* msg) { g_base->xDlError(g_base, n, msg); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_base->xDlSym(g_base, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return g_base->xCurrentTime(g_base, t); }
int GetLastError(sqlite3_vfs*, int n, char* msg) { return g_base->xGetLastError(g_base, n, msg); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_base->xCurrentTimeInt64(g_base, t); }

}  // namespace

FullDisk::FullDisk() {
  g_base = sqlite3_vfs_find("unix");
  std::memset(&g_vfs, 0, sizeof g_vfs);
  g_vfs.iVersion = 2;
  // SQLite allocates this many bytes per file. With 8-byte pointers the header takes 16, so the
  // real file's state starts at offset 16, where Real() looks.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_base->szOsFile;
  g_vfs.mxPathname = g_base->mxPathname;
  g_vfs.zName = "qe-full-disk";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default, so connections opened from now on without naming a VFS go through
  // it; those already open keep theirs.
  sqlite3_vfs_register(&g_vfs, 1);
}

// The flag is global and would otherwise carry over to the next FullDisk. The real VFS is
// registered again as default because SQLite's own choice after an unregister is arbitrary.
FullDisk::~FullDisk() {
  g_full = false;
  sqlite3_vfs_unregister(&g_vfs);
  sqlite3_vfs_register(g_base, 1);
}

void FullDisk::SetFull(bool full) { g_full = full; }

}  // namespace qe::test
