# cmake -DBUILD_DIR=... -DPREFIX=... -DHELP_FILE=... -P check_install.cmake
#
# Runs the install of the build into PREFIX (emptied first) and checks what a
# desktop needs: the program with its help file in one folder, the command
# in bin/, the menu entry and the icons.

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
set(expected
  lib/kalvenrum/kalvenrum
  lib/kalvenrum/kalvenrum.TXT
  bin/kalvenrum
  share/applications/kalvenrum.desktop
  share/icons/hicolor/16x16/apps/kalvenrum.png
  share/icons/hicolor/32x32/apps/kalvenrum.png
  share/icons/hicolor/48x48/apps/kalvenrum.png
  share/icons/hicolor/scalable/apps/kalvenrum.svg
  share/bash-completion/completions/kalvenrum)
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    fail("missing: ${f}")
  endif()
endforeach()

# bin/kalvenrum leads to the program beside its help file.
if(NOT IS_SYMLINK "${PREFIX}/bin/kalvenrum")
  fail("bin/kalvenrum is no symbolic link")
else()
  file(READ_SYMLINK "${PREFIX}/bin/kalvenrum" target)
  if(NOT target STREQUAL "../lib/kalvenrum/kalvenrum")
    fail("bin/kalvenrum points to ${target}")
  endif()
endif()
file(REAL_PATH "${PREFIX}/bin/kalvenrum" program)
file(REAL_PATH "${PREFIX}/lib/kalvenrum/kalvenrum" installed)
if(NOT program STREQUAL installed)
  fail("bin/kalvenrum resolves to ${program}")
endif()

# The command starts the program: its command-line readout needs no display.
execute_process(COMMAND "${PREFIX}/bin/kalvenrum" --birth 05-03-75 --date 21-06-97
  RESULT_VARIABLE result OUTPUT_VARIABLE readout ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT readout MATCHES "8145")
  fail("bin/kalvenrum --birth 05-03-75 --date 21-06-97 gave ${result}:\n${readout}${errors}")
endif()

# The help file: the one built beside the program, Windows-1250 with CR LF.
file(SHA256 "${HELP_FILE}" built)
file(SHA256 "${PREFIX}/lib/kalvenrum/kalvenrum.TXT" copied)
if(NOT built STREQUAL copied)
  fail("the installed help file differs from ${HELP_FILE}")
endif()
file(READ "${PREFIX}/lib/kalvenrum/kalvenrum.TXT" hex HEX)
string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
string(REGEX MATCHALL " 0a" lf "${bytes}")
string(REGEX MATCHALL " 0d 0a" crlf "${bytes}")
list(LENGTH lf lf_count)
list(LENGTH crlf crlf_count)
if(lf_count LESS 100 OR NOT lf_count EQUAL crlf_count)
  fail("help file: ${lf_count} line feeds, ${crlf_count} of them after a carriage return")
endif()
if(NOT bytes MATCHES " 0d 0a$")
  fail("help file: the last line has no CR LF")
endif()
# "ę" and "ł" as Windows-1250 bytes, and no UTF-8 lead byte of Polish letters.
if(NOT bytes MATCHES " ea" OR NOT bytes MATCHES " b3")
  fail("help file: no Windows-1250 letters")
endif()
if(bytes MATCHES " c[45] [89ab]")
  fail("help file: UTF-8 left in it")
endif()

# The menu entry.
file(READ "${PREFIX}/share/applications/kalvenrum.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=kalvenrum" "Icon=kalvenrum" "Name=Kalvenrum")
  string(FIND "${entry}" "${line}\n" at)
  if(at LESS 0)
    fail("desktop entry lacks ${line}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${PREFIX}/share/applications/kalvenrum.desktop"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("desktop-file-validate: ${output}")
  endif()
endif()

# The icons: PNGs of their folder's size, and the SVG.
foreach(size 16 32 48)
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

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} problem(s) in the installed tree under ${PREFIX}")
endif()
message(STATUS "installed tree under ${PREFIX} is complete")
