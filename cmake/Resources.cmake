# tallimo_add_resources(<target> <rc files...> [INCLUDE_DIRS <dirs...>])
#
# Compiles each .rc file with the GNU resource compiler (UTF-8 input) into a .res image and
# embeds the image in <target> as a generated C++ array that registers itself with the platform
# layer at start, so FindResourceW and the other resource calls find it in the executable's
# module. The .rc files are run through the C preprocessor with RC_INVOKED defined; resource.h is
# found in resources/, beside the .rc file or in INCLUDE_DIRS. <target> must link `platform` and
# should be an executable (a static library could drop the registration at link time).

find_program(TALLIMO_WINDRES NAMES x86_64-w64-mingw32-windres windres)
set(TALLIMO_EMBED_RES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedRes.cmake)

function(tallimo_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "INCLUDE_DIRS")
  if(NOT TALLIMO_WINDRES)
    message(FATAL_ERROR "The GNU resource compiler (x86_64-w64-mingw32-windres, Debian package "
                        "binutils-mingw-w64-x86-64) is needed to build the resources of ${target}")
  endif()
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(generated)
  foreach(rc IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(rc_abs ${rc} ABSOLUTE)
    get_filename_component(rc_dir ${rc_abs} DIRECTORY)
    get_filename_component(rc_name ${rc_abs} NAME_WE)
    set(res ${gen_dir}/${rc_name}.res)
    set(cpp ${gen_dir}/${rc_name}_res.cpp)
    set(include_args -I ${rc_dir} -I ${CMAKE_SOURCE_DIR}/resources -I ${CMAKE_SOURCE_DIR})
    foreach(dir IN LISTS ARG_INCLUDE_DIRS)
      get_filename_component(dir_abs ${dir} ABSOLUTE)
      list(APPEND include_args -I ${dir_abs})
    endforeach()
    # The host compiler does the preprocessing (windres would look for a mingw gcc) and writes a
    # dependency file, so a change to resource.h or an included layout rebuilds the image.
    add_custom_command(
      OUTPUT ${res}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}
      COMMAND ${TALLIMO_WINDRES} -c 65001 -O res
              --preprocessor=${CMAKE_CXX_COMPILER}
              --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
              --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${res}.d
              --preprocessor-arg=-MT --preprocessor-arg=${res}
              ${include_args} -i ${rc_abs} -o ${res}
      DEPENDS ${rc_abs}
      DEPFILE ${res}.d
      COMMENT "Compiling resources ${rc_name}.rc"
      VERBATIM)
    add_custom_command(
      OUTPUT ${cpp}
      COMMAND ${CMAKE_COMMAND} -DRES=${res} -DOUT=${cpp} -P ${TALLIMO_EMBED_RES_SCRIPT}
      DEPENDS ${res} ${TALLIMO_EMBED_RES_SCRIPT}
      COMMENT "Embedding ${rc_name}.res"
      VERBATIM)
    list(APPEND generated ${cpp})
  endforeach()
  # The target may live in another folder, where these rules are not seen: a custom target here
  # builds the generated files first.
  string(MD5 tag "${CMAKE_CURRENT_SOURCE_DIR};${ARG_UNPARSED_ARGUMENTS}")
  string(SUBSTRING ${tag} 0 8 tag)
  add_custom_target(${target}_resources_${tag} DEPENDS ${generated})
  add_dependencies(${target} ${target}_resources_${tag})
  target_sources(${target} PRIVATE ${generated})
endfunction()
