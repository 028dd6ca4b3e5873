/*
 * Hashes a whole byte span with SHA-256 through the x86 SHA instructions, or returns nothing where
 * the compiler or processor lacks them. Digest loads the initial state, lets Compress take the
 * whole blocks straight from the input and then the padded tail, and writes the state out. The
 * target attributes enable the instructions for those two functions alone, so HasExtensions has to
 * be asked before Digest runs.
 */
#include "engine/base/sha256_extensions.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QELD_SHA256_EXTENSIONS 1
#endif

namespace qeld::engine::detail {

#ifdef QELD_SHA256_EXTENSIONS
namespace {

constexpr std::size_t BLOCK = 64;

// The aligned load in Compress requires the 16-byte alignment.
alignas(16) constexpr std::uint32_t ROUND_CONSTANTS[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t INITIAL_STATE[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The state lives in two registers ordered as the round instruction wants them: A B E F and C D G H.
__attribute__((target("sha,ssse3,sse4.1"))) void Compress(__m128i& abef, __m128i& cdgh,
                                                          const std::uint8_t* blocks, std::size_t count) {
    // Reverses the bytes within each 32-bit word, as SHA-256 reads its message big-endian and x86
    // loads little-endian.
    const __m128i bigEndian = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    for (; count > 0; --count, blocks += BLOCK) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        // The message schedule in four words at a time, the last four groups kept.
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            __m128i schedule;
            if (group < 4) {
                schedule = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)), bigEndian);
            } else {
                // `words` is a ring: group & 3 is the oldest entry, 16 words back, and + 3 the
                // newest. For group 4, which makes W16..W19, `early` combines W0..W3 with W1..W4,
                // and `sevenBack` is W9..W12, cut from two neighbouring entries.
                const __m128i early = _mm_sha256msg1_epu32(words[group & 3], words[(group + 1) & 3]);
                const __m128i sevenBack = _mm_alignr_epi8(words[(group + 3) & 3], words[(group + 2) & 3], 4);
                schedule = _mm_sha256msg2_epu32(_mm_add_epi32(early, sevenBack), words[(group + 3) & 3]);
            }
            // Overwrites the oldest group, which no later group needs.
            words[group & 3] = schedule;
            __m128i input = _mm_add_epi32(
                schedule, _mm_load_si128(reinterpret_cast<const __m128i*>(ROUND_CONSTANTS + 4 * group)));
            // One instruction does two rounds with the lower two words of `input` and returns the
            // new A B E F, while the old A B E F becomes the new C D G H. The registers therefore
            // swap roles, and the second call swaps them back; the shuffle between brings down the
            // upper two words.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, input);
            input = _mm_shuffle_epi32(input, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, input);
        }
        // SHA-256 adds the state from before the block to the result of its rounds.
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
}

__attribute__((target("sha,ssse3,sse4.1"))) std::array<std::uint8_t, 32>
Digest(std::span<const std::uint8_t> bytes) {
    // From H0..H7 in memory order to A B E F and C D G H.
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(INITIAL_STATE));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(INITIAL_STATE + 4));
    // From the lowest lane up, `badc` holds B A D C and `high` becomes H G F E. Joining their
    // halves gives F E B A and H G D C, which are the wanted orders read from the top lane down.
    const __m128i badc = _mm_shuffle_epi32(low, 0xB1);
    high = _mm_shuffle_epi32(high, 0x1B);
    __m128i abef = _mm_alignr_epi8(badc, high, 8);
    __m128i cdgh = _mm_blend_epi16(high, badc, 0xF0);

    const std::size_t whole = bytes.size() / BLOCK;
    Compress(abef, cdgh, bytes.data(), whole);

    // The rest, the end mark and the length in bits fill one block or two.
    std::uint8_t tail[2 * BLOCK] = {};
    const std::size_t rest = bytes.size() - whole * BLOCK;
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (rest > 0)
        std::memcpy(tail, bytes.data() + whole * BLOCK, rest);
    tail[rest] = 0x80;
    // A rest of 55 bytes needs 55 + 1 + 8 = 64 and fits one block; 56 needs 65 and takes two.
    const std::size_t tailBlocks = rest + 1 + 8 > BLOCK ? 2 : 1;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // The length goes big-endian into the last eight bytes; the gap after the end mark is already
    // zero.
    for (int i = 0; i < 8; ++i)
        tail[tailBlocks * BLOCK - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Compress(abef, cdgh, tail, tailBlocks);

    // Back to H0..H7, each written big-endian.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    const __m128i dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    const __m128i hgfe = _mm_alignr_epi8(dchg, feba, 8);
    const __m128i reverseWords = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    std::array<std::uint8_t, 32> digest{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digest.data()), _mm_shuffle_epi8(dcba, reverseWords));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digest.data() + 16), _mm_shuffle_epi8(hgfe, reverseWords));
    return digest;
}

bool HasExtensions() {
    // SSE4.1 implies SSSE3, so two tests cover the three features that the target attributes name.
    static const bool has = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    return has;
}

} // namespace
#endif

std::optional<std::array<std::uint8_t, 32>> Sha256WithExtensions(std::span<const std::uint8_t> bytes) {
#ifdef QELD_SHA256_EXTENSIONS
    if (HasExtensions())
        return Digest(bytes);
#endif
    (void)bytes;
    return std::nullopt;
}

} // namespace qeld::engine::detail
