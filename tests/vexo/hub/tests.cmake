list(APPEND uses simulator)

# Sweeps that take minutes are a program of their own, which the sanitizer runs leave out.
list(FILTER sources EXCLUDE REGEX "/long/")
file(GLOB long_sources CONFIGURE_DEPENDS ${folder}/long/*.cpp)
nubo_program(${library}_long_tests SOURCES ${long_sources} ${folder}/hub_test.cpp USES ${uses} PACKAGES ${packages})
gtest_discover_tests(${library}_long_tests
    TEST_PREFIX ${library}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 1500 LABELS long)
