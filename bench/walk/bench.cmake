# Injected into the host's CMake project by run.sh (CMAKE_PROJECT_quillmar_INCLUDE),
# so the benchmark builds against the real track_files module without the tests.
add_executable(walk_bench ${CMAKE_CURRENT_LIST_DIR}/walk_bench.cpp)
target_compile_features(walk_bench PRIVATE cxx_std_20)
target_include_directories(walk_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(walk_bench PRIVATE quillmar_track_files)
