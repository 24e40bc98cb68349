# The window benchmark opens the configuration window the way the host does: the host's objects
# and the module loaded by the platform's loader, against the simulated device.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/host_env.cpp)
target_compile_definitions(${name} PRIVATE KWR_MODULE_PATH="$<TARGET_FILE:kwr5170>")
add_dependencies(${name} kwr5170)
if(TARGET kwr_test_support)
    target_link_libraries(${name} PRIVATE kwr_test_support)
    target_compile_definitions(${name} PRIVATE KWR_HAVE_TEST_SUPPORT=1)
endif()
