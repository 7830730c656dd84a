include(CMakePackageConfigHelpers)

set(package lib/cmake/ravoClient)

install(TARGETS ravoClient ravoConfig EXPORT ravoClient RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
install(TARGETS en-US LIBRARY DESTINATION bin)
install(DIRECTORY include/ravo DESTINATION include)
# Not beside the DLL, where it would be in force.
install(FILES docs/ravoProxy.conf DESTINATION share/ravoClient)

install(EXPORT ravoClient NAMESPACE ravo:: FILE ravoClientConfig.cmake DESTINATION ${package})
write_basic_package_version_file(ravoClientConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ravoClientConfigVersion.cmake DESTINATION ${package})
