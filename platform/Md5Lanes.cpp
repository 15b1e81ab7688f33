#include "platform/Md5Lanes.h"
#include "platform/Toolbox.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

// The lanes are x86 vector code; other CPUs digest through the library.
#if defined(__x86_64__)
#include <immintrin.h>
#define KAVRIX_MD5_LANES 1
#else
#define KAVRIX_MD5_LANES 0
#endif

#if KAVRIX_MD5_LANES
namespace Md5LanesDetail {

constexpr int kLanes = 8;
constexpr uint32_t kInit[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// The additive constants: the integer part of |sin(i + 1)| * 2^32.
const std::array<uint32_t, 64>& sines() {
    static const std::array<uint32_t, 64> k = [] {
        std::array<uint32_t, 64> t{};
        for (int i = 0; i < 64; ++i) t[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
        return t;
    }();
    return k;
}

constexpr int shiftOf(int i) {
    constexpr int s[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    return s[i / 16][i % 4];
}

constexpr int wordOf(int i) {
    switch (i / 16) {
    case 0: return i;
    case 1: return (5 * i + 1) % 16;
    case 2: return (3 * i + 5) % 16;
    default: return (7 * i) % 16;
    }
}

// Step I of the 64 on every lane; the four state words take turns as the one replaced.
template <int I>
__attribute__((target("avx2"), always_inline)) inline void step(__m256i (&v)[4], const __m256i (&m)[16], const uint32_t* k) {
    __m256i& a = v[(4 - I % 4) % 4];
    const __m256i b = v[(5 - I % 4) % 4];
    const __m256i c = v[(6 - I % 4) % 4];
    const __m256i d = v[(7 - I % 4) % 4];
    __m256i f;
    if constexpr (I < 16) f = _mm256_xor_si256(d, _mm256_and_si256(b, _mm256_xor_si256(c, d)));
    else if constexpr (I < 32) f = _mm256_xor_si256(c, _mm256_and_si256(d, _mm256_xor_si256(b, c)));
    else if constexpr (I < 48) f = _mm256_xor_si256(_mm256_xor_si256(b, c), d);
    else f = _mm256_xor_si256(c, _mm256_or_si256(b, _mm256_xor_si256(d, _mm256_set1_epi32(-1))));
    __m256i t = _mm256_add_epi32(_mm256_add_epi32(a, f),
                                 _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(k[I])), m[wordOf(I)]));
    constexpr int s = shiftOf(I);
    t = _mm256_or_si256(_mm256_slli_epi32(t, s), _mm256_srli_epi32(t, 32 - s));
    a = _mm256_add_epi32(b, t);
}

template <size_t... I>
__attribute__((target("avx2"), always_inline)) inline void allSteps(__m256i (&v)[4], const __m256i (&m)[16], const uint32_t* k,
                                                                    std::index_sequence<I...>) {
    (step<static_cast<int>(I)>(v, m, k), ...);
}

// One 64-byte block on each lane: `state` holds the lanes' four words, `words` the sixteen
// little-endian words of each lane's block.
__attribute__((target("avx2"))) void blocks(uint32_t (&state)[4][kLanes], const uint32_t (&words)[16][kLanes], const uint32_t* k) {
    __m256i v[4], m[16], start[4];
    for (int j = 0; j < 4; ++j) start[j] = v[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state[j]));
    for (int w = 0; w < 16; ++w) m[w] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words[w]));
    allSteps(v, m, k, std::make_index_sequence<64>());
    for (int j = 0; j < 4; ++j) _mm256_storeu_si256(reinterpret_cast<__m256i*>(state[j]), _mm256_add_epi32(v[j], start[j]));
}

// The string a lane works on: its whole blocks are read where they lie, the last bytes with the
// padding and the bit length from `tail`.
struct Lane {
    qsizetype job = -1;
    const char* data = nullptr;
    qsizetype whole = 0;
    qsizetype blocks = 0;
    qsizetype at = 0;
    unsigned char tail[128];

