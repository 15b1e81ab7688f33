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

// One 64-byte block on each of eight lanes: `state` holds the lanes' four words, `words` the
// sixteen little-endian words of each lane's block.
__attribute__((target("avx2"))) void blocks(uint32_t (&state)[4][kLanes], const uint32_t (&words)[16][kLanes], const uint32_t* k) {
    __m256i v[4], m[16], start[4];
    for (int j = 0; j < 4; ++j) start[j] = v[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state[j]));
    for (int w = 0; w < 16; ++w) m[w] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words[w]));
    allSteps(v, m, k, std::make_index_sequence<64>());
    for (int j = 0; j < 4; ++j) _mm256_storeu_si256(reinterpret_cast<__m256i*>(state[j]), _mm256_add_epi32(v[j], start[j]));
}

// The same step on sixteen lanes, where one instruction rotates and one makes each round's
// function of three words (its truth table as the immediate).
constexpr int kWideLanes = 16;

template <int I>
__attribute__((target("avx512f"), always_inline)) inline void wideStep(__m512i (&v)[4], const __m512i (&m)[16], const uint32_t* k) {
    __m512i& a = v[(4 - I % 4) % 4];
    const __m512i b = v[(5 - I % 4) % 4];
    const __m512i c = v[(6 - I % 4) % 4];
    const __m512i d = v[(7 - I % 4) % 4];
    __m512i f;
    if constexpr (I < 16) f = _mm512_ternarylogic_epi32(b, c, d, 0xCA);       // b ? c : d
    else if constexpr (I < 32) f = _mm512_ternarylogic_epi32(b, c, d, 0xE4);  // d ? b : c
    else if constexpr (I < 48) f = _mm512_ternarylogic_epi32(b, c, d, 0x96);  // b ^ c ^ d
    else f = _mm512_ternarylogic_epi32(b, c, d, 0x39);                        // c ^ (b | ~d)
    const __m512i t = _mm512_add_epi32(_mm512_add_epi32(a, f), _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(k[I])), m[wordOf(I)]));
    constexpr int s = shiftOf(I);
    a = _mm512_add_epi32(b, _mm512_rol_epi32(t, s));
}

template <size_t... I>
__attribute__((target("avx512f"), always_inline)) inline void wideSteps(__m512i (&v)[4], const __m512i (&m)[16], const uint32_t* k,
                                                                       std::index_sequence<I...>) {
    (wideStep<static_cast<int>(I)>(v, m, k), ...);
}

// One 64-byte block on each of sixteen lanes; `words` holds each lane's block as it lies (lane
// after lane), gathered here into one vector per word.
__attribute__((target("avx512f"))) void wideBlocks(uint32_t (&state)[4][kWideLanes], const uint32_t (&words)[kWideLanes][16],
                                                   const uint32_t* k) {
    __m512i v[4], m[16], start[4];
    for (int j = 0; j < 4; ++j) start[j] = v[j] = _mm512_loadu_si512(state[j]);
    const __m512i lane = _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), _mm512_set1_epi32(16));
    for (int w = 0; w < 16; ++w) m[w] = _mm512_i32gather_epi32(lane, &words[0][w], 4);
    wideSteps(v, m, k, std::make_index_sequence<64>());
    for (int j = 0; j < 4; ++j) _mm512_storeu_si512(state[j], _mm512_add_epi32(v[j], start[j]));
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

template <int Lanes>
QString hexOf(const uint32_t (&state)[4][Lanes], int lane) {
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

// Feeds the strings, longest first, to `Lanes` lanes and runs `blocks` until all are digested:
// the lanes then run short of work only while the shortest strings finish. `Interleaved` says
// whether the words are laid out word after word (each row one word of every lane) or lane
// after lane.
template <int Lanes, bool Interleaved, typename Blocks>
std::vector<QString> onLanesOf(const std::vector<QByteArrayView>& inputs, Blocks blocks) {
    std::vector<QString> out(inputs.size());
    std::vector<qsizetype> order(inputs.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) { return inputs[x].size() > inputs[y].size(); });
    const uint32_t* k = sines().data();
    Lane lanes[Lanes];
    alignas(64) uint32_t state[4][Lanes] = {};
    alignas(64) uint32_t words[16][Lanes] = {};  // [Lanes][16] when not interleaved (Lanes is 16)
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
    for (int l = 0; l < Lanes; ++l) feed(l);
    while (busy > 0) {
        // An idle lane digests whatever its words hold; its state is never read.
        for (int l = 0; l < Lanes; ++l) {
            if (lanes[l].job < 0) continue;
            const char* p = lanes[l].block();
            if constexpr (Interleaved)
                for (int w = 0; w < 16; ++w) std::memcpy(&words[w][l], p + 4 * w, 4);
            else
                std::memcpy(&words[0][0] + 16 * l, p, 64);
        }
        blocks(state, words, k);
        for (int l = 0; l < Lanes; ++l) {
            if (lanes[l].job < 0 || ++lanes[l].at < lanes[l].blocks) continue;
            out[static_cast<size_t>(lanes[l].job)] = hexOf<Lanes>(state, l);
            --busy;
            feed(l);
        }
    }
    return out;
}

}  // namespace Md5LanesDetail
#endif

namespace Md5LanesDetail {
// What the CPU offers the lanes: AVX2 for eight, AVX-512 for sixteen.
struct Cpu {
    bool eight = false, sixteen = false;
};
const Cpu& cpu() {
#if KAVRIX_MD5_LANES
    static const Cpu c{__builtin_cpu_supports("avx2") != 0, __builtin_cpu_supports("avx512f") != 0};
#else
    static const Cpu c;
#endif
    return c;
}
}  // namespace Md5LanesDetail

bool Md5Lanes::onLanes() { return Md5LanesDetail::cpu().eight; }

bool Md5Lanes::wideOnLanes() { return Md5LanesDetail::cpu().sixteen; }

std::vector<QString> Md5Lanes::hexDigests(const std::vector<QByteArrayView>& inputs) {
    // One string alone keeps seven lanes idle: the library's serial code is as fast.
    if (inputs.size() > 1 && wideOnLanes()) return hexDigestsOnLanes(inputs, 16);
    if (inputs.size() > 1 && onLanes()) return hexDigestsOnLanes(inputs, 8);
    std::vector<QString> out;
    out.reserve(inputs.size());
    for (const QByteArrayView in : inputs) out.push_back(stamTextMD5(in));
    return out;
}

std::vector<QString> Md5Lanes::hexDigestsOnLanes(const std::vector<QByteArrayView>& inputs, int width) {
#if !KAVRIX_MD5_LANES
    Q_UNUSED(inputs);
    Q_UNUSED(width);
    return {};
#else
    using namespace Md5LanesDetail;
    if (width == kWideLanes) {
        if (!wideOnLanes()) return {};
        return onLanesOf<kWideLanes, false>(inputs, [](uint32_t (&state)[4][kWideLanes], const uint32_t (&words)[16][kWideLanes],
                                                       const uint32_t* k) {
            wideBlocks(state, reinterpret_cast<const uint32_t (&)[kWideLanes][16]>(words), k);
        });
    }
    if (width != kLanes || !onLanes()) return {};
    return onLanesOf<kLanes, true>(inputs, [](uint32_t (&state)[4][kLanes], const uint32_t (&words)[16][kLanes], const uint32_t* k) {
        blocks(state, words, k);
    });
#endif
}
