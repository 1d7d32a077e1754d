#pragma once
// SQLite's small allocations served from free lists kept per size class, so that a
// statement run again and again (a save in play) takes back the blocks its last run
// gave up instead of asking the system each time. SQLite as Debian builds it has no
// lookaside pool of its own. Blocks above the largest class go to the allocator below.
namespace qe {

/// Installs the pool under SQLite, over whatever allocator SQLite was configured with.
/// Only before SQLite's first use in the process; later calls change nothing. Returns
/// true when the pool is in place.
bool InstallSqliteMemoryPool();

}  // namespace qe
