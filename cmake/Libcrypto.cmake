# Provides OpenSSL::Crypto.

if(NOT CMAKE_CROSSCOMPILING)
    find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
    return()
endif()

find_package(OpenSSL 3 QUIET COMPONENTS Crypto)
if(OpenSSL_FOUND)
    message(STATUS "Using OpenSSL for Windows: ${OPENSSL_CRYPTO_LIBRARY}")
    return()
endif()

# Debian has no OpenSSL for Windows. Its headers serve all the same, and an import library needs only the names.
message(STATUS "No OpenSSL for Windows: importing from libcrypto-3-x64.dll by name, with the host's headers")
set(RAVO_LIBCRYPTO_BY_NAME ON)

find_file(HOST_OPENSSL_HEADER openssl/x509.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(HOST_OPENSSL_CONFIGURATION openssl/opensslconf.h PATHS /usr/include PATH_SUFFIXES x86_64-linux-gnu
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Linked into a folder of their own, which keeps the host's other headers off the cross compiler's path.
set(headers ${PROJECT_BINARY_DIR}/openssl-headers)
file(MAKE_DIRECTORY ${headers}/openssl)
foreach(landmark ${HOST_OPENSSL_HEADER} ${HOST_OPENSSL_CONFIGURATION})
    cmake_path(GET landmark PARENT_PATH folder)
    file(GLOB names RELATIVE ${folder} ${folder}/*.h)
    foreach(name ${names})
        file(CREATE_LINK ${folder}/${name} ${headers}/openssl/${name} SYMBOLIC)
    endforeach()
endforeach()

ravo_import_library(OpenSSL::Crypto ${CMAKE_CURRENT_LIST_DIR}/libcrypto-3-x64.def)
target_include_directories(OpenSSL::Crypto SYSTEM INTERFACE ${headers})
