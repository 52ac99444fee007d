#pragma once
// What a fuzz target checks beyond "no crash": a property that fails stops the run as a finding.

#include <cstdio>
#include <cstdlib>

namespace tl::fuzz {

inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace tl::fuzz
