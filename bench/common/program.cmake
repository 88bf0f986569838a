# Injected into the host's CMake project by build_bench_program (build.sh,
# through CMAKE_PROJECT_quillmar_INCLUDE), so that one benchmark program builds
# against a real module without the tests.
get_filename_component(bench_program "${QUILLMAR_BENCH_SOURCE}" NAME_WE)
add_executable(${bench_program} "${QUILLMAR_BENCH_SOURCE}")
target_compile_features(${bench_program} PRIVATE cxx_std_20)
target_include_directories(${bench_program} PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(${bench_program} PRIVATE ${QUILLMAR_BENCH_LIBRARY})
