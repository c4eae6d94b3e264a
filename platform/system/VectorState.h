#pragma once
// Some library code (the wide path of Qt's string hash on processors with vector AES, among others) returns
// with the upper halves of the 256-bit vector registers still in use. Until something clears them, every
// SSE instruction that follows pays for the mixed state, and on some processors that makes plain double
// arithmetic and text measuring many times slower. Long computations call this at their steps; it costs a
// cycle, and does nothing where the processor has no such registers.

namespace platform {

void ClearVectorUpperState();

} // namespace platform
