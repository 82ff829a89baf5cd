/*
 * Blends or copies a rectangle of 32-bit pixels row by row. A blended row goes through ever
 * narrower loops: eight pixels at a time if the processor has AVX2, then four with SSE2, then
 * single pixels, each taking up the column where the wider one stopped. All of them must give
 * identical bits, so a change to the arithmetic in one belongs in the others too. Nothing here
 * checks the rectangle against either buffer, so callers pass one already cut to both.
 */
#include "platform/backend/sdl/pixel_blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pw {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t t) {
  const std::uint32_t a = s >> 24;
  // The formula alone would darken the target here: with a = 0, a channel of 100 becomes 100 * 255
  // >> 8 = 99. The opaque case below loses one in the same way.
  if (a == 0) return t;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t weight = shift == 24 ? 255 : a;  // the source's alpha weighs itself by 255
    const std::uint32_t sc = (s >> shift) & 255, tc = (t >> shift) & 255;
    // The two shifted terms add up to at most 254, so no channel carries into the next. With a =
    // 128, source 200 over target 100 gives 100 + 49 = 149.
    out |= ((sc * weight >> 8) + (tc * (255 - a) >> 8)) << shift;
  }
  return out;
}

#if defined(__SSE2__)
__m128i Select(__m128i mask, __m128i yes, __m128i no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }

// Two pixels as 16-bit lanes (B, G, R, A each): the source's over the target's.
__m128i BlendLanes(__m128i s, __m128i t) {
  const __m128i k255 = _mm_set1_epi16(255);
  // The intrinsic lists the highest lane first, so the zeros fall on lanes 3 and 7, the two
  // alphas.
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaWeight = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  // 0xFF picks lane 3 four times, spreading each pixel's alpha over its own four lanes.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaWeight);
  // Products reach 65025, which fits 16 bits only as unsigned, hence the logical shift.
  const __m128i source = _mm_srli_epi16(_mm_mullo_epi16(s, weight), 8);
  const __m128i target = _mm_srli_epi16(_mm_mullo_epi16(t, _mm_sub_epi16(k255, a)), 8);
  return _mm_add_epi16(source, target);
}

// A row from x on, four pixels at a time; returns where it stopped.
int BlendFours(const std::uint32_t* src, std::uint32_t* dst, int x, int width) {
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
  for (; x + 4 <= width; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i alphas = _mm_and_si128(s, alpha);
    const __m128i clear = _mm_cmpeq_epi32(alphas, zero), opaque = _mm_cmpeq_epi32(alphas, alpha);
    // Four clear pixels leave the target as it is, so it is neither read nor written.
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
      continue;
    }
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero));
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero));
    const __m128i blended = _mm_packus_epi16(low, high);
    // In a mixed group the clear and opaque pixels went through the formula too and came out
    // slightly off, so their exact values are put back.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), Select(clear, t, Select(opaque, s, blended)));
  }
  return x;
}
#endif

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
// The same eight pixels at a time, on processors that have AVX2 (each 128-bit half as above).
__attribute__((target("avx2"))) __m256i BlendLanes8(__m256i s, __m256i t) {
  const __m256i k255 = _mm256_set1_epi16(255);
  const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i alphaWeight = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i weight = _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaWeight);
  const __m256i source = _mm256_srli_epi16(_mm256_mullo_epi16(s, weight), 8);
  const __m256i target = _mm256_srli_epi16(_mm256_mullo_epi16(t, _mm256_sub_epi16(k255, a)), 8);
  return _mm256_add_epi16(source, target);
}

// Runs only after the processor check in BlendPixels, because the attribute lets the compiler use
// AVX2 here whatever the build targets.
__attribute__((target("avx2"))) int BlendEights(const std::uint32_t* src, std::uint32_t* dst, int width) {
  const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int>(kAlpha));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    const __m256i alphas = _mm256_and_si256(s, alpha);
    const __m256i clear = _mm256_cmpeq_epi32(alphas, zero), opaque = _mm256_cmpeq_epi32(alphas, alpha);
    // The mask has 32 bits, so all set reads as -1.
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), s);
      continue;
    }
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
    // Unpacking works within each 128-bit half, so low holds pixels 0, 1, 4, 5 and high 2, 3, 6,
    // 7; the pack below works by halves too and restores their order.
    const __m256i low = BlendLanes8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(t, zero));
    const __m256i high = BlendLanes8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(t, zero));
    const __m256i blended = _mm256_packus_epi16(low, high);
    const __m256i kept = _mm256_blendv_epi8(_mm256_blendv_epi8(blended, s, opaque), t, clear);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), kept);
  }
  return x;
}
#endif

}  // namespace

void BlendPixels(ConstPixelRows from, PixelRows to, int width, int height, BlendWidth widest) {
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
  // Static, so the processor is asked once, on the first call.
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  const bool eights = widest == BlendWidth::Widest && hasAvx2;
#endif
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* src = from.At(0, y).pixels;
    std::uint32_t* dst = to.At(0, y).pixels;
    int x = 0;
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
    if (eights) x = BlendEights(src, dst, width);
#endif
#if defined(__SSE2__)
    // A row of 15 pixels splits into 8 + 4 + 3; without AVX2, x is still 0 here and the split is
    // 12 + 3.
    x = BlendFours(src, dst, x, width);
#endif
    for (; x < width; ++x) dst[x] = BlendPixel(src[x], dst[x]);
  }
}

void CopyPixels(ConstPixelRows from, PixelRows to, int width, int height, TopByte top) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* src = from.At(0, y).pixels;
    std::uint32_t* dst = to.At(0, y).pixels;
    if (top == TopByte::Copied) {
      // Copies the row's pixels only, not the padding up to the pitch; the two rows must not
      // overlap.
      std::memcpy(dst, src, static_cast<size_t>(width) * 4);
      continue;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(~kAlpha));
    for (; x + 4 <= width; x += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                       _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), colour));
#endif
    for (; x < width; ++x) dst[x] = src[x] & ~kAlpha;
  }
}

}  // namespace pw
