# Each folder under src/ is one library made of every .cpp in it, so adding a
# file needs no edit here. A folder without sources yet is an interface library.
function(meltana_library name dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
    # The logic classes are built once, in meltana_logic (src/CMakeLists.txt).
    if(MELTANA_LOGIC_FILES)
        list(REMOVE_ITEM srcs ${MELTANA_LOGIC_FILES})
    endif()
    set(cpps ${srcs})
    list(FILTER cpps INCLUDE REGEX ".*\\.cpp$")
    if(cpps)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE meltana_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# A Qt Test binary; every test runs on the offscreen platform with its own
# temporary program folder (see tests/TestHome.h).
function(meltana_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE Qt6::Test meltana_testsupport meltana_warnings)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 600)
endfunction()
