# Our own code builds warning-free; library headers come in as SYSTEM includes.
# Warnings are errors only where MORVA_WERROR asks (the presets and CI): a
# packager's plain build must not stop on a newer compiler's false alarms.
function(morva_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers)
  if(MORVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Batched builds compile several sources as one, so a source's own
  # file-local types look to the compiler as if they came from a header.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A library of ours: sources, public include root at src/, warnings on.
function(morva_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # Shared, so that every type registration in the library runs at start-up.
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  morva_warnings(${name})
endfunction()
