#include "platform/system/FloatingPointMode.h"

#include <pmmintrin.h>

namespace kestu::platform {

TScopedAudioFloatMode::TScopedAudioFloatMode() : fHostMode(_mm_getcsr())
{
    // The sticky exception flags stay: changing them costs far more than changing the mode.
    _mm_setcsr((fHostMode & _MM_EXCEPT_MASK) | _MM_MASK_MASK | _MM_ROUND_NEAREST | _MM_FLUSH_ZERO_ON |
               _MM_DENORMALS_ZERO_ON);
}

TScopedAudioFloatMode::~TScopedAudioFloatMode()
{
    _mm_setcsr(fHostMode);
}

} // namespace kestu::platform
