# Injected into the benchmarks' host tree (build.sh, through
# CMAKE_PROJECT_quillmar_INCLUDE): each benchmark program, built against the
# real module it measures.
function(quillmar_bench_program source library)
  get_filename_component(program "${source}" NAME_WE)
  add_executable(${program} "${CMAKE_SOURCE_DIR}/${source}")
  target_compile_features(${program} PRIVATE cxx_std_20)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${program} PRIVATE ${library})
endfunction()

quillmar_bench_program(bench/backups/backup_bench.cpp quillmar_backups)
quillmar_bench_program(bench/boot/launch_copy_bench.cpp quillmar_backups)
quillmar_bench_program(bench/peaks/peaks_bench.cpp quillmar_waveform)
quillmar_bench_program(bench/walk/walk_bench.cpp quillmar_track_files)
quillmar_bench_program(bench/sheets/sheet_bench.cpp quillmar_spreadsheets)
