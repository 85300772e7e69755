#pragma once
// The shadow blur of the fast paths: the same separable integer Gaussian as
// gaussianBlurA8 (Blur.h), to the last bit, worked in a way that suits a
// processor better: each pass adds one weighted copy of the input per tap
// over a whole row (the kernel is symmetric, so mirrored taps share their
// product), only over the columns and rows that can hold ink, in buffers
// kept from call to call. The plain drawing keeps gaussianBlurA8, whose
// straightforward loops are the reference this one is held to.
#include <cstdint>

// Blurs the w x h mask in place (rows stride bytes apart), exactly as
// gaussianBlurA8(data, w, h, stride, sigma) does.
void shadowBlurA8(uint8_t* data, int w, int h, int stride, double sigma);
