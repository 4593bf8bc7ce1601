// What the processor offers, as the C library found it when it loaded the
// program. The compiler's own check (__builtin_cpu_supports) brings a
// constructor that asks the processor again at every start, and on a
// virtual machine each such question is trapped: it made a headless run
// 5% longer. Written in C, where the C library's header is at home.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

int fonedit_processor_has_avx512(void);
int fonedit_processor_has_avx2(void);

#ifdef __cplusplus
}
#endif
