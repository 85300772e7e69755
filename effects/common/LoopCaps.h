#pragma once
// Caps on loops that run until a bound the frame value or the picture sets.
// A huge or infinite bound, or a NaN one where the loop tests !(i > x), would
// run such a loop for ever (a Double loop variable stops moving once it is
// large, or never reaches its bound) and hang the frame. The caps lie far above
// any bound the renderer gives, so no picture it asks for changes.
#include <cstdint>

// The renderer hands an effect its frame factor times a normal draw, which
// never passes 8.6 standard deviations; the effects whose loops use this cap
// have factors of 100 at most, so their frame values stay below 860. Such a
// loop follows the frame value no further than kFrameValueCap: one taking k
// steps per unit of frame value stops after k * kFrameValueCap steps.
constexpr int64_t kFrameValueCap = 1000;

// A loop led by the picture's size (its width, or its area over a step)
// stops after this many steps; a picture thousands of pixels a side takes far
// fewer.
constexpr int64_t kPictureStepCap = int64_t{1} << 22;
