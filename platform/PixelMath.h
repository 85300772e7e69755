#pragma once
// Pixman's 8-bit arithmetic on premultiplied ARGB pixels, two channels at a
// time (red and blue, or alpha and green, in the halves of a 32-bit word).
// Not for the units built for other instruction sets (*Avx2.cpp, *Avx512.cpp).
#include <cstdint>

// Each channel times a / 255, rounded to nearest.
inline uint32_t mulPairs(uint32_t pairs, uint32_t a) {
  uint32_t t = (pairs & 0x00ff00ffu) * a + 0x00800080u;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}
inline uint32_t mulPixel(uint32_t p, uint32_t a) { return mulPairs(p, a) | mulPairs(p >> 8, a) << 8; }

// OVER: s + d * (255 - alpha(s)); never above 255 for premultiplied pixels.
inline uint32_t over(uint32_t s, uint32_t d) { return s + mulPixel(d, 255 - (s >> 24)); }

// The products of Cairo's own mixing ("lerp") spans, rounded with a bias of
// 127 instead of 128, and their sum held to 255 channel by channel.
inline uint32_t mulPairsLerp(uint32_t pairs, uint32_t a) {
  uint32_t t = (pairs & 0x00ff00ffu) * a + 0x007f007fu;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}
inline uint32_t addPairsSaturated(uint32_t a, uint32_t b) {
  uint32_t t = a + b;
  t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
  return t & 0x00ff00ffu;
}
