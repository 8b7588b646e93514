# cmake --install and the Debian package.
#
# The program finds its data files and its help in its own folder (the executable's real path,
# links resolved), so the executables and those files live together in <prefix>/lib/tallimo and
# <prefix>/bin holds links to the two executables:
#
#   <prefix>/bin/tallimo, tallimo-cli         -> ../lib/tallimo/...
#   <prefix>/lib/tallimo/                      tallimo, tallimo-cli, holidays*.txt, rate*.txt, help/
#   <prefix>/share/applications/               the menu entry
#   <prefix>/share/icons/hicolor/<size>/apps/  the icon
#   <prefix>/share/metainfo/                   the software centres' description
#   <prefix>/share/mime/packages/              the .kbx file type
#
# The user's own settings and edited data files never lie here: they are in the user's folders.
include(GNUInstallDirs)

set(TALLIMO_APP_ID org.tallimo.Tallimo)
set(TALLIMO_INSTALL_PROGRAM_DIR lib/tallimo)
set(TALLIMO_ICON_SIZES 16 22 24 32 48 64 128 256)

set(tallimo_executables tallimo-cli)
set(tallimo_windowed OFF)
set(tallimo_probe_argument)
if(TARGET tallimo)
  list(APPEND tallimo_executables tallimo)
  set(tallimo_windowed ON)
  # The install test waits for the installed program's window with the layer's probe.
  set(tallimo_probe_argument -DINSTANCE_PROBE=$<TARGET_FILE:instance_probe>)
endif()

install(TARGETS ${tallimo_executables} RUNTIME DESTINATION ${TALLIMO_INSTALL_PROGRAM_DIR})
# tallimo-cli's PDF writer, loaded from beside it when a PDF is asked for.
if(TARGET tallimo-cli-pdf)
  install(TARGETS tallimo-cli-pdf LIBRARY DESTINATION ${TALLIMO_INSTALL_PROGRAM_DIR})
endif()
foreach(file IN LISTS tallimo_data_files)
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ${TALLIMO_INSTALL_PROGRAM_DIR})
endforeach()
foreach(file IN LISTS tallimo_help_files)
  install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ${TALLIMO_INSTALL_PROGRAM_DIR}/help)
endforeach()

# Relative links, so the same layout works under any prefix and inside the package.
file(RELATIVE_PATH tallimo_bin_to_program /${CMAKE_INSTALL_BINDIR} /${TALLIMO_INSTALL_PROGRAM_DIR})
set(tallimo_link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${tallimo_link_dir})
foreach(executable IN LISTS tallimo_executables)
  file(CREATE_LINK ${tallimo_bin_to_program}/${executable} ${tallimo_link_dir}/${executable} SYMBOLIC)
  install(FILES ${tallimo_link_dir}/${executable} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The desktop's view of the windowed program: its menu entry, icon, description and file type.
if(TARGET tallimo)
  set(desktop_dir ${CMAKE_SOURCE_DIR}/desktop)
  install(FILES ${desktop_dir}/${TALLIMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop_dir}/${TALLIMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${desktop_dir}/${TALLIMO_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${TALLIMO_APP_ID}.xml)
  foreach(size IN LISTS TALLIMO_ICON_SIZES)
    install(FILES ${desktop_dir}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TALLIMO_APP_ID}.png)
  endforeach()
endif()

# The manual pages, the copyright and the changelog as a distribution ships them: compressed
# by gzip -9n (no name and no time inside, so the same build gives the same bytes).
set(tallimo_doc_dir ${CMAKE_BINARY_DIR}/install-docs)
set(tallimo_compressed_docs)
function(tallimo_gzip source target)
  add_custom_command(OUTPUT ${target}
                     COMMAND gzip -9nc ${source} > ${target}
                     DEPENDS ${source} VERBATIM)
  set(tallimo_compressed_docs ${tallimo_compressed_docs} ${target} PARENT_SCOPE)
endfunction()
foreach(executable IN LISTS tallimo_executables)
  tallimo_gzip(${CMAKE_SOURCE_DIR}/docs/man/${executable}.1 ${tallimo_doc_dir}/${executable}.1.gz)
  install(FILES ${tallimo_doc_dir}/${executable}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
tallimo_gzip(${CMAKE_SOURCE_DIR}/desktop/debian/changelog ${tallimo_doc_dir}/changelog.gz)
add_custom_target(tallimo_docs ALL DEPENDS ${tallimo_compressed_docs})
install(FILES ${tallimo_doc_dir}/changelog.gz ${CMAKE_SOURCE_DIR}/desktop/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallimo)
# Why the warnings lintian would give and the package keeps are not faults (explained in the file).
install(FILES ${CMAKE_SOURCE_DIR}/desktop/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tallimo)

# The installed program finds its files: installed into a fresh prefix by the test itself.
add_test(NAME Install.TheInstalledProgramsFindTheirFiles
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test
                 -DAPP_ID=${TALLIMO_APP_ID} -DWITH_WINDOWED=${tallimo_windowed} ${tallimo_probe_argument}
                 -P ${CMAKE_SOURCE_DIR}/cmake/tests/install_layout_test.cmake)
set_tests_properties(Install.TheInstalledProgramsFindTheirFiles PROPERTIES LABELS install)

add_test(NAME Install.TheDesktopFilesAreWhatTheDesktopAccepts
         COMMAND ${CMAKE_SOURCE_DIR}/cmake/tests/desktop_files_test.sh ${CMAKE_SOURCE_DIR}/desktop ${TALLIMO_APP_ID}
                 ${CMAKE_BINARY_DIR}/desktop-files-test)
set_tests_properties(Install.TheDesktopFilesAreWhatTheDesktopAccepts PROPERTIES LABELS install)

include(cmake/Package.cmake)
