#pragma once

namespace velorin {

// Name of an SQLite file layer that gathers the write-ahead log's writes between two syncs into one
// system call. Only sound when every commit syncs the log (synchronous = FULL): until then nothing
// written is visible to another connection, so holding it in memory changes nothing.
const char* vfsWalGroupe();

}  // namespace velorin
