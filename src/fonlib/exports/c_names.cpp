/*
 * Answers whether a word is already taken, either by a keyword of C or C++ or by a macro the
 * generated source would meet. Two constant tables hold the words, and one template searches
 * whichever table it is handed; the two public functions differ only in the table they pass.
 * Nothing is stored between calls, so they may be called in any order. A match is exact and sees
 * only the word given: "wint" is in neither table though "WINT_WIDTH" is, so a caller has to ask
 * about each finished identifier and not just about the name it is built from.
 */
#include "fonlib/exports/c_names.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace fonedit::fonlib {

namespace {

// Those without a leading underscore: an export's names begin with a letter.
constexpr std::string_view kKeywords[] = {
    // C99 to C23
    "alignas", "alignof", "auto", "bool", "break", "case", "char", "const", "constexpr", "continue", "default", "do",
    "double", "else", "enum", "extern", "false", "float", "for", "goto", "if", "inline", "int", "long", "nullptr",
    "register", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "struct", "switch",
    "thread_local", "true", "typedef", "typeof", "typeof_unqual", "union", "unsigned", "void", "volatile", "while",
    // C++ to C++23, with the alternative tokens
    "and", "and_eq", "asm", "bitand", "bitor", "catch", "char8_t", "char16_t", "char32_t", "class", "co_await",
    "co_return", "co_yield", "compl", "concept", "consteval", "constinit", "const_cast", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "operator", "or", "or_eq", "private", "protected", "public", "reinterpret_cast", "requires", "static_cast",
    "template", "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "xor", "xor_eq",
};

// A macro replaces its name wherever that stands as a whole token, so an identifier equal to one
// of these would be rewritten before the compiler sees the declaration. GNU compilers define linux
// as 1, for example, so a variable of that name becomes a number, while linux_glyphs is another
// token and stays as it is. The table holds lower-case names too, so identifiers need the check as
// much as upper-case macros do. Order is free: a new entry can go under its header's group.
constexpr std::string_view kMacros[] = {
    // <stddef.h>
    "NULL", "offsetof", "unreachable",
    // <stdint.h>, the C23 widths included
    "INT8_C", "INT16_C", "INT32_C", "INT64_C", "INTMAX_C", "UINT8_C", "UINT16_C", "UINT32_C", "UINT64_C", "UINTMAX_C",
    "INT8_MIN", "INT16_MIN", "INT32_MIN", "INT64_MIN", "INT8_MAX", "INT16_MAX", "INT32_MAX", "INT64_MAX",
    "UINT8_MAX", "UINT16_MAX", "UINT32_MAX", "UINT64_MAX", "INT8_WIDTH", "INT16_WIDTH", "INT32_WIDTH", "INT64_WIDTH",
    "UINT8_WIDTH", "UINT16_WIDTH", "UINT32_WIDTH", "UINT64_WIDTH",
    "INT_LEAST8_MIN", "INT_LEAST16_MIN", "INT_LEAST32_MIN", "INT_LEAST64_MIN", "INT_LEAST8_MAX", "INT_LEAST16_MAX",
    "INT_LEAST32_MAX", "INT_LEAST64_MAX", "UINT_LEAST8_MAX", "UINT_LEAST16_MAX", "UINT_LEAST32_MAX",
    "UINT_LEAST64_MAX", "INT_LEAST8_WIDTH", "INT_LEAST16_WIDTH", "INT_LEAST32_WIDTH", "INT_LEAST64_WIDTH",
    "UINT_LEAST8_WIDTH", "UINT_LEAST16_WIDTH", "UINT_LEAST32_WIDTH", "UINT_LEAST64_WIDTH",
    "INT_FAST8_MIN", "INT_FAST16_MIN", "INT_FAST32_MIN", "INT_FAST64_MIN", "INT_FAST8_MAX", "INT_FAST16_MAX",
    "INT_FAST32_MAX", "INT_FAST64_MAX", "UINT_FAST8_MAX", "UINT_FAST16_MAX", "UINT_FAST32_MAX", "UINT_FAST64_MAX",
    "INT_FAST8_WIDTH", "INT_FAST16_WIDTH", "INT_FAST32_WIDTH", "INT_FAST64_WIDTH", "UINT_FAST8_WIDTH",
    "UINT_FAST16_WIDTH", "UINT_FAST32_WIDTH", "UINT_FAST64_WIDTH",
    "INTPTR_MIN", "INTPTR_MAX", "UINTPTR_MAX", "INTPTR_WIDTH", "UINTPTR_WIDTH", "INTMAX_MIN", "INTMAX_MAX",
    "UINTMAX_MAX", "INTMAX_WIDTH", "UINTMAX_WIDTH", "PTRDIFF_MIN", "PTRDIFF_MAX", "PTRDIFF_WIDTH", "SIG_ATOMIC_MIN",
    "SIG_ATOMIC_MAX", "SIG_ATOMIC_WIDTH", "SIZE_MAX", "SIZE_WIDTH", "WCHAR_MIN", "WCHAR_MAX", "WCHAR_WIDTH",
    "WINT_MIN", "WINT_MAX", "WINT_WIDTH",
    // <limits.h>, the C23 widths included
    "CHAR_BIT", "SCHAR_MIN", "SCHAR_MAX", "UCHAR_MAX", "CHAR_MIN", "CHAR_MAX", "MB_LEN_MAX", "SHRT_MIN", "SHRT_MAX",
    "USHRT_MAX", "INT_MIN", "INT_MAX", "UINT_MAX", "LONG_MIN", "LONG_MAX", "ULONG_MAX", "LLONG_MIN", "LLONG_MAX",
    "ULLONG_MAX", "LONG_LONG_MIN", "LONG_LONG_MAX", "ULONG_LONG_MAX", "BOOL_MAX", "BOOL_WIDTH", "CHAR_WIDTH",
    "SCHAR_WIDTH", "UCHAR_WIDTH", "SHRT_WIDTH", "USHRT_WIDTH", "INT_WIDTH", "UINT_WIDTH", "LONG_WIDTH", "ULONG_WIDTH",
    "LLONG_WIDTH", "ULLONG_WIDTH", "BITINT_MAXWIDTH",
    // the POSIX and GNU limits glibc's <limits.h> adds
    "AIO_PRIO_DELTA_MAX", "ARG_MAX", "BC_BASE_MAX", "BC_DIM_MAX", "BC_SCALE_MAX", "BC_STRING_MAX",
    "CHARCLASS_NAME_MAX", "CHILD_MAX", "COLL_WEIGHTS_MAX", "DELAYTIMER_MAX", "EXPR_NEST_MAX", "HOST_NAME_MAX",
    "IOV_MAX", "LINE_MAX", "LINK_MAX", "LOGIN_NAME_MAX", "LONG_BIT", "MAX_CANON", "MAX_INPUT", "MQ_PRIO_MAX",
    "NAME_MAX", "NGROUPS_MAX", "NL_ARGMAX", "NL_LANGMAX", "NL_MSGMAX", "NL_NMAX", "NL_SETMAX", "NL_TEXTMAX", "NZERO",
    "OPEN_MAX", "PATH_MAX", "PIPE_BUF", "PTHREAD_DESTRUCTOR_ITERATIONS", "PTHREAD_KEYS_MAX", "PTHREAD_STACK_MIN",
    "RE_DUP_MAX", "RTSIG_MAX", "SEM_VALUE_MAX", "SSIZE_MAX", "TTY_NAME_MAX", "WORD_BIT", "XATTR_LIST_MAX",
    "XATTR_NAME_MAX", "XATTR_SIZE_MAX",
    // <avr/pgmspace.h>
    "PGM_P", "PGM_VOID_P", "PROGMEM", "PSTR", "pgm_get_far_address", "pgm_read_byte", "pgm_read_byte_far",
    "pgm_read_byte_near", "pgm_read_dword", "pgm_read_dword_far", "pgm_read_dword_near", "pgm_read_float",
    "pgm_read_float_far", "pgm_read_float_near", "pgm_read_ptr", "pgm_read_ptr_far", "pgm_read_ptr_near",
    "pgm_read_word", "pgm_read_word_far", "pgm_read_word_near",
    // predefined by GNU compilers outside the strict modes
    "linux", "unix", "i386",
};

// Taking the table by reference to an array lets N be deduced, so a table can grow with no count
// to keep in step; a plain pointer would lose the length.
template <size_t N>
bool listed(const std::string_view (&words)[N], const std::string& word) {
    // A linear search, because the tables are grouped by origin and not sorted; a binary search
    // would miss entries. Length and case both count: "int" is found among the keywords, "Int" and
    // "integer" are not, and an empty word matches nothing.
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

}  // namespace

// A keyword of either language counts, so "class" is refused although C alone would accept it.
bool is_c_keyword(const std::string& word) { return listed(kKeywords, word); }
// Case matters here as well: "INT_MAX" is found and "int_max" is not, so a macro name must be put
// in upper case before it is asked about.
bool is_system_macro(const std::string& word) { return listed(kMacros, word); }

}  // namespace fonedit::fonlib
