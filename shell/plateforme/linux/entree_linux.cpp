#include <malloc.h>

#include "shell/principal.hpp"

int main(int argc, char** argv) {
  // Request bodies and the pieces of a backup being received are megabytes each. Once the first
  // such block is freed, glibc raises its threshold for mapping blocks of their own and serves the
  // next ones from its arenas, one per worker thread, which keep what is freed: receiving a
  // backup then left tens of megabytes held. A fixed threshold gives every block over 256 KiB back
  // to the system as soon as it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  return velorin::shell::principal({argv + 1, argv + argc});
}
