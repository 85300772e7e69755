#pragma once
// The shadow blur: a separable Gaussian on an 8-bit alpha mask, in integer
// arithmetic so that every run and every machine blurs alike.
#include <cstdint>
#include <vector>

// The reach of the kernel for a standard deviation: three deviations.
int blurRadius(double sigma);

// The kernel's 2 * radius + 1 weights in 1/65536, summing to exactly 65536;
// mirrored weights are equal.
std::vector<int32_t> blurKernel(double sigma, int radius);

// Blurs the w x h mask in place (rows stride bytes apart). Outside the mask
// counts as transparent. A sigma too small to move a level leaves it as is.
void gaussianBlurA8(uint8_t* data, int w, int h, int stride, double sigma);
