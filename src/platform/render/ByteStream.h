#pragma once
// Little-endian writing and checked reading of the generated mesh files: one
// place that says how a number is stored and how a damaged file is named.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace morva {

struct ByteWriter {
    std::vector<uint8_t> out;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    void bytes(const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }
};

struct ByteReader {
    std::span<const uint8_t> in;
    const std::string& file;
    size_t at = 0;
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file + ": " + what + " (at byte " + std::to_string(at) + ")");
    }
    void need(size_t n) const {
        if (in.size() - at < n) fail("the file ends early");
    }
    uint32_t u32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float f32() {
        const uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        if (!std::isfinite(f)) fail("a number is not finite");
        return f;
    }
    void bytes(uint8_t* p, size_t n) {
        need(n);
        std::memcpy(p, in.data() + at, n);
        at += n;
    }
};

} // namespace morva
