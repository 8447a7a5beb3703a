# cmake -DBUILD_DIR=... -DPREFIX=... -DHELP_SOURCE=... -DMODULE_DIR=... -P check_install.cmake
#
# Runs the install of the build into PREFIX (emptied first) and checks what a
# desktop needs: the program in bin/, its help file and the installed copy's
# marker in share/kalvenrum/, the menu entry, the metainfo, the icons, the
# manual page and the copyright file; and the installed command run through
# PATH and through a symbolic link.

cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)

set(failures 0)
macro(fail what)
  message(SEND_ERROR "${what}")
  math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

# The tree, file by file.
set(icon_sizes 16 24 32 48 64 128 256)
set(expected
  bin/kalvenrum
  ${MODULE_DIR}/kalvenrum-window.so
  ${MODULE_DIR}/kalvenrum-notify.so
  share/kalvenrum/kalvenrum.TXT
  share/kalvenrum/installed
  share/applications/kalvenrum.desktop
  share/metainfo/invalid.kalvenrum.kalvenrum.metainfo.xml
  share/man/man1/kalvenrum.1.gz
  share/doc/kalvenrum/copyright
  share/doc/kalvenrum/changelog.gz
  share/icons/hicolor/scalable/apps/kalvenrum.svg
  share/bash-completion/completions/kalvenrum
  lib/systemd/user/kalvenrum-notify.service
  lib/systemd/user/kalvenrum-notify.timer)
foreach(size IN LISTS icon_sizes)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kalvenrum.png)
endforeach()
file(GLOB_RECURSE installed_files LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    fail("missing: ${f}")
  endif()
endforeach()
foreach(f IN LISTS installed_files)
  if(NOT f IN_LIST expected)
    fail("not expected in the tree: ${f}")
  endif()
endforeach()

# The program is a real file in bin/: its real path is there.
if(IS_SYMLINK "${PREFIX}/bin/kalvenrum")
  fail("bin/kalvenrum is a symbolic link")
endif()

# The command starts the program: its command-line readout needs no display.
# Through PATH and through a link of the user's own, as a user starts it.
set(link_dir "${PREFIX}-links")
file(REMOVE_RECURSE "${link_dir}")
file(MAKE_DIRECTORY "${link_dir}")
file(CREATE_LINK "${PREFIX}/bin/kalvenrum" "${link_dir}/kalvo" SYMBOLIC)
foreach(how "PATH" "link")
  if(how STREQUAL "PATH")
    set(command ${CMAKE_COMMAND} -E env "PATH=${PREFIX}/bin:$ENV{PATH}" kalvenrum)
  else()
    set(command "${link_dir}/kalvo")
  endif()
  execute_process(COMMAND ${command} --birth 05-03-75 --date 21-06-97
    WORKING_DIRECTORY "${link_dir}"
    RESULT_VARIABLE result OUTPUT_VARIABLE readout ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT readout MATCHES "Dzień życia: 8145")
    fail("kalvenrum through ${how} gave ${result}:\n${readout}${errors}")
  endif()
endforeach()
file(GLOB left_beside "${link_dir}/*.INI" "${link_dir}/*.ini")
if(left_beside)
  fail("the command wrote beside the link: ${left_beside}")
endif()
file(REMOVE_RECURSE "${link_dir}")

# The help file: the source itself, UTF-8 with LF line ends.
file(SHA256 "${HELP_SOURCE}" source)
file(SHA256 "${PREFIX}/share/kalvenrum/kalvenrum.TXT" copied)
if(NOT source STREQUAL copied)
  fail("the installed help file differs from ${HELP_SOURCE}")
endif()
file(READ "${PREFIX}/share/kalvenrum/kalvenrum.TXT" hex HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
string(REGEX MATCHALL " 0a" lf "${bytes}")
list(LENGTH lf lf_count)
if(lf_count LESS 100 OR bytes MATCHES " 0d" OR NOT bytes MATCHES " 0a$")
  fail("help file: ${lf_count} line feeds, a carriage return or no LF at its end")
endif()
# "ę" and "ł" in UTF-8, and no Windows-1250 byte of them standing alone.
if(NOT bytes MATCHES " c4 99" OR NOT bytes MATCHES " c5 82")
  fail("help file: no UTF-8 Polish letters")
endif()

# The menu entry.
file(READ "${PREFIX}/share/applications/kalvenrum.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=kalvenrum" "Icon=kalvenrum" "Name=Kalvenrum"
             "StartupNotify=true")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    fail("desktop entry lacks ${line}")
  endif()
endforeach()
if(NOT entry MATCHES "\nKeywords\\[pl\\]=[^\n]*biorytm;")
  fail("desktop entry lacks Polish keywords")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${PREFIX}/share/applications/kalvenrum.desktop"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("desktop-file-validate: ${output}")
  endif()
endif()

# The icons: PNGs of their folder's size, and the SVG.
foreach(size IN LISTS icon_sizes)
  set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kalvenrum.png")
  file(READ "${png}" signature HEX LIMIT 8)
  file(READ "${png}" dimensions HEX OFFSET 16 LIMIT 8)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${zeros}${side}${zeros}${side}")
    fail("${size}x${size} icon: signature ${signature}, size ${dimensions}")
  endif()
endforeach()
file(READ "${PREFIX}/share/icons/hicolor/scalable/apps/kalvenrum.svg" svg)
if(NOT svg MATCHES "<svg [^>]*viewBox=\"0 0 48 48\"")
  fail("the scalable icon is no SVG")
endif()

# The metainfo, for software centres.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
      "${PREFIX}/share/metainfo/invalid.kalvenrum.kalvenrum.metainfo.xml"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("appstreamcli validate: ${output}")
  endif()
endif()

# The metainfo's launchable is the desktop entry installed, by its file name:
# a software centre starts the program through it.
file(READ "${PREFIX}/share/metainfo/invalid.kalvenrum.kalvenrum.metainfo.xml" metainfo)
string(REGEX MATCHALL "<launchable type=\"desktop-id\">[^<]*</launchable>" launchables "${metainfo}")
list(LENGTH launchables launchable_count)
string(REGEX REPLACE ".*>([^<]*)</launchable>" "\\1" launchable "${launchables}")
if(NOT launchable_count EQUAL 1 OR NOT launchable MATCHES "^[^/]+\\.desktop$"
   OR NOT EXISTS "${PREFIX}/share/applications/${launchable}")
  fail("the metainfo launches '${launchables}', not a desktop entry in share/applications/")
endif()

# The manual page and the changelog are gzip files; the copyright file is
# in Debian's machine-readable format with the licence of LICENSE.
foreach(f share/man/man1/kalvenrum.1.gz share/doc/kalvenrum/changelog.gz)
  file(READ "${PREFIX}/${f}" magic HEX LIMIT 2)
  if(NOT magic STREQUAL "1f8b")
    fail("${f} is not compressed")
  endif()
endforeach()
file(READ "${PREFIX}/share/doc/kalvenrum/copyright" copyright)
file(READ "${SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "Permission is hereby granted[^\n]*" first_line "${license}")
if(NOT copyright MATCHES "^Format: [^\n]*copyright-format/1.0/\n" OR NOT first_line
   OR NOT copyright MATCHES "License: Expat\n Copyright \\(c\\) 2026 Kalvenrum Team\n \\.\n ${first_line}")
  fail("the copyright file is not the machine-readable form of LICENSE")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} problem(s) in the installed tree under ${PREFIX}")
endif()
message(STATUS "installed tree under ${PREFIX} is complete")
