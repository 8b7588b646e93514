# Installs the build into a fresh prefix and runs the installed programs through their links in
# <prefix>/bin from another folder, as a user would: they must find the data files and the help
# that were installed with them, not the ones of the build.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DWITH_WINDOWED=ON|OFF [-DINSTANCE_PROBE=...]
#         -P install_layout_test.cmake

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR}/elsewhere)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(program_dir ${prefix}/lib/tallimo)
set(expected
    bin/tallimo-cli lib/tallimo/tallimo-cli
    lib/tallimo/holidays.txt lib/tallimo/holidays_ru.txt lib/tallimo/rate.txt lib/tallimo/rate_ru.txt
    lib/tallimo/penalty_rules.txt
    lib/tallimo/help/help.htm lib/tallimo/help/help_ru.htm lib/tallimo/help/help.css)
if(WITH_WINDOWED)
  list(APPEND expected bin/tallimo lib/tallimo/tallimo lib/tallimo/tallimo-cli-pdf.so
       share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
       share/mime/packages/${APP_ID}.xml share/icons/hicolor/48x48/apps/${APP_ID}.png)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(link bin/tallimo-cli bin/tallimo)
  if(EXISTS ${prefix}/${link} AND NOT IS_SYMLINK ${prefix}/${link})
    message(FATAL_ERROR "${link} is not a link to the program's folder")
  endif()
endforeach()

# The holidays decide the answer: March 2009 has 22 weekdays, and the Russian calendar moves
# 8 March (a Sunday) to Monday the 9th, the general one keeps it on the Sunday. A missing file is
# an error, so either answer proves that the installed file was read.
# A home of the test's own: no settings or data copies of the user's are seen.
set(ENV{HOME} ${WORK_DIR}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/home/.config)
set(ENV{XDG_DATA_HOME} ${WORK_DIR}/home/.local/share)
set(ENV{TALLIMO_REGISTRY_FILE} ${WORK_DIR}/registry.reg)
foreach(law_days ru:21 general:22)
  string(REPLACE ":" ";" law_days ${law_days})
  list(GET law_days 0 law)
  list(GET law_days 1 days)
  run_checked(${prefix}/bin/tallimo-cli days 1.3.2009 31.3.2009 --method working --first-day --law ${law})
  if(NOT run_output MATCHES "Number of days +${days}\n")
    message(FATAL_ERROR "installed tallimo-cli under ${law} law counted:\n${run_output}")
  endif()
endforeach()

# Only the installed files may be found: moved away, the program must miss them.
file(RENAME ${program_dir}/holidays_ru.txt ${program_dir}/holidays_ru.moved)
execute_process(COMMAND ${prefix}/bin/tallimo-cli days 1.3.2009 31.3.2009 --method working --law ru
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err WORKING_DIRECTORY ${WORK_DIR}/elsewhere)
if(result EQUAL 0 OR NOT err MATCHES "holidays_ru.txt")
  message(FATAL_ERROR "the installed tallimo-cli did not look for its own holidays file (${result}): ${err}")
endif()
file(RENAME ${program_dir}/holidays_ru.moved ${program_dir}/holidays_ru.txt)

# A holidays file the user edited is their own copy in their data folder: the installed program
# reads it in place of its own, and installing the program again (an upgrade) leaves it alone.
set(user_copy $ENV{XDG_DATA_HOME}/tallimo/holidays_ru.txt)
file(WRITE ${user_copy} "ver=1\n[holidays]\n9.3.2009-2009\n10.3.2009-2009\n[workdays]\n")
file(READ ${user_copy} users_text)
foreach(install_again IN ITEMS no yes)
  if(install_again)
    run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
  endif()
  run_checked(${prefix}/bin/tallimo-cli days 1.3.2009 31.3.2009 --method working --first-day --law ru)
  if(NOT run_output MATCHES "Number of days +20\n")
    message(FATAL_ERROR "the user's holidays file was not read (installed again: ${install_again}):\n${run_output}")
  endif()
endforeach()
file(READ ${user_copy} users_text_after)
if(NOT users_text_after STREQUAL users_text)
  message(FATAL_ERROR "installing again changed the user's holidays file")
endif()
file(REMOVE ${user_copy})

if(WITH_WINDOWED)
  # The PDF writer is a module of its own beside the installed tallimo-cli, loaded only for a PDF.
  file(WRITE ${WORK_DIR}/elsewhere/claim.kbx "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=20.000000\n"
       "calc_Saturday=1\ncond=0\nend_date=31.12.2024\ncount_recs=1\ndate=1.1.2024\nid_percent=0\n"
       "ymd_percent=7.500000\ndenom_days=365\namount=1000.000000\ndoc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n")
  execute_process(COMMAND ${prefix}/bin/tallimo-cli open claim.kbx --report pdf --output claim.pdf
                  RESULT_VARIABLE result ERROR_VARIABLE err WORKING_DIRECTORY ${WORK_DIR}/elsewhere OUTPUT_QUIET)
  file(READ ${WORK_DIR}/elsewhere/claim.pdf pdf_start LIMIT 5)
  if(NOT result EQUAL 0 OR NOT pdf_start MATCHES "^%PDF-")
    message(FATAL_ERROR "the installed tallimo-cli wrote no PDF (${result}): ${err}")
  endif()
  run_checked(${CMAKE_CURRENT_LIST_DIR}/installed_window_test.sh ${prefix} ${WORK_DIR}/window ${INSTANCE_PROBE})
endif()

file(REMOVE_RECURSE ${WORK_DIR})
