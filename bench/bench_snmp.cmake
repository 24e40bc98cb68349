# The SNMP layer against net-snmp used directly, both talking to a simulated device on loopback.
target_link_libraries(bench_snmp PRIVATE kwr_snmp PkgConfig::NETSNMP)
if(TARGET kwr_test_support)
    target_link_libraries(bench_snmp PRIVATE kwr_test_support)
    target_compile_definitions(bench_snmp PRIVATE KWR_HAVE_TEST_SUPPORT=1)
endif()
