# Common flags for every target of ours, and the two helpers that every folder uses.

add_library(orvek_flags INTERFACE)
target_compile_features(orvek_flags INTERFACE cxx_std_20)
target_compile_definitions(orvek_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS)
target_compile_options(orvek_flags INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(ORVEK_SANITIZER)
    # Any finding ends the process, so that a test cannot pass over it.
    target_compile_options(orvek_flags INTERFACE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(orvek_flags INTERFACE -fsanitize=address,undefined)
endif()

# Benchmarks and the kit preview: outside the default build, all built by `--target strumenti`.
add_custom_target(strumenti)

# orvek_library(<target> SOURCES ... [DEPS ...])
# One library per source folder; the folder is its include root, seen from src/.
function(orvek_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE orvek_flags)
endfunction()

# orvek_test(<name> [GUI] SOURCES ... DEPS ... [ENV ...])
# One test executable per library; each source registers its test classes with ORVEK_TEST.
# GUI: the shared main creates a QApplication, for tests that build widgets.
function(orvek_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/main_test.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test orvek_flags)
    if(ARG_GUI)
        target_compile_definitions(${name} PRIVATE ORVEK_TEST_GUI)
        target_link_libraries(${name} PRIVATE Qt6::Widgets)
        # Every screen test may walk its screens' accessibility tree.
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/accessibilita_prova.cpp)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    # Each test executable has a home of its own: the settings of one (the demonstration session,
    # say) must not show up in another running at the same time.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/casa_${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;HOME=${CMAKE_CURRENT_BINARY_DIR}/casa_${name};${ARG_ENV}"
        TIMEOUT 300)
endfunction()
