# Unity builds: a target's sources are compiled in batches, one translation unit per batch, so the
# shared headers (json, the engine's core) are parsed and their inline code compiled once per batch
# instead of once per file.
#
# A file's batch comes from a hash of its path, not from its place in the file list: adding or removing
# a file never moves the others, so a new file meets only the files of its own batch and a name clash
# (two files defining the same name in an anonymous namespace) shows up in the build of whoever added
# it. The files of a batch share one anonymous namespace: a name two of them define there fails to
# compile, and a type alias in one can hide a function of the same name that a later one calls. Fix a
# clash by giving one of the names a more specific spelling; a file that cannot share a batch goes in
# MB_UNITY_SKIP below. Changing a target's batch count reshuffles all of its batches.
option(MB_UNITY "Compile each target's sources in batches (unity build)" ON)

# Files compiled on their own (paths from the source root).
set(MB_UNITY_SKIP
  cmake/empty.cpp
  # helpers spelt as in a neighbour of the batch, and a raster canvas named like the UI's
  tests/data/SpritePathsTest.cpp
  tests/engine/MathTest.cpp
  tests/engine/ResourcesTest.cpp
  tests/engine/SoftwareRasterTest.cpp
)

# mb_unity(TARGET BATCHES): spreads TARGET's .cpp files over BATCHES batches.
function(mb_unity target batches)
  if(NOT MB_UNITY OR batches LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    if(rel IN_LIST MB_UNITY_SKIP)
      continue()
    endif()
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 6 head)
    math(EXPR batch "0x${head} % ${batches}")
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${target}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # In a batch every file but the batch's own counts as a header to GCC, which then warns about each
  # coroutine frame holding a file-local type.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
