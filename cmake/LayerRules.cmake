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
#                                                           also framework/qt/
# res/ holds data files only (the skin file, the icons): a source there fails the check.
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
  "^app/"                                   "^(${_fw}|${_generators}|app/)"
)

file(GLOB_RECURSE _files RELATIVE "${ROOT}"
  "${ROOT}/framework/*.h" "${ROOT}/framework/*.cpp"
  "${ROOT}/sql/*.h" "${ROOT}/sql/*.cpp"
  "${ROOT}/serverpages/*.h" "${ROOT}/serverpages/*.cpp"
  "${ROOT}/webeffects/*.h" "${ROOT}/webeffects/*.cpp"
  "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
file(GLOB_RECURSE _data_only RELATIVE "${ROOT}" "${ROOT}/res/*.h" "${ROOT}/res/*.cpp")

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
  file(STRINGS "${ROOT}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _target "${_line}")
    if(NOT _target MATCHES "${_allowed}")
      string(APPEND _broken "  ${_file} includes \"${_target}\" (may include: ${_allowed})\n")
    endif()
  endforeach()
endforeach()

if(_broken)
  message(FATAL_ERROR "Files that break the layers:\n${_broken}")
endif()
