# Injected into the host's CMake project by run.sh (CMAKE_PROJECT_quillmar_INCLUDE),
# so the benchmark builds against the real backups module without the tests.
add_executable(backup_bench ${CMAKE_CURRENT_LIST_DIR}/backup_bench.cpp)
target_compile_features(backup_bench PRIVATE cxx_std_20)
target_include_directories(backup_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(backup_bench PRIVATE quillmar_backups)
