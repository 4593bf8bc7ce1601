/*
 * Reports whether AVX-512F and AVX2 are usable, as glibc recorded it; without x86-64 or its
 * header, both answer 0.
 */
#include "platform/processor_features.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>

int fonedit_processor_has_avx512(void) { return CPU_FEATURE_ACTIVE(AVX512F); }
int fonedit_processor_has_avx2(void) { return CPU_FEATURE_ACTIVE(AVX2); }
#else
int fonedit_processor_has_avx512(void) { return 0; }
int fonedit_processor_has_avx2(void) { return 0; }
#endif
