# One library target per source folder, one test program per test folder.
#
#   quillo_library(<folder> [DEPS <targets>...])
#     builds every .cpp of src/<folder>/ into the static library quillo_<folder>.
#     Sources are found by a glob, so a new file needs no edit here; re-run cmake (the build
#     does so by itself through CONFIGURE_DEPENDS).
#
#   quillo_tests(<folder> [DEPS <targets>...])
#     builds tests/<folder>/*Test.cpp into <folder>_tests and tests/<folder>/*GuiTest.cpp into
#     <folder>_gui_tests (CTest label "gui", with a time-out, with a wx application set up by
#     tests/support/GuiTestMain.cpp on a display of the program's own, side by side with
#     every other test: each takes its own display from the test command's pool, and a test
#     that needs a window manager starts a display and manager of its own), and
#     tests/<folder>/*RuffleTest.cpp
#     into <folder>_ruffle_tests (tests that play movies in Ruffle through the harness of
#     tests/swfplayer/: CTest label "swfplayer", a time-out), and registers every GoogleTest case.
#
#   quillo_fuzz_target(<name> SOURCES <files>... DEPS <targets>...)
#     a libFuzzer program <name>_fuzz over the given libraries. The normal build compiles no
#     fuzz program: it registers the test fuzz.<name>, which runs it for a few seconds from the
#     seeds in tests/fuzz/corpus/<name>/, after the test fuzz.build has built every fuzz
#     program with clang and sanitizers in build/fuzz-clang (tools/fuzz.sh). That second build
#     (QUILLO_FUZZ=ON) is where the programs themselves are made. Without clang++ the fuzz
#     tests are left out.
#
#   quillo_library(<folder> WHOLE_ARCHIVE ...)
#     the same, but every program that uses the library links all of its objects, also those
#     that no code names: for files whose static objects announce something at start-up (the
#     model's classes join the factory by type id that way). The archive itself is then
#     quillo_<folder>_archive and quillo_<folder> is the name that users link.
#
#   A dependency on a quillo_ library whose folder holds no source yet is left out. A sub-folder
#   with a CMakeLists.txt of its own is left out of its folder's library (src/CMakeLists.txt
#   adds it).