    void start(qsizetype index, QByteArrayView in) {
        job = index;
        data = in.data();
        whole = in.size() / 64;
        const qsizetype rest = in.size() % 64;
        const int tailBlocks = rest + 9 <= 64 ? 1 : 2;
        blocks = whole + tailBlocks;
        at = 0;
        std::memset(tail, 0, sizeof tail);
        if (rest > 0) std::memcpy(tail, data + whole * 64, static_cast<size_t>(rest));
        tail[rest] = 0x80;
        const uint64_t bits = static_cast<uint64_t>(in.size()) * 8;
        for (int b = 0; b < 8; ++b) tail[tailBlocks * 64 - 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    const char* block() const { return at < whole ? data + at * 64 : reinterpret_cast<const char*>(tail) + (at - whole) * 64; }
};

QString hexOf(const uint32_t (&state)[4][kLanes], int lane) {
    static const char digits[] = "0123456789abcdef";
    QString s(32, Qt::Uninitialized);
    QChar* out = s.data();
    for (int j = 0; j < 4; ++j)
        for (int b = 0; b < 4; ++b) {
            const unsigned byte = (state[j][lane] >> (8 * b)) & 0xFFu;
            *out++ = QLatin1Char(digits[byte >> 4]);
            *out++ = QLatin1Char(digits[byte & 15u]);
        }
    return s;
}

}  // namespace Md5LanesDetail
#endif

bool Md5Lanes::onLanes() {
#if KAVRIX_MD5_LANES
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

std::vector<QString> Md5Lanes::hexDigests(const std::vector<QByteArrayView>& inputs) {
    // One string alone keeps seven lanes idle: the library's serial code is as fast.
    if (inputs.size() > 1 && onLanes()) return hexDigestsOnLanes(inputs);
    std::vector<QString> out;
    out.reserve(inputs.size());
    for (const QByteArrayView in : inputs) out.push_back(stamTextMD5(in));
    return out;
}

std::vector<QString> Md5Lanes::hexDigestsOnLanes(const std::vector<QByteArrayView>& inputs) {
#if !KAVRIX_MD5_LANES
    Q_UNUSED(inputs);
    return {};
#else
    using namespace Md5LanesDetail;
    if (!onLanes()) return {};
    std::vector<QString> out(inputs.size());
    // Longest first: the lanes then run short of work only while the shortest strings finish.
    std::vector<qsizetype> order(inputs.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) { return inputs[x].size() > inputs[y].size(); });
    const uint32_t* k = sines().data();
    Lane lanes[kLanes];
    alignas(32) uint32_t state[4][kLanes] = {};
    alignas(32) uint32_t words[16][kLanes] = {};
    size_t next = 0;
    int busy = 0;
    auto feed = [&](int l) {
        lanes[l].job = -1;
        if (next == order.size()) return;
        lanes[l].start(order[next], inputs[static_cast<size_t>(order[next])]);
        ++next;
        ++busy;
        for (int j = 0; j < 4; ++j) state[j][l] = kInit[j];
    };
    for (int l = 0; l < kLanes; ++l) feed(l);
    while (busy > 0) {
        // An idle lane digests whatever its words hold; its state is never read.
        for (int l = 0; l < kLanes; ++l) {
            if (lanes[l].job < 0) continue;
            const char* p = lanes[l].block();
            for (int w = 0; w < 16; ++w) std::memcpy(&words[w][l], p + 4 * w, 4);
        }
        blocks(state, words, k);
        for (int l = 0; l < kLanes; ++l) {
            if (lanes[l].job < 0 || ++lanes[l].at < lanes[l].blocks) continue;
            out[static_cast<size_t>(lanes[l].job)] = hexOf(state, l);
            --busy;
            feed(l);
        }
    }
    return out;
#endif
}
