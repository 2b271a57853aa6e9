find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Every drawing resources/art/<file>.txt becomes <file> in ART_DIR, where the resource scripts find it.
set(ART_DIR ${PROJECT_BINARY_DIR}/resources/art)

function(draw_art variable)
    file(GLOB drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/art/*.txt)
    file(MAKE_DIRECTORY ${ART_DIR})
    foreach(drawing IN LISTS drawings)
        cmake_path(GET drawing STEM LAST_ONLY name)
        add_custom_command(OUTPUT ${ART_DIR}/${name}
            COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/pixel_art.py ${drawing} ${ART_DIR}/${name}
            DEPENDS ${drawing} ${PROJECT_SOURCE_DIR}/cmake/pixel_art.py)
        list(APPEND pictures ${ART_DIR}/${name})
    endforeach()
    set(${variable} ${pictures} PARENT_SCOPE)
endfunction()

# add_resources(<name> SCRIPTS <rc>... [DEPENDS <file or target>...])
# Compiles the scripts into one object; linking the target <name> puts it into a module.
function(add_resources name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SCRIPTS;DEPENDS")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.obj)
    list(TRANSFORM arg_SCRIPTS REPLACE ".+" "#include \"\\0\"\n" OUTPUT_VARIABLE includes)
    string(JOIN "" text "#include <windows.h>\n#include <commctrl.h>\nLANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n" ${includes})
    file(CONFIGURE OUTPUT ${script} CONTENT "${text}")
    add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_RC_COMPILER} -I ${PROJECT_SOURCE_DIR} -I ${ART_DIR} -I ${CMAKE_CURRENT_BINARY_DIR}
                -I ${GENERATED_DIR} ${script} ${object}
        DEPENDS ${script} ${arg_SCRIPTS} ${arg_DEPENDS})
    add_custom_target(${name}_object DEPENDS ${object})
    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}_object)
    target_link_libraries(${name} INTERFACE ${object})
endfunction()
