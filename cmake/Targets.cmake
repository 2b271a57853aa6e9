# A source whose name ends in _ssse3, _sse41 or _avx2 holds a kernel for processors that have those instructions, and
# is the only code compiled to use them; the kernels choose among themselves at run time (toolkit/imaging/simd_level.h).
set(SIMD_LEVEL_FLAGS ssse3 -mssse3 sse41 -msse4.1 avx2 -mavx2)

# compile_for_simd_levels(<source>...): gives each kernel of a wider level its flags, for targets of this folder.
function(compile_for_simd_levels)
    set(levels ${SIMD_LEVEL_FLAGS})
    while(levels)
        list(POP_FRONT levels suffix flag)
        set(kernels ${ARGN})
        list(FILTER kernels INCLUDE REGEX "_${suffix}\\.cpp$")
        if(kernels)
            set_property(SOURCE ${kernels} APPEND PROPERTY COMPILE_OPTIONS ${flag})
        endif()
    endwhile()
endfunction()

# sources_in(<variable> <folder>...): the C++ files of the folders and their sub-folders, with the flags of their level.
function(sources_in variable)
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    compile_for_simd_levels(${sources})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The code that needs no window. tests/ has the same folders.
set(PORTABLE_FOLDERS toolkit/imaging framework/model color/model effects/model)

# add_delivered_dll(<name> <folder>): a DLL in bin/ from the folder's sources, exporting what <name>.def lists. The
# install puts it in bin/, without the import library that only this project's own DLLs link with.
function(add_delivered_dll name folder)
    sources_in(sources ${folder})
    add_library(${name} SHARED ${sources} ${folder}/${name}.def)
    set_target_properties(${name} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${DELIVERY_DIR})

    # Under --kill-at the linker's own import library loses the @N that callers of __stdcall functions look for.
    add_custom_command(TARGET ${name} POST_BUILD VERBATIM
        COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}.def
            --dllname ${name}.dll --temp-prefix ${name}_import --output-lib $<TARGET_LINKER_FILE:${name}>)
    install(FILES $<TARGET_FILE:${name}> DESTINATION bin)
endfunction()
