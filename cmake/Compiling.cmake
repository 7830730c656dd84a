set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wsign-conversion>"
    # Exceptions name their place in the code relative to the source tree.
    "$<$<COMPILE_LANGUAGE:C,CXX>:-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=>")
add_compile_definitions(_GLIBCXX_ASSERTIONS)
include_directories(${PROJECT_BINARY_DIR}/generated)

if(WIN32)
    enable_language(RC)
    set(CMAKE_SHARED_LIBRARY_PREFIX "")
    set(CMAKE_SHARED_MODULE_PREFIX "")
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
    # -static: no compiler runtime DLL to ship.
    add_link_options(-static LINKER:--dynamicbase,--high-entropy-va,--nxcompat)
endif()

# The static library of one folder of src/. WIN32_SOURCES lie in its win32/ subfolder; in the host build the
# stand-ins of tests/host/ take their place.
function(ravo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WIN32_SOURCES;USES;WIN32_USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(WIN32)
        list(TRANSFORM arg_WIN32_SOURCES PREPEND win32/)
        target_sources(${name} PRIVATE ${arg_WIN32_SOURCES})
        target_link_libraries(${name} PUBLIC ${arg_WIN32_USES})
        ravo_harden(${name} INTERFACE)
    else()
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# A static library passes the need for the checks' runtime on to whatever links it.
function(ravo_harden target link_scope)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong>)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    target_link_options(${target} ${link_scope} -fstack-protector-strong)
endfunction()

# An imported target for a DLL that is not built here, from the .def file that lists its functions.
function(ravo_import_library target def)
    cmake_path(GET def STEM name)
    set(library ${PROJECT_BINARY_DIR}/generated/${name}.imports.a)
    add_custom_command(OUTPUT ${library} DEPENDS ${def} VERBATIM
        COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-lib ${library})
    add_custom_target(${name}_imports DEPENDS ${library})

    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${target} INTERFACE ${library})
    add_dependencies(${target} ${name}_imports)
endfunction()
