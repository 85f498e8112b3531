# Build flags of the project's own code, as interface targets that every target of ours links
# PRIVATE: warnings (errors with QUENLAR_WERROR, as the CI builds have it), and the
# instrumentation of the sanitizer and fuzzing builds. The toolkit's and the system's
# libraries are not rebuilt and stay as they are.
include_guard(GLOBAL)

option(QUENLAR_WERROR "Treat warnings as errors" OFF)
option(QUENLAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUENLAR_FUZZ "Build the libFuzzer targets (clang; our code with coverage, ASan and UBSan)" OFF)

add_library(quenlar_flags INTERFACE)
target_compile_options(quenlar_flags INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${QUENLAR_WERROR}>:-Werror>)
if(QUENLAR_SANITIZE)
  target_compile_options(quenlar_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(quenlar_flags INTERFACE -fsanitize=address,undefined)
endif()
if(QUENLAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENLAR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for libFuzzer on everything of ours.
  target_compile_options(quenlar_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quenlar_flags INTERFACE -fsanitize=address,undefined)
endif()

# The include rules of the layers (cmake/LayerRules.cmake), checked before any library of
# ours is compiled, at every build.
if(NOT TARGET quenlar_layer_rules)
  get_filename_component(_quenlar_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  add_custom_target(quenlar_layer_rules
    COMMAND ${CMAKE_COMMAND} -DROOT=${_quenlar_root} -P ${_quenlar_root}/cmake/LayerRules.cmake
    COMMENT "Checking the layers' include rules"
    VERBATIM)
endif()

# A library of one layer: the project's flags, the source root as the include folder (every
# include is written from it), the layer rules checked first.
function(quenlar_layer name)
  add_library(${name} STATIC ${ARGN})
  get_filename_component(_root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  target_include_directories(${name} PUBLIC ${_root})
  target_link_libraries(${name} PRIVATE quenlar_flags)
  add_dependencies(${name} quenlar_layer_rules)
endfunction()
