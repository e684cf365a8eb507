#include "VectorRegisters.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
// VZEROUPPER is an AVX instruction: a processor without AVX would fault on it.
const bool HasAvx = [] {
    __builtin_cpu_init(); // this may run before the library's own start-up code
    return __builtin_cpu_supports("avx") != 0;
}();
#endif

} // namespace

void ClearUpperVectorRegisters()
{
#if defined(__x86_64__) || defined(__i386__)
    // The clobbers keep the compiler from holding values in these registers
    // across the instruction.
    if (HasAvx)
        asm volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7"
#if defined(__x86_64__)
                     , "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15"
#endif
        );
#endif
}
