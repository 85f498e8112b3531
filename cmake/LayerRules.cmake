# The layers and what each may include (quoted includes, by folder). Run by the build before
# the libraries are compiled:
#   cmake -DROOT=<source folder> -P cmake/LayerRules.cmake
# A file whose include reaches past its layer fails the build with the file, line and rule.
#
#   layer        folders                                    may include
#   framework    framework/ (not framework/qt/)             framework/ (not framework/qt/)
#   toolkit      framework/qt/                              framework/
#   generators   sql/ serverpages/ webeffects/, each        framework/ (not qt), its own
#                family with its templates                  family; serverpages/ also sql/
#   application  app/: the shell, its templates, menu,      framework/ (not qt), the
#                string table and the registration          generators, app/; app/main.cpp
#                                                           and app/ProgramSettings.cpp
#                                                           also framework/qt/; the
#                                                           schema's plain headers
#   schema       schema/: reading a database's schema       schema/ (Qt Core and Sql, no
#                and checking statements                    Widgets, no framework)
# res/ holds data files only (the skin file, the icons): a source there fails the check.
# Nor may includes go round in a loop: taking X.h and X.cpp as one file X, a file whose header
# X includes (even through others) may not include X's header; the files of a loop are named.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "LayerRules.cmake: ROOT is not set")
endif()

set(_fw "framework/[A-Za-z0-9_]+\\.h$")
set(_generators "sql/|serverpages/|webeffects/")

# Rules, first match wins: a path pattern, then the pattern of what it may include.
set(_rules
  "^framework/qt/"                          "^framework/"
  "^framework/"                             "^${_fw}"
  "^sql/"                                   "^(${_fw}|sql/)"
  "^serverpages/"                           "^(${_fw}|serverpages/|sql/)"
  "^webeffects/"                            "^(${_fw}|webeffects/)"
  "^app/(main|ProgramSettings)\\.cpp$"      "^(${_fw}|framework/qt/|app/)"
  "^app/"                                   "^(${_fw}|${_generators}|app/|schema/(Model|Session)\\.h$)"
  "^schema/"                                "^schema/"
)

file(GLOB_RECURSE _files RELATIVE "${ROOT}"
  "${ROOT}/framework/*.h" "${ROOT}/framework/*.cpp"
  "${ROOT}/sql/*.h" "${ROOT}/sql/*.cpp"
  "${ROOT}/serverpages/*.h" "${ROOT}/serverpages/*.cpp"
  "${ROOT}/webeffects/*.h" "${ROOT}/webeffects/*.cpp"
  "${ROOT}/app/*.h" "${ROOT}/app/*.cpp"
  "${ROOT}/schema/*.h" "${ROOT}/schema/*.cpp")
file(GLOB_RECURSE _data_only RELATIVE "${ROOT}" "${ROOT}/res/*.h" "${ROOT}/res/*.cpp")

# The files as the loop check sees them: X.h and X.cpp are X.
foreach(_file IN LISTS _files)
  string(REGEX REPLACE "\\.(h|cpp)$" "" _node "${_file}")
  string(MAKE_C_IDENTIFIER "${_node}" _id)
  set(_node_${_id} "${_node}")
  set(_live_${_id} TRUE)
  list(APPEND _nodes ${_id})
endforeach()
list(REMOVE_DUPLICATES _nodes)

list(LENGTH _rules _n)
math(EXPR _last "${_n} - 1")
set(_broken "")
foreach(_file IN LISTS _data_only)
  string(APPEND _broken "  ${_file} is a source in res/, which holds data files only\n")
endforeach()
foreach(_file IN LISTS _files)
  set(_allowed "")
  foreach(_i RANGE 0 ${_last} 2)
    list(GET _rules ${_i} _where)
    if(_file MATCHES "${_where}")
      math(EXPR _j "${_i} + 1")
      list(GET _rules ${_j} _allowed)
      break()
    endif()
  endforeach()
  string(REGEX REPLACE "\\.(h|cpp)$" "" _from "${_file}")
  string(MAKE_C_IDENTIFIER "${_from}" _from)
  file(STRINGS "${ROOT}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _target "${_line}")
    if(NOT _target MATCHES "${_allowed}")
      string(APPEND _broken "  ${_file} includes \"${_target}\" (may include: ${_allowed})\n")
    endif()
    string(REGEX REPLACE "\\.(h|cpp)$" "" _to "${_target}")
    string(MAKE_C_IDENTIFIER "${_to}" _to)
    if(DEFINED _node_${_to} AND NOT _to STREQUAL _from AND NOT DEFINED _via_${_from}_${_to})
      list(APPEND _next_${_from} ${_to})
      set(_via_${_from}_${_to} "${_file} includes \"${_target}\"")
    endif()
  endforeach()
endforeach()

# Loops: drop the files that lead to no file still in play until none is dropped; any file
# left leads round a loop, which a walk from it finds. Its files are named, taken out, and
# the rest looked at again.
while(TRUE)
  set(_dropped TRUE)
  while(_dropped)
    set(_dropped FALSE)
    foreach(_id IN LISTS _nodes)
      if(_live_${_id})
        set(_leads FALSE)
        foreach(_to IN LISTS _next_${_id})
          if(_live_${_to})
            set(_leads TRUE)
            break()
          endif()
        endforeach()
        if(NOT _leads)
          set(_live_${_id} FALSE)
          set(_dropped TRUE)
        endif()
      endif()
    endforeach()
  endwhile()
  unset(_at)
  foreach(_id IN LISTS _nodes)
    if(_live_${_id})
      set(_at ${_id})
      break()
    endif()
  endforeach()
  if(NOT DEFINED _at)
    break()
  endif()
  set(_walk "")
  while(NOT _at IN_LIST _walk)
    list(APPEND _walk ${_at})
    foreach(_to IN LISTS _next_${_at})
      if(_live_${_to})
        set(_at ${_to})
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND _walk ${_at} _start)
  list(SUBLIST _walk ${_start} -1 _loop)
  list(APPEND _loop ${_at})
  string(APPEND _broken "  an include loop:\n")
  set(_previous "")
  foreach(_id IN LISTS _loop)
    if(NOT _previous STREQUAL "")
      string(APPEND _broken "    ${_via_${_previous}_${_id}}\n")
    endif()
    set(_previous ${_id})
    set(_live_${_id} FALSE)
  endforeach()
endwhile()

if(_broken)
  message(FATAL_ERROR "Files that break the layers:\n${_broken}")
endif()