function(quillo_library folder)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  # A sub-folder with a CMakeLists.txt of its own builds its own targets.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*/CMakeLists.txt)
  foreach(own ${own_lists})
    get_filename_component(own_dir ${own} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(deps "")
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^quillo_" AND NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND deps ${dep})
  endforeach()
  if(ARG_WHOLE_ARCHIVE)
    set(archive quillo_${folder}_archive)
    add_library(${archive} STATIC ${sources})
    add_library(quillo_${folder} INTERFACE)
    target_link_libraries(quillo_${folder} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  else()
    set(archive quillo_${folder})
    add_library(${archive} STATIC ${sources})
  endif()
  target_include_directories(${archive} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${archive} PUBLIC ${deps})
  set_property(GLOBAL APPEND PROPERTY QUILLO_LIBRARIES quillo_${folder})
endfunction()

# Test files are compiled for debugging (-Og) rather than at the build's -O2: most of a test
# program's compile time goes to optimising the test framework's expanded assertions, which run
# once. The libraries under test keep the build's optimisation. -g1 keeps the line tables that a
# stack trace needs at much less compile and link cost than full debug information.
#
# Like the libraries (QUILLO_UNITY_BUILD), a test program compiles its files in batches of eight,
# each batch one translation unit, so that a fresh build of the suite parses the test framework
# and the toolkit's headers once a batch instead of once a file. Names at file scope (anonymous
# namespaces, statics, helper classes) must therefore not repeat between the test files of one
# folder: a file whose helpers would clash keeps its content in a namespace of its own, and a
# file that cannot share a unit sets the source property SKIP_UNITY_BUILD_INCLUSION (in
# tests/<folder>/CMakeLists.txt, or in tests/CMakeLists.txt for a folder without one). GCC
# warns of a test class whose fixture lies in an anonymous namespace once the file is not the
# unit's main file; each test file is still compiled exactly once, so that warning is off for
# test programs.
function(quillo_test_program target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og -g1>
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if(QUILLO_UNITY_BUILD AND NOT QUILLO_FUZZ)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

function(quillo_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*Test.cpp)
  file(GLOB gui CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*GuiTest.cpp)
  file(GLOB ruffle CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*RuffleTest.cpp)
  set(plain ${all})
  if(gui OR ruffle)
    list(REMOVE_ITEM plain ${gui} ${ruffle})
  endif()
  string(REPLACE "/" "_" name ${folder})
  # The time-outs only guard against a hang: every wait of a test ends on an event and has its
  # own allowance, which a loaded machine may stretch to minutes.
  if(plain)
    add_executable(${name}_tests ${plain})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} quillo_testsupport GTest::gtest_main GTest::gmock)
    quillo_test_program(${name}_tests)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 300
      PROPERTIES ENVIRONMENT "QUILLO_SOURCE_DIR=${PROJECT_SOURCE_DIR}" TIMEOUT 900)
  endif()
  if(ruffle)
    # Most cases play their movies in the test command's shared player service (one browser,
    # tabs kept warm); a few start a browser of their own. Each case runs beside any other test,
    # as a window test does: two of them at once on two processors passed, and took a sixth
    # less time than one after the other.
    add_executable(${name}_ruffle_tests ${ruffle})
    target_link_libraries(${name}_ruffle_tests PRIVATE ${ARG_DEPS} quillo_swfplayer_harness GTest::gtest_main GTest::gmock)
    quillo_test_program(${name}_ruffle_tests)
    gtest_discover_tests(${name}_ruffle_tests DISCOVERY_TIMEOUT 300
      PROPERTIES LABELS swfplayer TIMEOUT 1800
                 ENVIRONMENT "QUILLO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
  if(gui)
    add_executable(${name}_gui_tests ${gui})
    target_link_libraries(${name}_gui_tests PRIVATE ${ARG_DEPS} quillo_guitest_main GTest::gmock)
    quillo_test_program(${name}_gui_tests)
    gtest_discover_tests(${name}_gui_tests DISCOVERY_TIMEOUT 300
      PROPERTIES LABELS gui TIMEOUT 900
                 ENVIRONMENT "QUILLO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

find_program(QUILLO_CLANGXX clang++)
if(QUILLO_FUZZ)
  add_custom_target(quillo_fuzz_all)
endif()

function(quillo_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(QUILLO_FUZZ)
    add_executable(${name}_fuzz ${ARG_SOURCES})
    target_link_libraries(${name}_fuzz PRIVATE ${ARG_DEPS})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    add_dependencies(quillo_fuzz_all ${name}_fuzz)
    return()
  endif()
  if(NOT QUILLO_CLANGXX)
    return()
  endif()
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz-clang)
  get_property(registered GLOBAL PROPERTY QUILLO_FUZZ_BUILD_TEST)
  if(NOT registered)
    add_test(NAME fuzz.build COMMAND bash ${PROJECT_SOURCE_DIR}/tools/fuzz.sh build ${fuzz_dir})
    # About 90 steps (the libraries in batches) with the sanitizers at the suite's job count, at a
    # lower priority and through a compiler cache when there is one: some six minutes on two
    # busy cores. The time-out only guards against a hang.
    set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP quillo_fuzz_build LABELS fuzz TIMEOUT 3600)
    set_property(GLOBAL PROPERTY QUILLO_FUZZ_BUILD_TEST TRUE)
  endif()
  add_test(NAME fuzz.${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tools/fuzz.sh run ${fuzz_dir} ${name} 5)
  set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED quillo_fuzz_build LABELS fuzz TIMEOUT 600)
endfunction()

#   quillo_effect_module(<name> ENTRY <file> SOURCES <files>...)
#     a text-effect plug-in: its effects in the static library quillo_<name>, which tests,
#     benchmarks (with the other libraries) and fuzz programs link, and the loadable module <name>.luefc beside the Quillo
#     executable, which adds the entry file. Both are built position-independent with hidden
#     symbols, and a version script leaves GetEffectInterface and GetEffect the module's only
#     exports. quillo_effectkit (src/plugins/) is what the modules compile of the toolbox.
function(quillo_effect_module name)
  cmake_parse_arguments(ARG "" "ENTRY" "SOURCES" ${ARGN})
  add_library(quillo_${name} STATIC ${ARG_SOURCES})
  target_link_libraries(quillo_${name} PUBLIC quillo_effectkit)
  set_property(GLOBAL APPEND PROPERTY QUILLO_LIBRARIES quillo_${name})
  add_library(${name} MODULE ${ARG_ENTRY})
  target_link_libraries(${name} PRIVATE quillo_${name})
  target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/src/plugins/EffectModule.map)
  set_target_properties(quillo_${name} ${name} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".luefc"
    LIBRARY_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:Quillo>
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/plugins/EffectModule.map)
endfunction()
