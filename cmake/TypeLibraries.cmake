find_program(WIDL i686-w64-mingw32-widl REQUIRED)
find_path(SYSTEM_IDL_DIR oaidl.idl PATH_SUFFIXES include/wine/wine/windows
    PATHS ${CMAKE_HOST_SYSTEM_PREFIX_PATH} /usr NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(SYSTEM_TLB_DIR stdole2.tlb PATH_SUFFIXES lib/i386-linux-gnu/wine/i386-windows
    PATHS ${CMAKE_HOST_SYSTEM_PREFIX_PATH} /usr NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR} ${DELIVERY_DIR})

# add_type_library(<name>.idl [DELIVERED] [DEPENDS <file>...])
# Makes <name>.h and <name>.tlb in GENERATED_DIR, or the latter in bin/ when it is DELIVERED as a file of its own.
# Linking the target <name>_types gives the header. The install puts the header in include/, and the type library in
# bin/ when it is delivered, else in lib/ (its DLL carries it inside as well).
function(add_type_library idl)
    cmake_parse_arguments(PARSE_ARGV 1 arg "DELIVERED" "" "DEPENDS")
    cmake_path(ABSOLUTE_PATH idl)
    cmake_path(GET idl STEM name)
    set(header ${GENERATED_DIR}/${name}.h)
    set(library ${GENERATED_DIR}/${name}.tlb)
    if(arg_DELIVERED)
        set(library ${DELIVERY_DIR}/${name}.tlb)
    endif()
    set(widl ${WIDL} --win32 --nostdinc -I ${PROJECT_SOURCE_DIR} -I ${PROJECT_SOURCE_DIR}/toolkit/companion
        -I ${SYSTEM_IDL_DIR} -L ${DELIVERY_DIR} -L ${SYSTEM_TLB_DIR})
    add_custom_command(OUTPUT ${header} ${library}
        COMMAND ${widl} -h -o ${header} ${idl}
        COMMAND ${widl} -t -o ${library} ${idl}
        DEPENDS ${idl} ${arg_DEPENDS})
    add_library(${name}_types INTERFACE ${header} ${library})
    target_include_directories(${name}_types SYSTEM INTERFACE ${GENERATED_DIR})
    install(FILES ${header} DESTINATION include)
    install(FILES ${library} DESTINATION $<IF:$<BOOL:${arg_DELIVERED}>,bin,lib>)
endfunction()
