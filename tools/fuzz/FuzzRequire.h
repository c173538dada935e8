#pragma once

// What a fuzz target checks beyond "no crash, no leak": a broken promise traps, so that
// libFuzzer keeps the input and the replay program fails on it.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}
