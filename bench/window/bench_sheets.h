#pragma once
// Style sheets the window benchmarks make.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

inline std::string hex6(size_t i) {
    char b[8];
    std::snprintf(b, sizeof b, "%06zx", (i * 2654435761u) & 0xFFFFFF);
    return b;
}

// Minified rules on one line, about 47 bytes each (10 MB hold 220,000), of four shapes;
// `bytes` of them, or `rules` rules.
inline std::string oneLine(size_t bytes, size_t rules = SIZE_MAX) {
    std::string s;
    s.reserve(std::min(bytes, rules * 50) + 64);
    for (size_t i = 0; s.size() < bytes && i < rules; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 4) {
            case 0: s += "div.c" + n + " p{color:#" + hex6(i) + ";margin:0 4px;order:1}"; break;
            case 1: s += ".c" + n + " .d>a:hover{color:#" + hex6(i) + ";top:0;order:1}"; break;
            case 2: s += "h" + std::to_string(i % 6 + 1) + "#x" + n + "{font-size:" + std::to_string(i % 40) + "px;left:0;order:1}"; break;
            default: s += "ul li.c" + n + "{background:#" + hex6(i) + ";padding:1px;order:1}"; break;
        }
    }
    return s;
}

}  // namespace bench
