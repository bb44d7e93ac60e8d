# The layout of the sources follows .clang-format: the test `formato` checks every file, the
# target `format` rewrites them in place.
find_program(ORVEK_CLANG_FORMAT NAMES clang-format-14 clang-format)

file(GLOB_RECURSE ORVEK_SORGENTI CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
    ${PROJECT_SOURCE_DIR}/tools/*.cpp)
# The layering check's sample trees are data, not code of ours.
list(FILTER ORVEK_SORGENTI EXCLUDE REGEX "/tests/strati/casi/")
list(FILTER ORVEK_SORGENTI EXCLUDE REGEX "/node_modules/")

if(ORVEK_CLANG_FORMAT)
    add_custom_target(format
        COMMAND ${ORVEK_CLANG_FORMAT} -i ${ORVEK_SORGENTI}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "clang-format sui sorgenti"
        VERBATIM)
    add_test(NAME formato
        COMMAND ${ORVEK_CLANG_FORMAT} --dry-run --Werror ${ORVEK_SORGENTI}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
else()
    # Still registered, so that a machine without clang-format fails here instead of skipping.
    add_test(NAME formato COMMAND sh -c "echo 'clang-format non trovato' >&2; exit 1")
endif()

# clang-tidy over the program's sources with the checks of .clang-tidy: `--target tidy`, by hand.
find_program(ORVEK_CLANG_TIDY NAMES clang-tidy-14 clang-tidy)
if(ORVEK_CLANG_TIDY)
    set(_sorgenti_tidy ${ORVEK_SORGENTI})
    list(FILTER _sorgenti_tidy INCLUDE REGEX "/src/.*\\.cpp$")
    add_custom_target(tidy
        COMMAND ${ORVEK_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet ${_sorgenti_tidy}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "clang-tidy sui sorgenti del programma"
        VERBATIM)
endif()
