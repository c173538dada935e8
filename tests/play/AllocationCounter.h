#pragma once

#include <cstdint>

// Live blocks from the global operator new of this test program, so that a test can check
// that a piece of code gave back everything it allocated, in every build (not only under the
// leak sanitizer).
namespace allocation_counter {
int64_t live();
}
