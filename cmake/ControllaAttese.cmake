# Checks that every task is named before it is awaited. Run as
#     cmake -DRADICE=<folder holding src/> -P ControllaAttese.cmake
# GCC 12 may destroy a temporary that a co_await expression awaits through QCoro's
# await_transform while the coroutine is suspended on it, so `co_await f()` can read freed
# memory once the task really suspends (see shared/lib/esito.h). Allowed: `co_await nome;`,
# `co_await this->m_compito;`, `co_await *p;` — an operand with no call in it.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED RADICE)
    message(FATAL_ERROR "RADICE non indicata")
endif()
get_filename_component(_src "${RADICE}/src" ABSOLUTE)

set(_violazioni "")
file(GLOB_RECURSE _file RELATIVE "${_src}" "${_src}/*.h" "${_src}/*.cpp")
list(SORT _file)
foreach(_f IN LISTS _file)
    file(STRINGS "${_src}/${_f}" _righe REGEX "co_await")
    foreach(_riga IN LISTS _righe)
        # Comments may show the wrong form on purpose.
        if(_riga MATCHES "^[ \t]*//")
            continue()
        endif()
        string(REGEX REPLACE "//.*$" "" _codice "${_riga}")
        # The operand runs to the end of the statement (or of the line).
        if(_codice MATCHES "co_await[ \t]+([^;]*)")
            if(CMAKE_MATCH_1 MATCHES "\\(")
                string(STRIP "${_riga}" _riga)
                list(APPEND _violazioni "${_f}: ${_riga}")
            endif()
        endif()
    endforeach()
endforeach()

if(_violazioni)
    list(JOIN _violazioni "\n  " _testo)
    message(FATAL_ERROR "Compiti attesi senza nome (dai un nome al compito, poi co_await nome):\n  ${_testo}")
endif()
message(STATUS "Ogni compito ha un nome prima di essere atteso")
