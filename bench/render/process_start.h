#pragma once
// Seconds since this process started, from the kernel's record of its start time: the
// first-frame figures count start-up too.

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tl {

inline double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // field 22 (start time in clock ticks after boot) follows the ")" that ends field 2
    std::size_t at = text.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = text.find(' ', at + 1);
    const double startTicks = std::stod(text.substr(at + 1));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9 - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace tl
