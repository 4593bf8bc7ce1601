# The sample libraries, built by fonlib from Unifont and the Debian font
# packages into build/sample-fonts; the tests and `make run` use them.
set(FONLIB_DEJAVU_MONO "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf" CACHE FILEPATH "DejaVu Sans Mono")
set(FONLIB_DEJAVU_SANS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "DejaVu Sans")
set(FONLIB_SUNGTI "/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf" CACHE FILEPATH "AR PL SungtiL GB")
set(FONLIB_KAITI "/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf" CACHE FILEPATH "AR PL KaitiM GB")
set(FONLIB_ZENHEI "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc" CACHE FILEPATH "WenQuanYi Zen Hei")
set(FONLIB_FANGSONG "/usr/share/fonts/truetype/cwtex/cwfs.ttf" CACHE FILEPATH "cwTeX FangSong")

set(SAMPLE_FONT_DIR ${CMAKE_BINARY_DIR}/sample-fonts)
set(SAMPLE_FONT_FILES)

# fonlib_sample(KIND FONT [FALLBACK ...]): builds SAMPLE_FONT_DIR/KIND.FON;
# skipped with a warning when its first font is not installed. The samples
# are build output, remade from scratch (fonlib build keeps an existing file
# unless told otherwise); make run edits a copy of them, never these.
function(fonlib_sample kind)
  set(fonts ${ARGN})
  list(GET fonts 0 first)
  if(NOT EXISTS "${first}")
    message(WARNING "fonlib: ${first} not found; the sample ${kind}.FON is not built (run make deps)")
    return()
  endif()
  set(font_args)
  set(font_deps)
  set(recipe "${kind}")
  foreach(f IN LISTS fonts)
    if(EXISTS "${f}")
      list(APPEND font_args --font "${f}")
      list(APPEND font_deps "${f}")
      string(APPEND recipe "|${f}")
    endif()
  endforeach()
  # For the benchmarks, which build each library again beside its floor.
  set_property(GLOBAL APPEND PROPERTY FONLIB_SAMPLE_RECIPES "${recipe}")
  set(out ${SAMPLE_FONT_DIR}/${kind}.FON)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SAMPLE_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
    COMMAND fonlib build ${kind} ${font_args} -o ${out} --quiet
    DEPENDS fonlib ${font_deps}
    COMMENT "Building the sample library ${kind}.FON"
    VERBATIM)
  set(SAMPLE_FONT_FILES ${SAMPLE_FONT_FILES} ${out} PARENT_SCOPE)
endfunction()

fonlib_sample(CHS16 ${UNIFONT_HEX})
fonlib_sample(ASC12x24 ${FONLIB_DEJAVU_MONO} ${FONLIB_DEJAVU_SANS} ${UNIFONT_HEX})
fonlib_sample(CHA24 ${FONLIB_SUNGTI} ${FONLIB_ZENHEI})
fonlib_sample(CHS24 ${FONLIB_SUNGTI} ${FONLIB_ZENHEI})
fonlib_sample(CHK24 ${FONLIB_KAITI} ${FONLIB_SUNGTI})
fonlib_sample(CHH24 ${FONLIB_ZENHEI} ${FONLIB_SUNGTI})
fonlib_sample(CHF24 ${FONLIB_FANGSONG} ${FONLIB_KAITI} ${FONLIB_SUNGTI})

add_custom_target(sample_fonts ALL DEPENDS ${SAMPLE_FONT_FILES})
