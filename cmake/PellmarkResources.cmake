# pellmark_resources(target script.rc [INCLUDE folder...])
#
# Compiles a resource script with pellmark-rc into a C++ source of resource tables and adds
# it to `target`. The tables register themselves with the process at start-up; FindResource,
# LoadString and the other look-ups of platform/base/Resources.h read them. The script may
# include headers and name files relative to itself, to the project root, or to the given
# folders.
#
# A static library can carry resources too: its users' links are told to keep the tables
# (nothing else refers to them, so a linker would otherwise leave them out).
function(pellmark_resources target script)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "INCLUDE")
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(stem ${script} NAME_WE)
    string(MAKE_C_IDENTIFIER "pellmark_resources_${target}_${stem}" anchor)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp)
    set(includes -I ${PROJECT_SOURCE_DIR})
    foreach(folder IN LISTS arg_INCLUDE)
        get_filename_component(folder_path ${folder} ABSOLUTE)
        list(APPEND includes -I ${folder_path})
    endforeach()
    add_custom_command(
        OUTPUT ${output}
        COMMAND pellmark-rc ${script_path} -o ${output} --anchor ${anchor}
                --depfile ${output}.d ${includes}
        DEPENDS pellmark-rc ${script_path}
        DEPFILE ${output}.d
        COMMENT "Compiling resources ${script}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
    # The layering test reads the script's includes as the target's own.
    set_property(TARGET ${target} APPEND PROPERTY PELLMARK_RESOURCE_SCRIPTS ${script_path})
    target_link_libraries(${target} PRIVATE platform_base)
    target_link_options(${target} INTERFACE "LINKER:--undefined=${anchor}")
endfunction()
