# The headless benchmarks built for WebAssembly, to run under Node against the native build
# (scripts/web-bench compares the two). Only those that need no renderer.
set(pw_benchmark "${PW_WEB_DEPS}/benchmark")
if(NOT EXISTS "${pw_benchmark}/lib/libbenchmark.a")
  message(FATAL_ERROR "Google Benchmark for WebAssembly is not built in ${pw_benchmark}: run scripts/install-web-deps")
endif()
add_library(benchmark::benchmark INTERFACE IMPORTED GLOBAL)
target_include_directories(benchmark::benchmark SYSTEM INTERFACE "${pw_benchmark}/include")
target_link_libraries(benchmark::benchmark INTERFACE "${pw_benchmark}/lib/libbenchmark.a")

foreach(name IN ITEMS production)
  add_executable(bench_${name} "${PROJECT_SOURCE_DIR}/bench/${name}.cpp")
  target_link_libraries(bench_${name} PRIVATE content benchmark::benchmark)
  # Node runs it with the machine's files (the content data, the output folder) mounted as they are.
  target_link_options(bench_${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endforeach()
