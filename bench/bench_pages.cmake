# The page-refresh benchmark links the module's layers (the window opened through the exports)
# and net-snmp directly, both against the simulated device.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/window_access.cpp)
target_link_libraries(${name} PRIVATE kwr_plugin kwr_resources PkgConfig::NETSNMP)
if(TARGET kwr_test_support)
    target_link_libraries(${name} PRIVATE kwr_test_support)
    target_compile_definitions(${name} PRIVATE KWR_HAVE_TEST_SUPPORT=1)
endif()
