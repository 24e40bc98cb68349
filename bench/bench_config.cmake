target_link_libraries(bench_config PRIVATE kwr_config)
target_compile_definitions(bench_config PRIVATE
    KWR_CONFIG_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../tests/fixtures/config")
